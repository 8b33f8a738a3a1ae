// Stored settings: values by kind, written through, kept across reopening, and a damaged file.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include "platform/core/Log.h"
#include "platform/io/Settings.h"
#include "tests/io/TempFolder.h"

using platform::Settings;

namespace {
// Reads one value through a second, independent connection.
std::string Peek(const std::filesystem::path& file, const char* sql) {
  sqlite3* db = nullptr;
  // Opened read-only, the connection can neither create a missing file nor change what the test is
  // looking at.
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* stmt = nullptr;
  std::string result = "<none>";
  if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
    result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
  // The text pointer belongs to the statement, so it has been copied into result by now. The
  // statement must go before the connection, since sqlite3_close refuses to close while one is
  // left.
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return result;
}
}  // namespace

TEST(Settings, ValuesByKindWithDefaults) {
  const auto file = testing_io::FreshFolder() / "settings.sqlite";
  Settings settings(file);
  ASSERT_TRUE(settings.IsOpen());
  EXPECT_EQ(settings.GetInt("Music", 1), 1);
  EXPECT_EQ(settings.GetString("LastModifiedFile"), "");
  EXPECT_FALSE(settings.HasKey("Music"));

  settings.SetInt("Music", 0);
  // The smallest int is written as a difference because 2147483648 does not fit an int, so its
  // negation would not be an int literal either.
  settings.SetInt("Big", -2147483647 - 1);
  settings.SetString("PlayerData", "{\"Hint\":3,\"interstitialAdCounter\":0}");
  settings.SetString("Empty", "");
  settings.SetString("Binary", std::string("a\0b", 3));
  EXPECT_EQ(settings.GetInt("Music", 1), 0);
  EXPECT_EQ(settings.GetInt("Big"), -2147483647 - 1);
  EXPECT_EQ(settings.GetString("PlayerData"), "{\"Hint\":3,\"interstitialAdCounter\":0}");
  EXPECT_TRUE(settings.HasKey("Empty"));
  // A stored empty string counts as a value, so the default must not replace it.
  EXPECT_EQ(settings.GetString("Empty", "default"), "");
  EXPECT_EQ(settings.GetString("Binary"), std::string("a\0b", 3));

  // A key holds one value of one kind; asking for the other kind gives the default.
  EXPECT_EQ(settings.GetString("Music", "none"), "none");
  EXPECT_EQ(settings.GetInt("PlayerData", 7), 7);
  // Writing the other kind replaces the number, so the key then reads as text and GetInt falls
  // back to its default.
  settings.SetString("Music", "loud");
  EXPECT_EQ(settings.GetInt("Music", 5), 5);
  EXPECT_EQ(settings.GetString("Music"), "loud");

  settings.DeleteKey("Music");
  settings.DeleteKey("never there");
  EXPECT_FALSE(settings.HasKey("Music"));
  EXPECT_EQ(settings.GetInt("Music", 1), 1);
}

TEST(Settings, EachChangeIsCommittedAtOnceInWalModeAndSurvivesReopening) {
  const auto file = testing_io::FreshFolder() / "settings.sqlite";
  {
    Settings settings(file);
    settings.SetInt("Effects", 1);
    settings.SetString("RateTime", "2024-01-31");
    // The first connection is still open, and a second one sees committed data alone, so finding
    // the value proves that the change did not wait for the destructor.
    EXPECT_EQ(Peek(file, "SELECT value FROM settings WHERE key = 'Effects'"), "1") << "visible before closing";
    // WAL mode is recorded in the database file, which is why another connection can report it.
    EXPECT_EQ(Peek(file, "PRAGMA journal_mode"), "wal");
  }
  Settings reopened(file);
  EXPECT_EQ(reopened.GetInt("Effects"), 1);
  EXPECT_EQ(reopened.GetString("RateTime"), "2024-01-31");
}

namespace {
// A database file whose header says its schema is in a format SQLite does not know: it
// refuses it with a plain error rather than a damage code.
std::string UnsupportedSchemaFormat(const std::filesystem::path& folder) {
  // Makes a valid database with SQLite itself and then spoils one header field, so the rest of the
  // file stays well formed.
  const auto made = folder / "made.sqlite";
  sqlite3* db = nullptr;
  sqlite3_open(made.c_str(), &db);
  sqlite3_exec(db, "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;", nullptr, nullptr,
               nullptr);
  sqlite3_close(db);
  // Read after the close, when the table and header are on disk.
  std::string bytes = testing_io::ReadFile(made);
  std::filesystem::remove(made);
  // The field is a four-byte number at offset 44, and SQLite knows the formats 1 to 4. Replacing
  // four bytes by four leaves everything behind them in place.
  bytes.replace(44, 4, "\xff\xff\xff\xff");  // schema format number
  return bytes;
}
}  // namespace

TEST(Settings, DamagedDatabaseIsMovedAsideAndANewOneMade) {
  const auto folder = testing_io::FreshFolder();
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"not a database", std::string(8192, 'x')},
      {"unsupported schema format", UnsupportedSchemaFormat(folder)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts each case with an empty folder, so a copy set aside by the case before cannot satisfy
    // the search below. Entries returns a finished list of names, so removing files does not
    // disturb the loop.
    for (const auto& name : testing_io::Entries(folder)) std::filesystem::remove(folder / name);
    testing_io::WriteFile(folder / "settings.sqlite", c.bytes);
    platform::LogCapture log(false);
    {
      Settings settings(folder / "settings.sqlite");
      ASSERT_EQ(log.Lines().size(), 1u);
      EXPECT_NE(log.Lines()[0].find("moved it to settings.sqlite.corrupt-"), std::string::npos) << log.Lines()[0];
      EXPECT_TRUE(settings.IsStored());
      settings.SetInt("Music", 1);
    }
    // The block above has closed the first Settings, so this one reads what reached the file.
    EXPECT_EQ(Settings(folder / "settings.sqlite").GetInt("Music"), 1) << "the new database keeps what is set";
    // Set when a file with the moved-aside name still has the damaged bytes unchanged; the name by
    // itself would not show that the player's data was kept.
    bool kept = false;
    for (const auto& name : testing_io::Entries(folder))
      kept |= name.starts_with("settings.sqlite.corrupt-") && testing_io::ReadFile(folder / name) == c.bytes;
    EXPECT_TRUE(kept);
  }
}

TEST(Settings, UnopenableDatabasePlaysOnInMemory) {
  const auto folder = testing_io::FreshFolder();
  platform::LogCapture log(false);
  // SQLite creates a missing file but not a missing folder, so this path cannot be opened.
  Settings settings(folder / "missing" / "settings.sqlite");
  EXPECT_TRUE(settings.IsOpen());
  EXPECT_FALSE(settings.IsStored());
  EXPECT_EQ(settings.GetInt("Music", 1), 1);
  settings.SetInt("Music", 0);
  EXPECT_EQ(settings.GetInt("Music", 1), 0) << "kept for the session";
  EXPECT_EQ(log.Lines().size(), 1u) << "one line at the start, none per change";
  // The failed open must not leave the "missing" folder or a stray file behind.
  EXPECT_TRUE(testing_io::Entries(folder).empty());
}

TEST(Settings, SharedSettingsLiveInTheDataFolder) {
  const auto folder = testing_io::FreshFolder();
  // The override has to be in place before Shared is first used here, since it decides where the
  // file is opened.
  platform::DataFolder::SetOverride(folder);
  Settings::Shared().SetInt("Notification", 1);
  // Closing makes the next Shared call open the file again, so the value read below comes from
  // disk and not from the old object.
  Settings::CloseShared();
  EXPECT_TRUE(std::filesystem::exists(folder / "settings.sqlite"));
  EXPECT_EQ(Settings::Shared().GetInt("Notification"), 1);
  Settings::CloseShared();
  platform::DataFolder::SetOverride({});
}
