// The settings database in the data folder: links and other non-regular files are never opened,
// only damage moves a database aside, a database held by another program or on a full disk is
// left alone, and a table of the wrong shape is kept and replaced.
#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <functional>

#include "platform/core/Log.h"
#include "platform/io/Settings.h"
#include "tests/io/TempFolder.h"

using platform::Settings;
using testing_io::Entries;
using testing_io::ReadFile;

namespace {
// Runs SQL on a second connection of our own, as another program would.
class OtherProgram {
 public:
  // sqlite3_open creates a missing file, which the wrong-shape cases use to build their databases.
  explicit OtherProgram(const std::filesystem::path& file) { sqlite3_open(file.c_str(), &db); }
  ~OtherProgram() { sqlite3_close(db); }
  // A copy would close the same handle twice.
  OtherProgram(const OtherProgram&) = delete;
  OtherProgram& operator=(const OtherProgram&) = delete;
  void Run(const char* sql) {
    // A failed ASSERT returns from Run only; the calling test is marked as failed but goes on.
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  }
  std::string One(const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    std::string result = "<none>";
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
      result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    return result;
  }

 private:
  sqlite3* db = nullptr;
};

// A sound settings file holding one hint count, closed.
void StoreHints(const std::filesystem::path& file) {
  Settings settings(file);
  settings.SetString("PlayerData", R"({"Hint":41,"interstitialAdCounter":0})");
}

// Tells whether some entry carries the mark of a file set aside as damaged.
bool AnyMovedAside(const std::filesystem::path& folder) {
  for (const auto& name : Entries(folder))
    if (name.find(".corrupt-") != std::string::npos) return true;
  return false;
}
}  // namespace

TEST(DataFolderSettings, LinksAndNonRegularFilesAreNeverOpened) {
  const struct {
    const char* label;
    std::function<void(const std::filesystem::path& folder)> make;
  } cases[] = {
      {"database is a link",
       [](auto& f) { std::filesystem::create_symlink(f / "outside.sqlite", f / "settings.sqlite"); }},
      {"its log is a link",
       [](auto& f) {
         StoreHints(f / "settings.sqlite");
         std::filesystem::create_symlink(f / "outside.sqlite", f / "settings.sqlite-wal");
       }},
      {"database is a FIFO", [](auto& f) { ASSERT_EQ(::mkfifo((f / "settings.sqlite").c_str(), 0644), 0); }},
      {"database is a folder", [](auto& f) { std::filesystem::create_directory(f / "settings.sqlite"); }},
  };
  for (const auto& c : cases) {
    const auto folder = testing_io::FreshFolder();
    // Made before the links, so that they point at a sound database: following one would work, and
    // the checks on its bytes and on the folder are there to show it.
    StoreHints(folder / "outside.sqlite");
    c.make(folder);
    const std::string outside = ReadFile(folder / "outside.sqlite");
    // Taken after the case is set up, so the link, FIFO or folder itself belongs to the expected
    // listing.
    const auto before = Entries(folder);
    {
      // The capture has to exist before Settings, whose constructor is what logs the line counted
      // here.
      platform::LogCapture log(false);
      Settings settings(folder / "settings.sqlite");
      EXPECT_EQ(log.Lines().size(), 1u) << c.label;
      EXPECT_FALSE(settings.IsStored()) << c.label;
      settings.SetInt("Music", 0);
      EXPECT_EQ(settings.GetInt("Music", 1), 0) << c.label << ": the session keeps its changes";
    }
    // Checked after the inner block has destroyed the Settings, so that a write made on closing
    // would show as well.
    EXPECT_EQ(ReadFile(folder / "outside.sqlite"), outside) << c.label;
    EXPECT_EQ(Entries(folder), before) << c.label << ": nothing made beside the target or moved";
  }
}

TEST(DataFolderSettings, ADatabaseHeldByAnotherProgramIsLeftAlone) {
  const struct {
    const char* label;
    // BEGIN IMMEDIATE holds the write lock but lets others read, so the hints are still seen. With
    // a write-ahead log BEGIN EXCLUSIVE also admits readers, hence the exclusive locking mode in
    // the second case, where nothing can be read.
    const char* hold;
    const char* hintsSeen;  // what this session reads while the other holds the database
  } cases[] = {
      {"writing", "BEGIN IMMEDIATE", R"({"Hint":41,"interstitialAdCounter":0})"},
      {"exclusively", "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE", ""},
  };
  for (const auto& c : cases) {
    const auto folder = testing_io::FreshFolder();
    const auto file = folder / "settings.sqlite";
    StoreHints(file);
    OtherProgram other(file);
    other.Run(c.hold);
    {
      platform::LogCapture log(false);
      Settings settings(file);
      EXPECT_EQ(log.Lines().size(), 1u) << c.label;
      EXPECT_TRUE(log.Contains("locked")) << c.label;
      EXPECT_FALSE(settings.IsStored()) << c.label;
      EXPECT_EQ(settings.GetString("PlayerData"), c.hintsSeen) << c.label;
      settings.SetInt("Music", 0);
    }
    other.Run("COMMIT");
    EXPECT_FALSE(AnyMovedAside(folder)) << c.label;
    // Asked through the holder's own connection, because in exclusive locking mode it keeps its
    // lock even after the COMMIT.
    EXPECT_EQ(other.One("SELECT value FROM settings WHERE key = 'PlayerData'"),
              R"({"Hint":41,"interstitialAdCounter":0})")
        << c.label;
    // The change made while the database was held stayed in that session and was not written
    // later.
    EXPECT_EQ(other.One("SELECT count(*) FROM settings WHERE key = 'Music'"), "0") << c.label;
  }
}

TEST(DataFolderSettings, AFullDiskIsReportedAndNothingMoved) {
  const auto folder = testing_io::FreshFolder();
  const auto file = folder / "settings.sqlite";
  StoreHints(file);
  const std::string before = ReadFile(file);
  // No file may grow: as on a full disk, every write that needs room fails.
  rlimit saved{};
  ::getrlimit(RLIMIT_FSIZE, &saved);
  // By default SIGXFSZ ends the process; ignored, it lets the write fail with an error instead.
  const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
  rlimit full = saved;
  // Only the soft limit drops. The hard limit stays, so the process may raise the soft one back
  // afterwards.
  full.rlim_cur = 0;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &full), 0);
  // Results are carried out of the block and asserted once the limit and handler are restored, so
  // a failing ASSERT cannot return with the limit still in force.
  std::vector<std::string> lines;
  bool stored = true;
  {
    platform::LogCapture log(false);
    Settings settings(file);
    stored = settings.IsStored();
    settings.SetInt("Music", 0);
    lines = log.Lines();
  }
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, oldHandler);

  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("nothing was moved"), std::string::npos) << lines[0];
  EXPECT_FALSE(stored);
  EXPECT_FALSE(AnyMovedAside(folder));
  EXPECT_EQ(ReadFile(file), before);
  // Opened again with room to write, to show that the failed session left a usable database.
  Settings after(file);
  EXPECT_EQ(after.GetString("PlayerData"), R"({"Hint":41,"interstitialAdCounter":0})") << "the hints survive";
}

TEST(DataFolderSettings, ATableOfTheWrongShapeIsKeptAndReplaced) {
  // The stored Music value is 0 and the lookup's default is -1, so the two outcomes cannot be
  // confused. The table without a primary key holds Music twice, and the value is still expected
  // to carry over as 0.
  const struct {
    const char* label;
    const char* schema;
    const char* kept;  // the old table's new name, "" when nothing is kept
    int musicAfter;    // -1: not carried over
  } cases[] = {
      {"other columns", "CREATE TABLE settings(k TEXT, v); INSERT INTO settings VALUES('Music', 0);",
       "settings_unreadable_1", -1},
      {"no primary key",
       "CREATE TABLE settings(key TEXT, value); INSERT INTO settings VALUES('Music', 0), ('Music', 0);",
       "settings_unreadable_1", 0},
      {"a view", "CREATE VIEW settings AS SELECT 'Music' AS key, 0 AS value;", "", -1},
  };
  for (const auto& c : cases) {
    const auto folder = testing_io::FreshFolder();
    const auto file = folder / "settings.sqlite";
    {
      // Scoped so that this connection is closed before Settings opens the file and cannot hold a
      // lock on it.
      OtherProgram other(file);
      other.Run(c.schema);
    }
    {
      platform::LogCapture log(false);
      Settings settings(file);
      EXPECT_EQ(log.Lines().size(), 1u) << c.label;
      EXPECT_TRUE(log.Contains("wrong shape")) << c.label;
      EXPECT_TRUE(settings.IsStored()) << c.label;
      EXPECT_EQ(settings.GetInt("Music", -1), c.musicAfter) << c.label;
      settings.SetInt("Effects", 1);
      // A failed write would log a second line, so an unchanged count stands for success.
      EXPECT_EQ(log.Lines().size(), 1u) << c.label << ": the change is stored";
    }
    Settings reopened(file);
    EXPECT_EQ(reopened.GetInt("Effects"), 1) << c.label;
    if (*c.kept) {
      OtherProgram other(file);
      // Any count passes: this checks that the renamed table exists, not how many rows it holds.
      EXPECT_NE(other.One((std::string("SELECT count(*) FROM ") + c.kept).c_str()), "<none>") << c.label;
    }
    EXPECT_FALSE(AnyMovedAside(folder)) << c.label;
  }
}
