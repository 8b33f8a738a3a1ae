#pragma once
// Stored key-value settings (integers and texts) in an SQLite database, written through at
// every change.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;

namespace platform {

class Settings {
 public:
  /// Name of the shared database inside the data folder.
  static constexpr const char* FILE_NAME = "settings.sqlite";

  /// Opens or creates the database (WAL journal). A file that is not a sound database is moved
  /// aside to "<file>.corrupt-<UTC timestamp>" with one log line and a new one is made. If no
  /// database can be opened at all, reads give their defaults and changes are logged and lost.
  explicit Settings(const std::filesystem::path& file);
  ~Settings();
  Settings(const Settings&) = delete;
  Settings& operator=(const Settings&) = delete;

  /// The process-wide settings in DataFolder::Path()/settings.sqlite, opened on first use.
  static Settings& Shared();
  /// Closes the shared settings; the next Shared() opens them again (after a data folder change).
  static void CloseShared();

  /// The stored integer, or `defaultValue` when the key is absent or holds a text.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  /// The stored text, or `defaultValue` when the key is absent or holds an integer.
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
  /// Store a value, replacing any earlier value of either kind; committed before returning.
  void SetInt(std::string_view key, int value);
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);

  /// Whether a database is open (false only when even a fresh one could not be made).
  bool IsOpen() const { return db != nullptr; }

 private:
  bool Open(const std::filesystem::path& file, std::string& error);
  void Close();
  void Execute(const char* sql, std::string_view key, const int* intValue, const std::string_view* text);

  std::filesystem::path path;
  sqlite3* db = nullptr;
};

}  // namespace platform
