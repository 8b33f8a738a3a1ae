// Where the data folder is, and which names may be used inside it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "platform/core/Log.h"
#include "platform/io/DataFolder.h"
#include "tests/io/TempFolder.h"

using platform::DataFolder;

namespace {
// Sets or clears environment variables for one scope and restores them after.
class ScopedEnv {
 public:
  void Set(const char* name, const char* value) {
    // Only the first Set of a name records the old value; a second one would store the test's own.
    // The value is copied into a string because setenv may invalidate the pointer from getenv, and
    // nullopt marks a variable that was not set.
    if (!saved.count(name)) {
      const char* old = std::getenv(name);
      saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    value ? ::setenv(name, value, 1) : ::unsetenv(name);
  }
  ~ScopedEnv() {
    for (auto& [name, value] : saved) value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
    // The override is cleared as well, since DataFolder keeps it beyond the end of a test.
    DataFolder::SetOverride({});
  }

 private:
  std::map<std::string, std::optional<std::string>> saved;
};
}  // namespace

TEST(DataFolder, ResolutionOrder) {
  // The sources go from strongest to weakest. The first row shows the override beating all three
  // variables. HUEFILL_DATA_DIR is used as it is, while a 'huefill' folder is added below
  // XDG_DATA_HOME, and '.local/share/huefill' below HOME.
  const struct {
    const char *override, *huefill, *xdg, *home, *expected;
  } cases[] = {
      {"/d/cli", "/d/env", "/d/xdg", "/d/home", "/d/cli"},
      {nullptr, "/d/env", "/d/xdg", "/d/home", "/d/env"},
      {nullptr, "", "/d/xdg", "/d/home", "/d/xdg/huefill"},
      {nullptr, nullptr, nullptr, "/d/home", "/d/home/.local/share/huefill"},
      {nullptr, nullptr, "", "/d/home", "/d/home/.local/share/huefill"},
  };
  for (const auto& c : cases) {
    ScopedEnv env;
    env.Set("HUEFILL_DATA_DIR", c.huefill);
    env.Set("XDG_DATA_HOME", c.xdg);
    env.Set("HOME", c.home);
    DataFolder::SetOverride(c.override ? c.override : "");
    EXPECT_EQ(DataFolder::Resolve(), c.expected);
  }
}

TEST(DataFolder, CreatedOnFirstUseAndKeptUntilChanged) {
  const auto base = testing_io::FreshFolder();
  ScopedEnv env;
  env.Set("HUEFILL_DATA_DIR", (base / "a" / "b").c_str());
  DataFolder::SetOverride({});
  EXPECT_FALSE(std::filesystem::exists(base / "a"));
  EXPECT_EQ(DataFolder::Path(), base / "a" / "b");
  EXPECT_TRUE(std::filesystem::is_directory(base / "a" / "b"));
  env.Set("HUEFILL_DATA_DIR", (base / "c").c_str());
  // The changed variable has no effect, because Path keeps its first answer; SetOverride makes it
  // resolve again.
  EXPECT_EQ(DataFolder::Path(), base / "a" / "b") << "resolved once";
  DataFolder::SetOverride(base / "cli");
  EXPECT_EQ(DataFolder::Path(), base / "cli");
  EXPECT_EQ(*DataFolder::FilePath("x.kov"), base / "cli" / "x.kov");
}

TEST(DataFolder, SafeFileNames) {
  // Of the names made of dots, only exactly '.' and '..' are refused, so longer names that begin
  // with dots pass.
  for (std::string_view good : {"lion_2.kov", "lion_2_freestyle.png", "...", "..x", "a b", ".hidden"})
    EXPECT_TRUE(DataFolder::IsSafeFileName(good)) << good;
  // The explicit length 3 keeps the NUL inside the view; without it the last name would be just
  // 'a'.
  for (std::string_view bad :
       {std::string_view(""), std::string_view("."), std::string_view(".."), std::string_view("/abs"),
        std::string_view("a/b"), std::string_view("a\\b"), std::string_view("../x"), std::string_view("a\0b", 3)}) {
    EXPECT_FALSE(DataFolder::IsSafeFileName(bad)) << bad;
    platform::LogCapture log(false);
    EXPECT_FALSE(DataFolder::FilePath(bad));
    EXPECT_EQ(log.Count("Refused file name"), 1u);
  }
}

TEST(DataFolder, AFolderThatCannotHoldFilesIsRefused) {
  const auto base = testing_io::FreshFolder();
  testing_io::WriteFile(base / "file", "x");
  // A path can be refused because it exists and is no folder, like the regular file and the device
  // here, or because its parent is a file and nothing can be made below it.
  const struct {
    std::filesystem::path folder;
    const char* reason;  // empty: usable
  } cases[] = {
      {base / "new" / "folder", ""},
      {base / "file", "not a folder"},
      {"/dev/null", "not a folder"},
      {base / "file" / "below", "cannot be made"},
  };
  for (const auto& c : cases) {
    DataFolder::SetOverride(c.folder);
    std::string reason;
    EXPECT_EQ(DataFolder::CheckUsable(reason), !*c.reason) << c.folder;
    EXPECT_NE(reason.find(c.reason), std::string::npos) << c.folder << ": " << reason;
  }
  EXPECT_TRUE(testing_io::Entries(base / "new" / "folder").empty()) << "the probe is gone";
  // There is no ScopedEnv in this test, so the override is cleared by hand.
  DataFolder::SetOverride({});
}
