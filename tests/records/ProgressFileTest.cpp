// Progress files: the exact bytes, reading them back, and the file operations of Utils.
#include <gtest/gtest.h>

#include <climits>

#include "core/ProgressFile.h"
#include "core/Utils.h"
#include "platform/core/Log.h"
#include "platform/io/AtomicFile.h"
#include "tests/io/TempFolder.h"

using SVG::Utils;
using testing_io::DataFolderTest;
using testing_io::ReadFile;
using testing_io::WriteFile;

namespace {
// Fixes the exact byte format of progress files and the behaviour of the file functions in Utils.
// The format tests compare ProgressFile::Encode with text and bytes spelled out by hand, then send
// records through Decode or FromXml. The ProgressFiles tests do the same through real files in the
// fixture's folder, and cover replacing, failed saves, missing files, deletion and refused names.
// EXAMPLE_FILE is the shared reference for the record with shapes 3 and 17.
const std::string ROOT_TAG =
    "<PlayerArtworkData xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">";

// Spelled out rather than generated, so a change in indentation, in the space before /> or at the
// end of the text shows up as a difference. The declaration says utf-16, yet the text is stored
// one byte per character here.
const std::string EXAMPLE_TEXT = "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n" + ROOT_TAG +
                                 "\n"
                                 "  <isCompleted>false</isCompleted>\n"
                                 "  <coloredShapes>\n"
                                 "    <int>3</int>\n"
                                 "    <int>17</int>\n"
                                 "  </coloredShapes>\n"
                                 "  <freestyleColor />\n"
                                 "</PlayerArtworkData>";

// Takes a list instead of a string literal because the data contains zero bytes, at which a
// std::string made from a plain literal would end.
std::string Bytes(std::initializer_list<unsigned> values) {
  std::string s;
  for (unsigned v : values) s += static_cast<char>(v);
  return s;
}

// 17 header bytes and 5 bytes that open the string record, so the length prefix starts at offset
// 22.
const std::string STREAM_START = Bytes(
    {0x00, 0x01, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0, 0, 0, 0, 0, 0, 0, 0x06, 0x01, 0, 0, 0});
// B3 02 is the text length in groups of seven bits, lowest first: 0x33 + 2 * 128 = 307. The total
// is 22 + 2 + 307 + 1 = 332.
const std::string EXAMPLE_FILE = STREAM_START + Bytes({0xB3, 0x02}) + EXAMPLE_TEXT + Bytes({0x0B});
}  // namespace

TEST(ProgressFileFormat, ExampleRecordGivesThe332GoldenBytes) {
  // Checked first, so that a slip in the literal above is not mistaken for a fault in Encode.
  ASSERT_EQ(EXAMPLE_TEXT.size(), 307u);
  const std::string bytes = ProgressFile::Encode({false, {3, 17}, {}});
  EXPECT_EQ(bytes.size(), 332u);
  EXPECT_EQ(bytes, EXAMPLE_FILE);
}

TEST(ProgressFileFormat, FreestyleListsAndLengthPrefixOfTwoAndThreeBytes) {
  // 347 bytes of fixed text around one freestyle string; its length sets the varint's size.
  struct Case {
    // 16383 is the largest length that fits two groups of seven bits, and 16384 the first that
    // needs three. 20000 is 32 + 28 * 128 + 1 * 16384, which gives A0 9C 01.
    size_t textLength;
    std::string prefix;
  } cases[] = {{16383, Bytes({0xFF, 0x7F})}, {16384, Bytes({0x80, 0x80, 0x01})}, {20000, Bytes({0xA0, 0x9C, 0x01})}};
  for (const Case& c : cases) {
    const std::string color(c.textLength - 347, 'A');
    const std::string text = "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n" + ROOT_TAG +
                             "\n  <isCompleted>false</isCompleted>\n  <coloredShapes>\n    <int>3</int>\n"
                             "    <int>17</int>\n  </coloredShapes>\n  <freestyleColor>\n    <string>" +
                             color + "</string>\n  </freestyleColor>\n</PlayerArtworkData>";
    // Guards the 347 used above: if the fixed text changes, the prefixes in the table no longer
    // match.
    ASSERT_EQ(text.size(), c.textLength);
    const PlayerArtworkData record{false, {3, 17}, {color}};
    EXPECT_EQ(ProgressFile::Encode(record), STREAM_START + c.prefix + text + Bytes({0x0B})) << c.textLength;
    std::string reason;
    EXPECT_EQ(ProgressFile::Decode(ProgressFile::Encode(record), reason), record) << reason;
  }
}

TEST(ProgressFileFormat, RecordsSurviveEncodeAndDecode) {
  // Covers the integer limits, a repeated shape whose order must stay, and an empty string that
  // must not vanish from its list. The \r\n is there because an XML parser turns a raw one into
  // \n, so the carriage return has to be written as a character reference to survive.
  const PlayerArtworkData records[] = {
      {},
      {true, {0}, {}},
      {true, {INT_MIN, -1, INT_MAX}, {"FF0000", "00FF00", "0000FF"}},
      {false, {5, 9, 5}, {"FF0000", "00FF00", "0000FF"}},
      {false, {1, 2}, {"a&b<c>d\"e'", "line\r\nbreak\ttab"}},
      {false, {7}, {"", "h\xC3\xA9llo \xE2\x9C\x93"}},
  };
  for (const auto& record : records) {
    std::string reason;
    const auto back = ProgressFile::Decode(ProgressFile::Encode(record), reason);
    // Stops here on failure, since the next line dereferences the result.
    ASSERT_TRUE(back) << reason;
    EXPECT_EQ(*back, record);
  }
}

TEST(ProgressFileFormat, ReadsAnyLayoutOfTheSameDocument) {
  // Also fixed by these cases: a byte order mark is skipped, 1 counts as true, spaces around a
  // number are dropped, and an element of another name inside a list is left out without failing
  // the rest.
  struct Case {
    std::string text;
    PlayerArtworkData expected;
  } cases[] = {
      // Whitespace between elements carries no meaning; the declared encoding is ignored.
      {"<?xml version=\"1.0\" encoding=\"utf-8\"?><PlayerArtworkData><isCompleted>true</isCompleted>"
       "<coloredShapes><int> 4 </int><int>-2</int></coloredShapes><freestyleColor><string>C17DC8</string>"
       "</freestyleColor></PlayerArtworkData>",
       {true, {4, -2}, {"C17DC8"}}},
      {"\xEF\xBB\xBF<PlayerArtworkData>\r\n\t<isCompleted>\n1\n</isCompleted>\r\n</PlayerArtworkData>", {true, {}, {}}},
      // Missing elements keep their new-record values; unknown ones are skipped.
      {"<PlayerArtworkData><extra>x</extra></PlayerArtworkData>", {}},
      {"<PlayerArtworkData><coloredShapes><int>1</int><long>9</long></coloredShapes>"
       "<freestyleColor><string /><string>&amp;&#x41;</string></freestyleColor></PlayerArtworkData>",
       {false, {1}, {"", "&A"}}},
      {"<!-- comment --><PlayerArtworkData><isCompleted>false</isCompleted></PlayerArtworkData>", {}},
      // An integer may carry its plus sign; eight-digit colours are kept as they are.
      {"<PlayerArtworkData><coloredShapes><int>+5</int><int> +0 </int></coloredShapes>"
       "<freestyleColor><string>2A4D8F80</string></freestyleColor></PlayerArtworkData>",
       {false, {5, 0}, {"2A4D8F80"}}},
  };
  for (const Case& c : cases) {
    std::string reason;
    // Goes straight to the XML reader, so the texts need no stream around them and no particular
    // length.
    const auto record = ProgressFile::FromXml(c.text, reason);
    ASSERT_TRUE(record) << c.text << ": " << reason;
    EXPECT_EQ(*record, c.expected) << c.text;
  }
}

TEST(ProgressFileFormat, BytesAfterTheEndRecordAreIgnored) {
  std::string reason;
  // The first extra byte is a second end record, so reading has to stop at the first one.
  const auto record = ProgressFile::Decode(EXAMPLE_FILE + Bytes({0x0B, 0x00, 0x41}), reason);
  ASSERT_TRUE(record) << reason;
  EXPECT_EQ(*record, *ProgressFile::Decode(EXAMPLE_FILE, reason));
}

TEST(ProgressFileFormat, RefusesTextsThatXmlCannotCarry) {
  std::string reason;
  // XML 1.0 has no way to write this character, not even as a reference. Tab, carriage return and
  // line feed are the exceptions below 0x20, hence the accepted record that follows.
  EXPECT_FALSE(ProgressFile::CanEncode({false, {}, {"bell\x07"}}, reason));
  EXPECT_NE(reason.find("control character"), std::string::npos);
  EXPECT_TRUE(ProgressFile::CanEncode({false, {}, {"tab\tcr\rlf\n"}}, reason));
}

using ProgressFiles = DataFolderTest;

TEST_F(ProgressFiles, NewRecordWrittenAndReadBack) {
  Utils::SerializeAndSave(PlayerArtworkData{}, "lion_2.kov");
  ASSERT_TRUE(Utils::FileExist("lion_2.kov"));
  const std::string bytes = ReadFile(folder / "lion_2.kov");
  EXPECT_NE(bytes.find("\n  <coloredShapes />\n"), std::string::npos);
  EXPECT_NE(bytes.find("\n  <freestyleColor />\n"), std::string::npos);
  // Offset 22 holds the first length byte, whose high bit says that another follows. The cast
  // matters: where char is signed, such a byte would compare as negative.
  EXPECT_GE(static_cast<uint8_t>(bytes[22]), 0x80) << "every text needs a length of two bytes or more";
  EXPECT_EQ(Utils::DeserializeAndLoad<PlayerArtworkData>("lion_2.kov"), PlayerArtworkData{});
}

TEST_F(ProgressFiles, ReadThenWriteGivesTheSameBytes) {
  const std::string files[] = {EXAMPLE_FILE, ProgressFile::Encode({true, {5, 9, 5}, {"FF0000", "00FF00", "0000FF"}})};
  for (const std::string& original : files) {
    WriteFile(folder / "in.kov", original);
    const auto record = Utils::DeserializeAndLoad<PlayerArtworkData>("in.kov");
    Utils::SerializeAndSave(record, "out.kov");
    EXPECT_EQ(ReadFile(folder / "out.kov"), original);
  }
  // The loop left its second file under this name, so the example is written again before its
  // values are checked.
  WriteFile(folder / "in.kov", EXAMPLE_FILE);
  EXPECT_EQ(Utils::DeserializeAndLoad<PlayerArtworkData>("in.kov"), (PlayerArtworkData{false, {3, 17}, {}}));
}

TEST_F(ProgressFiles, SavingReplacesEarlierContent) {
  // The longer record goes first: writing the short one over it in place would leave a tail of the
  // old bytes.
  Utils::SerializeAndSave(PlayerArtworkData{false, std::vector<int32_t>(500, 1), {}}, "a.kov");
  Utils::SerializeAndSave(PlayerArtworkData{true, {}, {}}, "a.kov");
  EXPECT_EQ(ReadFile(folder / "a.kov"), ProgressFile::Encode({true, {}, {}}));
  // Also shows that no temporary file stays behind after a save.
  EXPECT_EQ(testing_io::Entries(folder), std::vector<std::string>{"a.kov"});
}

TEST_F(ProgressFiles, FailedSaveKeepsTheOldProgress) {
  Utils::SerializeAndSave(PlayerArtworkData{false, {3, 17}, {}}, "a.kov");
  // Fails the write at one step after another. Whichever step it is, the old file must stay whole
  // and no partly written file may remain.
  for (auto step : {platform::AtomicWriteStep::Create, platform::AtomicWriteStep::Write,
                    platform::AtomicWriteStep::Fsync, platform::AtomicWriteStep::Rename}) {
    platform::LogCapture log(false);
    // Lives for one pass of the loop, so the failures do not add up; the first save above runs
    // before any is set.
    platform::ScopedAtomicWriteFailure failure(step);
    Utils::SerializeAndSave(PlayerArtworkData{true, {1, 2, 3}, {}}, "a.kov");
    EXPECT_EQ(log.Lines().size(), 1u);
  }
  EXPECT_EQ(ReadFile(folder / "a.kov"), EXAMPLE_FILE);
  EXPECT_EQ(testing_io::Entries(folder), std::vector<std::string>{"a.kov"});
}

TEST_F(ProgressFiles, MissingFileReadsAsNewRecordWithTheWarning) {
  platform::LogCapture log(false);
  EXPECT_FALSE(Utils::FileExist("never.kov"));
  EXPECT_EQ(Utils::DeserializeAndLoad<PlayerArtworkData>("never.kov"), PlayerArtworkData{});
  // One line for both calls: FileExist on a missing name logs nothing, and the load gives the
  // warning.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0], "Could not find file at " + (folder / "never.kov").string());
  EXPECT_TRUE(testing_io::Entries(folder).empty());
}

TEST_F(ProgressFiles, DeleteSave) {
  WriteFile(folder / "other.kov", "x");
  // Deleting a missing file returns false and leaves its neighbours alone.
  EXPECT_FALSE(Utils::DeleteSave("gone.kov"));
  EXPECT_EQ(testing_io::Entries(folder), std::vector<std::string>{"other.kov"});
  Utils::SerializeAndSave(PlayerArtworkData{}, "a.kov");
  EXPECT_TRUE(Utils::DeleteSave("a.kov"));
  EXPECT_FALSE(Utils::FileExist("a.kov"));
  EXPECT_FALSE(Utils::DeleteSave("a.kov"));
}

TEST_F(ProgressFiles, NamesThatCouldLeaveTheFolderAreRefused) {
  // A real file next to the data folder, so that the ../ and absolute names below point at
  // something that exists.
  const auto outside = folder.parent_path() / (folder.filename().string() + "-outside.kov");
  WriteFile(outside, EXAMPLE_FILE);
  // Both files hold shapes 3 and 17, so a name that got through would load a record different from
  // a new one.
  WriteFile(folder / "inside.kov", EXAMPLE_FILE);
  // The last name has 15 characters with a zero byte after inside.kov. A C file function would
  // stop there and open the existing file.
  const std::string names[] = {"",
                               ".",
                               "..",
                               "../" + outside.filename().string(),
                               outside.string(),
                               "sub/inside.kov",
                               "..\\inside.kov",
                               std::string("inside.kov\0.png", 15)};
  for (const std::string& name : names) {
    platform::LogCapture log(false);
    EXPECT_FALSE(Utils::FileExist(name)) << name;
    EXPECT_FALSE(Utils::DeleteSave(name)) << name;
    Utils::SerializeAndSave(PlayerArtworkData{true, {1}, {}}, name);
    EXPECT_EQ(Utils::DeserializeAndLoad<PlayerArtworkData>(name), PlayerArtworkData{}) << name;
    // One refusal for each of the four calls above.
    EXPECT_EQ(log.Count("Refused file name"), 4u) << name;
  }
  EXPECT_EQ(ReadFile(outside), EXAMPLE_FILE);
  EXPECT_EQ(ReadFile(folder / "inside.kov"), EXAMPLE_FILE);
  EXPECT_EQ(testing_io::Entries(folder), std::vector<std::string>{"inside.kov"});
  // It lies beside the data folder, not in it, so the test removes it itself.
  std::filesystem::remove(outside);
}
