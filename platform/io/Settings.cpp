#include "platform/io/Settings.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/io/DataFolder.h"
#include "platform/io/MoveAside.h"

namespace platform {
namespace {
std::unique_ptr<Settings> shared;

// Owns one prepared statement.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    if (db) sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  }
  ~Statement() { sqlite3_finalize(stmt); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  sqlite3_stmt* get() const { return stmt; }

 private:
  sqlite3_stmt* stmt = nullptr;
};

void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}
}  // namespace

Settings::Settings(const std::filesystem::path& file) : path(file) {
  std::string error;
  if (Open(file, error)) return;
  Close();
  std::error_code ec;
  const bool existed = std::filesystem::exists(file, ec);
  const auto aside = existed ? MoveAside(file, ec) : std::nullopt;
  if (aside) {
    // A write-ahead log or shared-memory index belongs to the database moved aside.
    for (const char* suffix : {"-wal", "-shm"}) {
      std::error_code ignored;
      std::filesystem::rename(file.string() + suffix, aside->string() + suffix, ignored);
    }
  }
  std::string retryError;
  const bool reopened = (!existed || aside) && Open(file, retryError);
  Log::Error("Could not open the settings " + file.string() + ": " + error +
             (aside ? "; moved it to " + aside->filename().string() : std::string()) +
             (reopened ? "; started new settings" : "; settings will not be stored"));
  if (!reopened) Close();
}

Settings::~Settings() { Close(); }

bool Settings::Open(const std::filesystem::path& file, std::string& error) {
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    error = db ? sqlite3_errmsg(db) : "out of memory";
    return false;
  }
  sqlite3_busy_timeout(db, 2000);
  // A damaged file only shows itself once pages are read: check before trusting it.
  static const char* SETUP =
      "PRAGMA journal_mode=WAL;"
      "PRAGMA synchronous=FULL;"
      "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;";
  char* message = nullptr;
  if (sqlite3_exec(db, SETUP, nullptr, nullptr, &message) != SQLITE_OK) {
    error = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    return false;
  }
  Statement check(db, "PRAGMA quick_check");
  const int step = sqlite3_step(check.get());
  const char* verdict = step == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0)) : nullptr;
  if (!verdict || std::strcmp(verdict, "ok") != 0) {
    error = verdict ? verdict : sqlite3_errmsg(db);
    return false;
  }
  return true;
}

void Settings::Close() {
  sqlite3_close_v2(db);
  db = nullptr;
}

Settings& Settings::Shared() {
  if (!shared) shared = std::make_unique<Settings>(DataFolder::Path() / FILE_NAME);
  return *shared;
}

void Settings::CloseShared() { shared.reset(); }

int Settings::GetInt(std::string_view key, int defaultValue) const {
  Statement query(db, "SELECT value FROM settings WHERE key = ?1 AND typeof(value) = 'integer'");
  if (!query.get()) return defaultValue;
  BindText(query.get(), 1, key);
  if (sqlite3_step(query.get()) != SQLITE_ROW) return defaultValue;
  const sqlite3_int64 value = sqlite3_column_int64(query.get(), 0);
  return value >= INT32_MIN && value <= INT32_MAX ? static_cast<int>(value) : defaultValue;
}

std::string Settings::GetString(std::string_view key, std::string_view defaultValue) const {
  Statement query(db, "SELECT value FROM settings WHERE key = ?1 AND typeof(value) = 'text'");
  if (!query.get()) return std::string(defaultValue);
  BindText(query.get(), 1, key);
  if (sqlite3_step(query.get()) != SQLITE_ROW) return std::string(defaultValue);
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(query.get(), 0));
  return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(query.get(), 0)));
}

bool Settings::HasKey(std::string_view key) const {
  Statement query(db, "SELECT 1 FROM settings WHERE key = ?1");
  if (!query.get()) return false;
  BindText(query.get(), 1, key);
  return sqlite3_step(query.get()) == SQLITE_ROW;
}

void Settings::SetInt(std::string_view key, int value) {
  Execute("INSERT OR REPLACE INTO settings(key, value) VALUES(?1, ?2)", key, &value, nullptr);
}

void Settings::SetString(std::string_view key, std::string_view value) {
  Execute("INSERT OR REPLACE INTO settings(key, value) VALUES(?1, ?2)", key, nullptr, &value);
}

void Settings::DeleteKey(std::string_view key) {
  Execute("DELETE FROM settings WHERE key = ?1", key, nullptr, nullptr);
}

void Settings::Execute(const char* sql, std::string_view key, const int* intValue, const std::string_view* text) {
  Statement change(db, sql);
  if (change.get()) {
    BindText(change.get(), 1, key);
    if (intValue) sqlite3_bind_int(change.get(), 2, *intValue);
    if (text) BindText(change.get(), 2, *text);
    if (sqlite3_step(change.get()) == SQLITE_DONE) return;
  }
  Log::Error("Could not store the setting \"" + std::string(key) + "\" in " + path.string() + ": " +
             (db ? sqlite3_errmsg(db) : "no settings database"));
}

}  // namespace platform
