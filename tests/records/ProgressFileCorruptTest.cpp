// Progress files that exist but cannot be read: never a crash, the file is kept aside, and
// the reader starts from a new record.
#include <gtest/gtest.h>

#include <set>

#include "core/ProgressFile.h"
#include "core/Utils.h"
#include "platform/core/Log.h"
#include "tests/io/TempFolder.h"

using SVG::Utils;
using testing_io::ReadFile;
using testing_io::WriteFile;

namespace {
// Builds damaged progress files and checks what loading them does. CorruptInputs pairs the bytes
// with a fragment of the expected log line, either by changing a valid encoded record or by
// wrapping hand-written XML in a valid stream, so that one defect is tested at a time. The fixture
// tests write those bytes into the data folder, load them through Utils, and then check the
// returned record, the log and the renamed copy.
std::string Bytes(std::initializer_list<unsigned> values) {
  std::string s;
  for (unsigned v : values) s += static_cast<char>(v);
  return s;
}

// 17 bytes: the record type is at offset 0 and the major version starts at offset 9. The offsets
// passed to `with` below depend on this layout.
const std::string HEADER = Bytes({0x00, 0x01, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0, 0, 0, 0, 0, 0, 0});
// Follows the header, so its type is at offset 17, its object id starts at 18, and the text length
// starts at 22.
const std::string STRING_RECORD = Bytes({0x06, 0x01, 0, 0, 0});

// A well-formed stream around any text, its length as a two-byte prefix (texts of 128..16383).
std::string Stream(const std::string& text) {
  // Low seven bits first, with the high bit set to say that another byte follows: 200 gives C8 01.
  // From 16384 on, a third byte would be needed.
  return HEADER + STRING_RECORD + Bytes({0x80u | unsigned(text.size() & 0x7F), unsigned(text.size() >> 7)}) + text +
         Bytes({0x0B});
}

// The comment adds 137 bytes, which lifts even the shortest text over the 128 that Stream needs.
// XML allows a comment after the root, so the padding adds no defect of its own.
std::string Padded(std::string text) { return text + "<!--" + std::string(130, ' ') + "-->"; }

struct Corrupt {
  std::string label;
  std::string bytes;
  std::string reason;  // part of the log line
};

std::vector<Corrupt> CorruptInputs() {
  const std::string example = ProgressFile::Encode({false, {3, 17}, {}});
  std::vector<Corrupt> cases;
  // Cuts at each possible length, down to a file that lacks just its end record. Zero bytes has a
  // reason of its own.
  for (size_t n = 0; n < example.size(); ++n)
    cases.push_back({"cut to " + std::to_string(n) + " bytes", example.substr(0, n), n == 0 ? "empty" : "cut short"});
  auto with = [&](size_t at, unsigned value) {
    std::string s = example;
    s[at] = static_cast<char>(value);
    return s;
  };
  cases.push_back({"header record type", with(0, 0x01), "not a record stream"});
  cases.push_back({"major version", with(9, 0x02), "version"});
  cases.push_back({"string record type", with(17, 0x07), "not a string"});
  cases.push_back({"object id", with(18, 0x02), "not the root object"});
  cases.push_back({"end record", with(example.size() - 1, 0x0C), "end record"});
  // The example's length is B3 02, or 51 + 2 * 128 = 307. With 03 it becomes 435, more than the
  // bytes that follow.
  cases.push_back({"length longer than the file", with(23, 0x03), "cut short in the text"});
  // 1 + (8 << 21) is 16 MiB + 1. One byte of text follows, so the length must be refused before
  // the text is found to be short.
  cases.push_back({"length of 16 MiB + 1", HEADER + STRING_RECORD + Bytes({0x81, 0x80, 0x80, 0x08}) + "<", "16 MiB"});
  cases.push_back({"length over 31 bits", HEADER + STRING_RECORD + Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x0F}), "31 bits"});
  cases.push_back({"text not XML", Stream(std::string(200, 'x')), "not XML"});
  cases.push_back({"wrong root", Stream(Padded("<playerArtworkData/>")), "root element"});
  cases.push_back({"two roots", Stream(Padded("<PlayerArtworkData/><PlayerArtworkData/>")), "more than one root"});
  cases.push_back({"boolean", Stream(Padded("<PlayerArtworkData><isCompleted>yes</isCompleted></PlayerArtworkData>")),
                   "not a boolean"});
  cases.push_back({"int overflow",
                   Stream(Padded("<PlayerArtworkData><coloredShapes><int>2147483648</int></coloredShapes>"
                                 "</PlayerArtworkData>")),
                   "not a 32-bit integer"});
  // A single plus sign is valid, but dropping it and parsing the rest would wrongly accept this as
  // -5.
  cases.push_back(
      {"two signs",
       Stream(Padded("<PlayerArtworkData><coloredShapes><int>+-5</int></coloredShapes></PlayerArtworkData>")),
       "not a 32-bit integer"});
  cases.push_back(
      {"int text",
       Stream(Padded("<PlayerArtworkData><coloredShapes><int>0x1</int></coloredShapes></PlayerArtworkData>")),
       "not a 32-bit integer"});
  // Ten characters grow to 100 in b and 800 in c. The expected reason shows that the document type
  // itself is refused, whatever its entities hold.
  cases.push_back({"entity expansion",
                   Stream("<?xml version=\"1.0\"?><!DOCTYPE PlayerArtworkData [<!ENTITY a \"aaaaaaaaaa\">"
                          "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\">]>"
                          "<PlayerArtworkData><freestyleColor><string>&c;</string></freestyleColor>"
                          "</PlayerArtworkData>"),
                   "document type"});
  cases.push_back({"external entity",
                   Stream(Padded("<!DOCTYPE PlayerArtworkData SYSTEM \"file:///etc/passwd\"><PlayerArtworkData/>")),
                   "document type"});
  cases.push_back({"declaration in the middle",
                   Stream(Padded("<PlayerArtworkData><?xml version=\"1.0\"?></PlayerArtworkData>")), "not XML"});
  return cases;
}
}  // namespace

using CorruptProgressFiles = testing_io::DataFolderTest;

TEST_F(CorruptProgressFiles, EachGivesANewRecordAMovedAsideFileAndOneLogLine) {
  for (const Corrupt& c : CorruptInputs()) {
    // Starting empty lets the test demand exactly one entry afterwards: the renamed copy.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    WriteFile(folder / "lion_2.kov", c.bytes);
    platform::LogCapture log(false);
    EXPECT_EQ(Utils::DeserializeAndLoad<PlayerArtworkData>("lion_2.kov"), PlayerArtworkData{}) << c.label;

    const auto lines = log.Lines();
    // ASSERT, because lines[0] is read next.
    ASSERT_EQ(lines.size(), 1u) << c.label;
    EXPECT_NE(lines[0].find((folder / "lion_2.kov").string()), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(c.reason), std::string::npos) << c.label << ": " << lines[0];

    const auto entries = testing_io::Entries(folder);
    ASSERT_EQ(entries.size(), 1u) << c.label;
    EXPECT_TRUE(entries[0].starts_with("lion_2.kov.corrupt-")) << entries[0];
    EXPECT_TRUE(entries[0].ends_with("Z")) << entries[0];
    EXPECT_EQ(ReadFile(folder / entries[0]), c.bytes) << c.label;
    EXPECT_FALSE(Utils::FileExist("lion_2.kov"));
  }
}

TEST_F(CorruptProgressFiles, SecondCorruptionInTheSameSecondKeepsBothCopies) {
  platform::LogCapture log(false);
  WriteFile(folder / "a.kov", "first");
  Utils::DeserializeAndLoad<PlayerArtworkData>("a.kov");
  WriteFile(folder / "a.kov", "second");
  Utils::DeserializeAndLoad<PlayerArtworkData>("a.kov");
  const auto entries = testing_io::Entries(folder);
  ASSERT_EQ(entries.size(), 2u);
  // A set, since the generated names do not tell which copy came first.
  std::set<std::string> contents;
  for (const auto& e : entries) contents.insert(ReadFile(folder / e));
  EXPECT_EQ(contents, (std::set<std::string>{"first", "second"}));
}

TEST_F(CorruptProgressFiles, HugeFileIsRefusedWithoutReadingIt) {
  { std::ofstream(folder / "big.kov", std::ios::binary).put('\0'); }
  // The block above closes the stream before the file is grown. Its first byte is a valid record
  // type, so the size has to be the reason for refusal.
  std::filesystem::resize_file(folder / "big.kov", (ProgressFile::MAX_TEXT_LENGTH + 64) * 4);
  platform::LogCapture log(false);
  EXPECT_EQ(Utils::DeserializeAndLoad<PlayerArtworkData>("big.kov"), PlayerArtworkData{});
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("too large"), std::string::npos);
  EXPECT_FALSE(Utils::FileExist("big.kov"));
}
