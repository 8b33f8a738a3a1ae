/*
 * Keeps settings as rows of one SQLite table and chooses at construction where that table lives.
 * The constructor checks the path, opens and verifies the file, and repairs the table's shape; a
 * failure leads either to a table in memory or to moving the file aside and trying once more.
 * After that, each getter and setter prepares its own statement on the one handle `db`. When that
 * handle is null the statements stay null too, so getters return their defaults and setters log an
 * error.
 */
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
  // With a null `db`, or SQL that does not compile, `stmt` stays null. Callers test get() before
  // they bind or read.
  Statement(sqlite3* db, const char* sql) {
    if (db) sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  }
  ~Statement() { sqlite3_finalize(stmt); }
  // A copy would finalize the same statement a second time.
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  sqlite3_stmt* get() const { return stmt; }

 private:
  sqlite3_stmt* stmt = nullptr;
};

// `value` has no declared type, so SQLite stores an integer as an integer and a text as a text.
// The typeof(value) filters in GetInt and GetString depend on that.
constexpr const char* CREATE_TABLE =
    "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;";

// What stands under the name in the schema: "table", "view", "" when nothing.
std::string TableKind(sqlite3* db, const std::string& name = "settings") {
  // SQLite matches table names without regard to case, so a table called "Settings" would also
  // block creating "settings" and has to be found here.
  Statement query(db, "SELECT type FROM sqlite_master WHERE name = ?1 COLLATE NOCASE");
  if (!query.get()) return "";
  sqlite3_bind_text(query.get(), 1, name.c_str(), -1, SQLITE_TRANSIENT);
  if (sqlite3_step(query.get()) != SQLITE_ROW) return "";
  const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(query.get(), 0));
  return type ? type : "";
}

// Two columns: "key", the whole primary key, and "value".
bool HasExpectedShape(sqlite3* db, bool& hasKey, bool& hasValue) {
  // `pk` is 0 for a column outside the primary key and otherwise its position in the key, counted
  // from 1. PRIMARY KEY(key, value) yields 1 and 2, so keyParts becomes 2 and the shape is
  // refused.
  Statement columns(db, "SELECT name, pk FROM pragma_table_info('settings')");
  int count = 0, keyParts = 0;
  bool keyIsPrimary = false;
  while (columns.get() && sqlite3_step(columns.get()) == SQLITE_ROW) {
    const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(columns.get(), 0));
    const int pk = sqlite3_column_int(columns.get(), 1);
    ++count;
    keyParts += pk > 0;
    if (name && sqlite3_stricmp(name, "key") == 0) {
      hasKey = true;
      keyIsPrimary = pk > 0;
    }
    if (name && sqlite3_stricmp(name, "value") == 0) hasValue = true;
  }
  // hasKey and hasValue stay set even when the answer is false. For a two-column table without a
  // primary key both are true and keyParts is 0, and RepairTable then knows it can copy the rows.
  return count == 2 && hasKey && hasValue && keyIsPrimary && keyParts == 1;
}

// Why the database or one of its journal files must not be opened: "" when it may.
std::string NotRegular(const std::filesystem::path& file) {
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    const std::filesystem::path p = file.string() + suffix;
    std::error_code ec;
    // symlink_status looks at the link itself rather than its target. A missing file passes
    // because Open creates it; a status that cannot be read is neither not_found nor regular, so
    // it is refused.
    const auto type = std::filesystem::symlink_status(p, ec).type();
    if (type == std::filesystem::file_type::not_found || type == std::filesystem::file_type::regular) continue;
    return p.filename().string() +
           (type == std::filesystem::file_type::symlink ? " is a symbolic link" : " is not a regular file");
  }
  return "";
}

// The failures that say nothing about the file's content: it is held, the disk is full or
// failing, or it may not be opened. Any other failure to read it (not a database, a header
// SQLite does not support, a failed check) means the file is damaged: it would fail the same
// way at every start, so it is moved aside.
bool OutOfReach(int code) {
  // These are primary result codes. An extended code would match no case and be taken for damage,
  // so Open reduces its codes before they get here.
  switch (code) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_NOMEM:
    case SQLITE_AUTH:
    case SQLITE_NOLFS:
      return true;
    default:
      return false;
  }
}

void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}
}  // namespace

// OpenInMemory gets the file's path only in the out-of-reach case, where the values may still be
// readable. A refused path is not read at all, and after damage the session starts empty.
Settings::Settings(const std::filesystem::path& file) : path(file) {
  if (const std::string refused = NotRegular(file); !refused.empty()) {
    Log::Error("Did not open the settings " + file.string() + ": " + refused +
               "; settings of this session will not be stored");
    OpenInMemory({});
    return;
  }
  std::string error;
  const int code = Open(file, error);
  if (code == SQLITE_OK) return;
  // SQLite can leave a handle behind even when opening fails. It is released before the file is
  // renamed and before `db` is overwritten by the next open.
  Close();
  if (OutOfReach(code)) {
    // A sound database out of reach for now (held, full disk, no permission) is left alone.
    const bool busy = code == SQLITE_BUSY || code == SQLITE_LOCKED;
    Log::Error("Could not open the settings " + file.string() + ": " + error +
               (busy ? " (another program holds it)" : "") +
               "; nothing was moved, and settings of this session will not be stored");
    OpenInMemory(file);
    return;
  }
  std::error_code ec;
  const auto aside = MoveAside(file, ec);
  if (aside) {
    // A write-ahead log or shared-memory index belongs to the database moved aside.
    for (const char* suffix : {"-wal", "-shm"}) {
      std::error_code ignored;
      // SQLite finds these files by adding the suffix to the database name, so they take the new
      // name with the same suffix. Often they do not exist, which is why the error is dropped.
      std::filesystem::rename(file.string() + suffix, aside->string() + suffix, ignored);
    }
  }
  std::string retryError;
  // The second try happens only after a successful move; otherwise it would meet the same damaged
  // file.
  const bool reopened = aside && Open(file, retryError) == SQLITE_OK;
  Log::Error("Could not open the settings " + file.string() + ": " + error +
             (aside ? "; moved it to " + aside->filename().string() : "; could not move it aside: " + ec.message()) +
             (reopened ? "; started new settings" : "; settings of this session will not be stored"));
  if (!reopened) {
    Close();
    OpenInMemory({});
  }
}

Settings::~Settings() { Close(); }

int Settings::Open(const std::filesystem::path& file, std::string& error) {
  auto failed = [&](int code, const char* message) {
    error = message ? message : sqlite3_errmsg(db);
    return code;
  };
  // Never through a link: a database elsewhere is not ours to change.
  int code = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW,
                             nullptr);
  // The low byte of an extended code is its primary code: 1550, a refused symbolic link, becomes
  // 14, SQLITE_CANTOPEN, which OutOfReach recognises.
  if (code != SQLITE_OK) return failed(code & 0xFF, db ? nullptr : "out of memory");
  sqlite3_extended_result_codes(db, 0);
  // Set before the setup statements, so that the journal change and BEGIN IMMEDIATE already wait
  // for another program instead of failing at once.
  sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
  // A damaged file only shows itself once pages are read: check before trusting it. Taking the
  // write lock once tells a database held by another program from a usable one.
  static const char* SETUP =
      "PRAGMA journal_mode=WAL;"
      "PRAGMA synchronous=FULL;"
      "BEGIN IMMEDIATE; COMMIT;";
  char* message = nullptr;
  code = sqlite3_exec(db, SETUP, nullptr, nullptr, &message);
  if (code != SQLITE_OK) {
    // The text is copied first because sqlite3_free releases the buffer it came from.
    const std::string text = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    return failed(code, text.c_str());
  }
  Statement check(db, "PRAGMA quick_check");
  code = sqlite3_step(check.get());
  const char* verdict = code == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0))
                                           : nullptr;
  // A check that ends without a row gives SQLITE_DONE, which is not an error code, so it is
  // reported as SQLITE_CORRUPT.
  if (!verdict) return failed(code == SQLITE_DONE ? SQLITE_CORRUPT : code, nullptr);
  if (std::strcmp(verdict, "ok") != 0) return failed(SQLITE_CORRUPT, verdict);
  code = RepairTable(error);
  // Set only once the table is usable, so IsStored() stays false while any earlier step has
  // failed.
  stored = code == SQLITE_OK;
  return code;
}

// Creates the table when nothing has its name and returns early when the shape is right. Otherwise
// it renames or drops what is there, creates a new table and copies the rows if both columns
// exist, all in one transaction.
int Settings::RepairTable(std::string& error) {
  int code = SQLITE_OK;
  // Runs one step and reports success as a bool so that steps chain with &&. `code` and `error`
  // then hold the failure of the step that broke the chain.
  auto run = [&](const std::string& sql) {
    char* message = nullptr;
    code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    if (code != SQLITE_OK) error = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    return code == SQLITE_OK;
  };
  const std::string kind = TableKind(db);
  if (kind.empty()) return run(CREATE_TABLE) ? SQLITE_OK : code;
  bool hasKey = false, hasValue = false;
  if (kind == "table" && HasExpectedShape(db, hasKey, hasValue)) return SQLITE_OK;

  // Whatever else stands under the name is kept (a view holds no values and is dropped).
  std::string kept;
  // Takes the first free number: if settings_unreadable_1 exists from an earlier repair, the table
  // becomes settings_unreadable_2. For anything but a table the loop does not run and `kept` stays
  // empty.
  for (int n = 1; kind == "table" && kept.empty(); ++n)
    if (TableKind(db, "settings_unreadable_" + std::to_string(n)).empty())
      kept = "settings_unreadable_" + std::to_string(n);
  // Rows whose key is not a text are left behind in the kept table. The old table may hold a key
  // twice; OR REPLACE lets the row read last win instead of failing the copy.
  const std::string copy = hasKey && hasValue ? "INSERT OR REPLACE INTO settings(key, value) SELECT key, value FROM " +
                                                    kept + " WHERE typeof(key) = 'text';"
                                              : "";
  // The old object must give up the name first, because CREATE TABLE IF NOT EXISTS would silently
  // do nothing while it stands. The transaction keeps a failure halfway from leaving the file
  // without its settings table.
  const bool repaired = run("BEGIN IMMEDIATE;") &&
                        run(kind == "table" ? "ALTER TABLE settings RENAME TO " + kept + ";"
                                            : "DROP " + kind + " settings;") &&
                        run(CREATE_TABLE) && (copy.empty() || run(copy)) && run("COMMIT;");
  if (!repaired) {
    // Called directly rather than through `run`, so that `code` and `error` still describe the
    // step that failed.
    sqlite3_exec(db, "ROLLBACK;", nullptr, nullptr, nullptr);
    return code;
  }
  Log::Error("The settings table in " + path.string() + " had the wrong shape; " +
             (kept.empty() ? "removed the " + kind + " of that name" : "kept it as " + kept) + " and made a new one" +
             (copy.empty() ? "" : " holding its values"));
  return SQLITE_OK;
}

// Expects `db` to hold no open handle, since it is overwritten here. If even the memory database
// fails, `db` ends up null.
void Settings::OpenInMemory(const std::filesystem::path& file) {
  stored = false;
  if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK ||
      sqlite3_exec(db, CREATE_TABLE, nullptr, nullptr, nullptr) != SQLITE_OK) {
    Close();
    return;
  }
  if (file.empty()) return;
  // The player's values, as far as the file can still be read, for this session.
  sqlite3* source = nullptr;
  if (sqlite3_open_v2(file.c_str(), &source, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW, nullptr) == SQLITE_OK) {
    sqlite3_busy_timeout(source, 200);
    // If the file has no such table or columns, the statement stays null and the loop is skipped,
    // leaving the session with an empty table.
    Statement rows(source, "SELECT key, value FROM settings WHERE typeof(key) = 'text'");
    Statement insert(db, "INSERT OR REPLACE INTO settings(key, value) VALUES(?1, ?2)");
    while (rows.get() && insert.get() && sqlite3_step(rows.get()) == SQLITE_ROW) {
      // Binding the SQLite value itself carries its type along, so integers and texts remain
      // distinct in memory.
      sqlite3_bind_value(insert.get(), 1, sqlite3_column_value(rows.get(), 0));
      sqlite3_bind_value(insert.get(), 2, sqlite3_column_value(rows.get(), 1));
      sqlite3_step(insert.get());
      // A statement that has been stepped accepts no new bindings until it is reset.
      sqlite3_reset(insert.get());
    }
  }
  // The handle is closed even if opening failed, as SQLite may still have allocated it. `rows` has
  // been finalized at the end of the block above.
  sqlite3_close_v2(source);
}

void Settings::Close() {
  // Closing a null handle does nothing, so a repeated Close() has no effect once `db` is null.
  sqlite3_close_v2(db);
  db = nullptr;
}

Settings& Settings::Shared() {
  if (!shared) shared = std::make_unique<Settings>(DataFolder::Path() / FILE_NAME);
  return *shared;
}

// References obtained from Shared() dangle after this; callers must ask for the settings again.
void Settings::CloseShared() { shared.reset(); }

int Settings::GetInt(std::string_view key, int defaultValue) const {
  Statement query(db, "SELECT value FROM settings WHERE key = ?1 AND typeof(value) = 'integer'");
  if (!query.get()) return defaultValue;
  BindText(query.get(), 1, key);
  if (sqlite3_step(query.get()) != SQLITE_ROW) return defaultValue;
  const sqlite3_int64 value = sqlite3_column_int64(query.get(), 0);
  // SQLite integers have 64 bits. A stored 3000000000 exceeds INT32_MAX, 2147483647, and yields
  // the default rather than a truncated number.
  return value >= INT32_MIN && value <= INT32_MAX ? static_cast<int>(value) : defaultValue;
}

std::string Settings::GetString(std::string_view key, std::string_view defaultValue) const {
  Statement query(db, "SELECT value FROM settings WHERE key = ?1 AND typeof(value) = 'text'");
  if (!query.get()) return std::string(defaultValue);
  BindText(query.get(), 1, key);
  if (sqlite3_step(query.get()) != SQLITE_ROW) return std::string(defaultValue);
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(query.get(), 0));
  // The byte count is passed explicitly so that a text containing a zero byte comes back whole.
  return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(query.get(), 0)));
}

bool Settings::HasKey(std::string_view key) const {
  // There is no type filter here, so a key holding, say, a real number counts as present although
  // both getters return their default for it.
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

// Parameter 1 is the key; parameter 2 comes from whichever of `intValue` and `text` is not null.
// DeleteKey passes null for both because its SQL has one parameter.
void Settings::Execute(const char* sql, std::string_view key, const int* intValue, const std::string_view* text) {
  Statement change(db, sql);
  if (change.get()) {
    BindText(change.get(), 1, key);
    if (intValue) sqlite3_bind_int(change.get(), 2, *intValue);
    if (text) BindText(change.get(), 2, *text);
    // No transaction is open at this point, so SQLITE_DONE means that SQLite has committed the
    // change by itself.
    if (sqlite3_step(change.get()) == SQLITE_DONE) return;
  }
  Log::Error("Could not store the setting \"" + std::string(key) + "\" in " + path.string() + ": " +
             (db ? sqlite3_errmsg(db) : "no settings database"));
}

}  // namespace platform
