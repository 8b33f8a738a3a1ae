/*
 * Turns one picture file into a stored artwork on a thread that the constructor starts. The thread
 * reads the file, derives an id, traces the picture and saves the text, while the owner polls Done
 * and then calls Take. The two sides share an atomic progress value and an atomic cancel flag.
 * Cancelling is cooperative: the flag is looked at between steps and in the tracer's progress
 * callback.
 */
#include "library/PictureImport.h"

#include <chrono>

#include "library/FileArtworkId.h"
#include "library/OwnPictures.h"
#include "platform/io/IO.h"

namespace fs = std::filesystem;

namespace {

// Reading the file is the first small share of the work; keeping the artwork the last.
constexpr float READ_SHARE = 0.05f, TRACE_SHARE = 0.9f;

PictureImportResult Refused(std::string problem) {
  PictureImportResult result;
  result.outcome = PictureImportResult::Outcome::Refused;
  result.problem = std::move(problem);
  return result;
}

// The type of the shared state is deduced because PictureImport::Shared is private and cannot be
// named here.
template <class Shared>
PictureImportResult Run(const fs::path& file, const fs::path& folder, const imagetrace::TraceOptions& options,
                        Shared& shared) {
  std::error_code error;
  if (!fs::is_regular_file(file, error)) return Refused("there is no such file");
  const uintmax_t size = fs::file_size(file, error);
  if (error) return Refused("it cannot be read");
  if (size > PictureImport::MAX_FILE_BYTES)
    return Refused("the file is " + std::to_string(size >> 20) + " MB, more than " +
                   std::to_string(PictureImport::MAX_FILE_BYTES >> 20) + " MB");
  std::optional<std::vector<uint8_t>> bytes = platform::ReadFileBytes(file);
  if (!bytes) return Refused("it cannot be read");
  PictureImportResult result;
  if (shared.cancel.load()) return result;
  shared.progress.store(READ_SHARE);
  result.id = FileArtworkId(file.stem().string(),
                            std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  const fs::path target = folder / (result.id + ".svg");
  // The id depends on the file's bytes, so this check has to follow the read; a hit skips the
  // tracing.
  if (fs::is_regular_file(target, error)) {
    result.outcome = PictureImportResult::Outcome::AlreadyKept;
    return result;
  }
  imagetrace::PictureArtwork made = imagetrace::ArtworkFromPicture(*bytes, result.id, options, [&](float done) {
    // Half traced gives 0.05 + 0.9 * 0.5 = 0.5 and fully traced 0.95; 1 is reached after the save.
    // Returning false asks the tracer to stop.
    shared.progress.store(READ_SHARE + TRACE_SHARE * done);
    return !shared.cancel.load();
  });
  bytes.reset();
  if (made.cancelled || shared.cancel.load()) return result;
  if (!made.Ok()) return Refused(made.error);
  if (!OwnPictures::Save(target, made.artwork.svg)) return Refused("it could not be saved in the data folder");
  shared.progress.store(1);
  result.outcome = PictureImportResult::Outcome::Added;
  result.svg = std::move(made.artwork.svg);
  return result;
}

}  // namespace

PictureImport::PictureImport(fs::path file, fs::path folder, imagetrace::TraceOptions options) {
  work = std::async(std::launch::async, [file = std::move(file), folder = std::move(folder), options, state = shared] {
    return Run(file, folder, options, *state);
  });
}

PictureImport::~PictureImport() {
  Cancel();
  if (work.valid()) work.wait();
}

bool PictureImport::Done() const {
  return work.valid() && work.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// get() empties the future, so a second call returns a default result, whose outcome is Cancelled,
// and Done() is false from then on.
PictureImportResult PictureImport::Take() { return work.valid() ? work.get() : PictureImportResult{}; }
