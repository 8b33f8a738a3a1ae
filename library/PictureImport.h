#pragma once
// One picture file made into an artwork of "My pictures" on a thread of its own.
#include <atomic>
#include <filesystem>
#include <future>
#include <memory>
#include <string>

#include "imagetrace/PictureTracer.h"

struct PictureImportResult {
  enum class Outcome { Added, AlreadyKept, Refused, Cancelled };
  Outcome outcome = Outcome::Cancelled;
  std::string id;       ///< the artwork's id (Added, AlreadyKept)
  std::string svg;      ///< the compiled artwork, already kept in the folder (Added)
  std::string problem;  ///< why the file was refused, one phrase (Refused)
};

/// Reads the file, makes it an artwork with imagetrace and keeps it (OwnPictures::Save) in
/// `folder`, all off the calling thread. Nothing is written unless the whole artwork is
/// made: a refused or cancelled file leaves the folder as it was.
class PictureImport {
 public:
  /// Files longer than this are refused before they are read.
  static constexpr uintmax_t MAX_FILE_BYTES = uintmax_t(256) << 20;

  PictureImport(std::filesystem::path file, std::filesystem::path folder, imagetrace::TraceOptions options = {});
  /// Cancels the work and waits for its thread, which stops at its next step.
  ~PictureImport();
  PictureImport(const PictureImport&) = delete;
  PictureImport& operator=(const PictureImport&) = delete;

  /// The fraction done, 0..1; any thread.
  float Progress() const { return shared->progress.load(); }
  /// Asks the work to stop at its next step; any thread.
  void Cancel() { shared->cancel.store(true); }
  bool Done() const;
  /// The result once Done(); call once.
  PictureImportResult Take();

 private:
  struct Shared {
    std::atomic<float> progress{0};
    std::atomic<bool> cancel{false};
  };
  std::shared_ptr<Shared> shared = std::make_shared<Shared>();
  std::future<PictureImportResult> work;
};
