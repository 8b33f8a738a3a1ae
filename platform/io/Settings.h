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

  /// Milliseconds an access waits for another program that holds the database.
  static constexpr int BUSY_TIMEOUT_MS = 2000;

  /// Opens or creates the database (WAL journal). Only a damaged file (not a database, a
  /// header SQLite cannot read, or failing its check) is moved aside to
  /// "<file>.corrupt-<UTC timestamp>", with one log line, and a new one made. When the file
  /// cannot be used for another reason (held by another program past the timeout, a full disk,
  /// no permission, a symbolic link or other non-regular file, or its journal files are)
  /// nothing is moved or followed: one log line, and the settings play on in memory from what
  /// could be read, unstored. A settings table of the wrong shape is kept under another name
  /// and a new one made, with one log line.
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

  /// Whether a database is open (false only when not even one in memory could be made).
  bool IsOpen() const { return db != nullptr; }
  /// Whether changes reach the file (false while playing on in memory).
  bool IsStored() const { return db != nullptr && stored; }

 private:
  /// An SQLite result code; `error` says what went wrong when it is not SQLITE_OK.
  int Open(const std::filesystem::path& file, std::string& error);
  /// Gives the table its expected shape, keeping a table of another shape under a new name.
  int RepairTable(std::string& error);
  /// Plays on in memory, starting from the values the file still lets us read.
  void OpenInMemory(const std::filesystem::path& file);
  void Close();
  void Execute(const char* sql, std::string_view key, const int* intValue, const std::string_view* text);

  std::filesystem::path path;
  sqlite3* db = nullptr;
  bool stored = false;
};

}  // namespace platform
