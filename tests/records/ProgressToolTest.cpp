// huefill-tool progress show/write, run as a player would run it.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>

#include "core/ProgressFile.h"
#include "tests/io/TempFolder.h"

using testing_io::ReadFile;
using testing_io::WriteFile;

namespace {
// Runs the real command-line program through the shell and checks its exit code, its output and
// the files it leaves. Tool passes standard input and both outputs through files in the test's own
// folder and returns them as a ToolRun. The tests expect 0 for success, 2 for wrong usage or
// unusable JSON, and 1 when the file itself cannot be read or written.
struct ToolRun {
  int exitCode;
  std::string out, err;
};

// Runs `huefill-tool <words>` with `input` on standard input.
ToolRun Tool(const std::filesystem::path& folder, const std::string& words, const std::string& input = "") {
  WriteFile(folder / "stdin.txt", input);
  // Paths are put in single quotes, but `words` goes in as it is, so callers quote the paths
  // inside it. Standard input is redirected even when empty, so the program cannot wait for a
  // terminal.
  const std::string command = std::string("'") + HF_TOOL_PATH + "' " + words + " < '" +
                              (folder / "stdin.txt").string() + "' > '" + (folder / "stdout.txt").string() + "' 2> '" +
                              (folder / "stderr.txt").string() + "'";
  const int status = std::system(command.c_str());
  // std::system returns a wait status, not the exit code itself. -1 marks a run that did not exit
  // normally, a value no test here expects.
  ToolRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(folder / "stdout.txt"),
              ReadFile(folder / "stderr.txt")};
  // Removed after reading, because some tests list the folder and expect just their own file.
  for (const char* name : {"stdin.txt", "stdout.txt", "stderr.txt"}) std::filesystem::remove(folder / name);
  return run;
}
}  // namespace

TEST(ProgressTool, ShowPrintsTheRecordAsJson) {
  const auto folder = testing_io::FreshFolder();
  WriteFile(folder / "lion_2.kov", ProgressFile::Encode({false, {3, 17}, {}}));
  const ToolRun run = Tool(folder, "progress show '" + (folder / "lion_2.kov").string() + "'");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "{\"isCompleted\":false,\"coloredShapes\":[3,17],\"freestyleColor\":[]}\n");
}

TEST(ProgressTool, WriteThenShowRoundTripsExactBytes) {
  const auto folder = testing_io::FreshFolder();
  const std::string file = (folder / "fox_freestyle.kov").string();
  // Written with the member order and spacing that show prints, so the same string serves as input
  // and as expected output.
  const std::string json =
      R"({"isCompleted":true,"coloredShapes":[5,9,-5],"freestyleColor":["FF0000","00FF00","0000FF"]})";
  const ToolRun write = Tool(folder, "progress write '" + file + "'", json);
  ASSERT_EQ(write.exitCode, 0) << write.err;
  EXPECT_EQ(ReadFile(file), ProgressFile::Encode({true, {5, 9, -5}, {"FF0000", "00FF00", "0000FF"}}));
  EXPECT_EQ(Tool(folder, "progress show '" + file + "'").out, json + "\n");
  // Members left out keep their new-record values.
  ASSERT_EQ(Tool(folder, "progress write '" + file + "'", " { \"coloredShapes\" : [ 1 ] } ").exitCode, 0);
  // The file held a completed record before. isCompleted is false now, so write starts from a new
  // record instead of merging into the old one.
  EXPECT_EQ(ReadFile(file), ProgressFile::Encode({false, {1}, {}}));
}

TEST(ProgressTool, BadJsonExitsWithTwoAndWritesNothing) {
  const auto folder = testing_io::FreshFolder();
  const std::string file = (folder / "a.kov").string();
  const std::string original = ProgressFile::Encode({true, {1}, {}});
  WriteFile(file, original);
  const struct {
    const char *json, *message;
  } cases[] = {
      {"", "not JSON"},
      {"{\"isCompleted\":false,", "not JSON"},
      {"[1,2]", "JSON object"},
      {"{\"isCompleted\":\"no\"}", "isCompleted"},
      {"{\"coloredShapes\":[1.5]}", "32-bit"},
      {"{\"coloredShapes\":[2147483648]}", "32-bit"},
      {"{\"coloredShapes\":[-2147483649]}", "32-bit"},
      {"{\"coloredShapes\":3}", "array"},
      {"{\"freestyleColor\":[1]}", "not a string"},
      {"{\"freestyleColor\":[\"\\u0007\"]}", "control character"},
      {"{\"coloredShape\":[1]}", "unknown member"},
  };
  for (const auto& c : cases) {
    const ToolRun run = Tool(folder, "progress write '" + file + "'", c.json);
    EXPECT_EQ(run.exitCode, 2) << c.json;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.json << " -> " << run.err;
    // Input must be checked before the target is touched, so the earlier record stays as it was.
    EXPECT_EQ(ReadFile(file), original);
  }
  EXPECT_EQ(testing_io::Entries(folder), std::vector<std::string>{"a.kov"});
}

TEST(ProgressTool, UnreadableFilesAndUsage) {
  const auto folder = testing_io::FreshFolder();
  // 22 bytes of headers and 2 of length leave 16 bytes of text, so the cut falls inside the text.
  WriteFile(folder / "cut.kov", ProgressFile::Encode({}).substr(0, 40));
  const ToolRun cut = Tool(folder, "progress show '" + (folder / "cut.kov").string() + "'");
  EXPECT_EQ(cut.exitCode, 1);
  EXPECT_NE(cut.err.find("cut short"), std::string::npos) << cut.err;
  EXPECT_TRUE(std::filesystem::exists(folder / "cut.kov")) << "the tool never moves the user's file";
  EXPECT_EQ(Tool(folder, "progress show '" + (folder / "none.kov").string() + "'").exitCode, 1);
  EXPECT_EQ(Tool(folder, "progress show").exitCode, 2);
  EXPECT_EQ(Tool(folder, "progress write").exitCode, 2);
  // {} is valid input, so the missing folder is what makes this fail.
  EXPECT_EQ(Tool(folder, "progress write '" + (folder / "no" / "dir.kov").string() + "'", "{}").exitCode, 1);
}

TEST(ProgressTool, WriteRefusesATargetThatIsNotARegularFile) {
  const auto folder = testing_io::FreshFolder();
  WriteFile(folder / "real.kov", "real");
  // Renaming a new file over the link would replace it, and writing through it would change
  // real.kov. The type check and the final read of real.kov catch one each.
  std::filesystem::create_symlink(folder / "real.kov", folder / "link.kov");
  ASSERT_EQ(::mkfifo((folder / "fifo.kov").c_str(), 0644), 0);
  for (const char* name : {"link.kov", "fifo.kov"}) {
    // symlink_status looks at the link itself; status would follow it and report a regular file.
    const auto type = std::filesystem::symlink_status(folder / name).type();
    const ToolRun run = Tool(folder, "progress write '" + (folder / name).string() + "'", "{}");
    EXPECT_EQ(run.exitCode, 1) << name;
    EXPECT_NE(run.err.find("left it as it is"), std::string::npos) << run.err;
    EXPECT_EQ(std::filesystem::symlink_status(folder / name).type(), type) << name;
  }
  EXPECT_EQ(ReadFile(folder / "real.kov"), "real");
  // Showing a FIFO says what it is instead of waiting for a writer.
  const ToolRun fifo = Tool(folder, "progress show '" + (folder / "fifo.kov").string() + "'");
  EXPECT_EQ(fifo.exitCode, 1);
  EXPECT_NE(fifo.err.find("not a regular file"), std::string::npos) << fifo.err;
}
