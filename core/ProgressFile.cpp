/*
 * Turns a progress record into file bytes and back. Writing goes from record to XML text to a
 * binary stream around that text; reading undoes the layers in the opposite order, checking each
 * length before it touches the bytes. Failures come back as an empty optional or false plus a
 * short reason, and nothing is logged here. Encode does not check its input, so CanEncode has to
 * be asked first.
 */
#include "core/ProgressFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <pugixml.hpp>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <system_error>

namespace {
constexpr uint8_t SERIALIZED_STREAM_HEADER = 0x00;
constexpr uint8_t BINARY_OBJECT_STRING = 0x06;
constexpr uint8_t MESSAGE_END = 0x0B;
// One record type byte and four 4-byte integers: root id at offset 1, header id at 5, major
// version at 9, minor version at 13.
constexpr size_t HEADER_SIZE = 17;
// The longest file: header, string record type and id, five length bytes, text, end record.
constexpr size_t MAX_FILE_SIZE = HEADER_SIZE + 5 + 5 + ProgressFile::MAX_TEXT_LENGTH + 1;

constexpr std::string_view ROOT_START_TAG =
    "<PlayerArtworkData xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">";

// Writes the lowest byte first. The detour through unsigned keeps the shifts well defined for
// negative values: -1 becomes four FF bytes.
void PutInt32(std::string& out, int32_t value) {
  const auto u = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) out += static_cast<char>((u >> (8 * i)) & 0xFF);
}

// The caller must have checked that four bytes exist at this offset. The cast to uint8_t stops a
// byte above 0x7F from being sign-extended over the higher bits.
int32_t GetInt32(std::string_view bytes, size_t at) {
  uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= uint32_t(uint8_t(bytes[at + i])) << (8 * i);
  return static_cast<int32_t>(u);
}

// Quotes need no escaping because the result is placed only between tags, not in attributes.
void AppendEscaped(std::string& out, std::string_view text) {
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '\r':
        out += "&#xD;";
        break;  // a raw CR would read back as a line feed
      default:
        out += c;
    }
  }
}

std::string_view Trim(std::string_view s) {
  constexpr std::string_view WS = " \t\r\n";
  size_t a = s.find_first_not_of(WS);
  if (a == std::string_view::npos) return {};
  return s.substr(a, s.find_last_not_of(WS) - a + 1);
}

// Cuts the excerpt at 24 bytes so that a damaged file cannot flood the reason text.
std::string Quoted(std::string_view s) { return "\"" + std::string(s.substr(0, 24)) + "\""; }
}  // namespace

std::string ProgressFile::ToXml(const PlayerArtworkData& record) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n";
  xml += ROOT_START_TAG;
  xml += record.isCompleted ? "\n  <isCompleted>true</isCompleted>" : "\n  <isCompleted>false</isCompleted>";
  // An empty list is written as one self-closing element; FromXml finds no children in it and
  // gives back an empty list.
  if (record.coloredShapes.empty()) {
    xml += "\n  <coloredShapes />";
  } else {
    xml += "\n  <coloredShapes>";
    for (int32_t id : record.coloredShapes) xml += "\n    <int>" + std::to_string(id) + "</int>";
    xml += "\n  </coloredShapes>";
  }
  if (record.freestyleColor.empty()) {
    xml += "\n  <freestyleColor />";
  } else {
    xml += "\n  <freestyleColor>";
    for (const std::string& color : record.freestyleColor) {
      xml += "\n    <string>";
      AppendEscaped(xml, color);
      xml += "</string>";
    }
    xml += "\n  </freestyleColor>";
  }
  xml += "\n</PlayerArtworkData>";
  return xml;
}

std::string ProgressFile::Encode(const PlayerArtworkData& record) {
  const std::string text = ToXml(record);
  std::string out;
  // 28 is the most the stream can add to the text: 17 header bytes, 5 for type and id, up to 5 for
  // the length, and 1 for the end.
  out.reserve(text.size() + 28);
  out += static_cast<char>(SERIALIZED_STREAM_HEADER);
  PutInt32(out, 1);   // root id
  PutInt32(out, -1);  // header id: no headers
  PutInt32(out, 1);   // major version
  PutInt32(out, 0);   // minor version
  out += static_cast<char>(BINARY_OBJECT_STRING);
  // Has to equal the root id written above, since Decode refuses a string whose id differs from
  // it.
  PutInt32(out, 1);  // object id of the root string
  // The length goes out seven bits at a time, lowest first, with the high bit set on each byte
  // that has a successor. A length of 300 becomes AC 02: 300 & 7F is 2C, plus 80, then 300 >> 7 is
  // 2.
  for (auto n = static_cast<uint32_t>(text.size());; n >>= 7) {
    if (n < 0x80) {
      out += static_cast<char>(n);
      break;
    }
    out += static_cast<char>((n & 0x7F) | 0x80);
  }
  out += text;
  out += static_cast<char>(MESSAGE_END);
  return out;
}

bool ProgressFile::CanEncode(const PlayerArtworkData& record, std::string& reason) {
  for (const std::string& color : record.freestyleColor) {
    // Read as unsigned, so that the bytes of multi-byte UTF-8 characters do not turn negative and
    // count as control characters.
    for (unsigned char c : color) {
      if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') {
        reason = "freestyle colour " + Quoted(color) + " holds a control character";
        return false;
      }
    }
  }
  // The same limit is applied by Decode, so a record that passes here is not refused for its
  // length later. The size is that of the escaped text, which is why the XML is built just to
  // measure it.
  if (ToXml(record).size() > MAX_TEXT_LENGTH) {
    reason = "the record's text is longer than 16 MiB";
    return false;
  }
  return true;
}

// Each failing return uses the comma operator: it sets the reason, then yields the empty optional.
// The checks run in file order, because later offsets are only valid once the earlier parts are
// known to be present.
std::optional<PlayerArtworkData> ProgressFile::Decode(std::string_view bytes, std::string& reason) {
  auto byteAt = [&](size_t at) { return static_cast<uint8_t>(bytes[at]); };
  if (bytes.empty()) return reason = "the file is empty", std::nullopt;
  if (byteAt(0) != SERIALIZED_STREAM_HEADER) return reason = "not a record stream", std::nullopt;
  // Covers every fixed offset read below: the 17 header bytes, the record type at 17 and the
  // string id at 18 to 21.
  if (bytes.size() < HEADER_SIZE + 5) return reason = "cut short in the stream header", std::nullopt;
  const int32_t rootId = GetInt32(bytes, 1);
  if (GetInt32(bytes, 9) != 1 || GetInt32(bytes, 13) != 0)
    return reason = "unsupported record stream version", std::nullopt;
  if (byteAt(HEADER_SIZE) != BINARY_OBJECT_STRING) return reason = "the root record is not a string", std::nullopt;
  if (GetInt32(bytes, HEADER_SIZE + 1) != rootId) return reason = "the string is not the root object", std::nullopt;

  size_t at = HEADER_SIZE + 5;
  uint64_t length = 0;
  for (int shift = 0;; shift += 7) {
    if (at >= bytes.size()) return reason = "cut short in the text length", std::nullopt;
    const uint8_t b = byteAt(at++);
    // A fifth byte can add only bits 28 to 30, so its largest value is 7. This also refuses a
    // continuation bit there, which ends the loop after five bytes at most.
    if (shift == 28 && b > 0x07) return reason = "the text length does not fit in 31 bits", std::nullopt;
    length |= uint64_t(b & 0x7F) << shift;
    if (!(b & 0x80)) break;
  }
  if (length > MAX_TEXT_LENGTH)
    return reason = "text length " + std::to_string(length) + " is above the 16 MiB limit", std::nullopt;
  // The position is at most the size here, so the subtraction cannot wrap.
  if (length > bytes.size() - at) return reason = "cut short in the text", std::nullopt;
  // A view into the caller's bytes, so the text is not copied before parsing.
  const std::string_view text = bytes.substr(at, length);
  at += length;
  if (at >= bytes.size()) return reason = "cut short before the end record", std::nullopt;
  if (byteAt(at) != MESSAGE_END) return reason = "the end record is missing", std::nullopt;
  // Reading stops at the end record, as the stream's own readers do: what follows is ignored.
  return FromXml(text, reason);
}

std::optional<PlayerArtworkData> ProgressFile::FromXml(std::string_view text, std::string& reason) {
  pugi::xml_document doc;
  // Document type declarations are parsed only so that they can be refused: nothing they
  // declare is ever expanded. The declared encoding is ignored; the text is UTF-8.
  const unsigned flags = pugi::parse_default | pugi::parse_declaration | pugi::parse_doctype;
  const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size(), flags, pugi::encoding_utf8);
  if (!parsed) return reason = std::string("the text is not XML (") + parsed.description() + ")", std::nullopt;

  pugi::xml_node root;
  // Goes through all top-level nodes rather than taking the first element, so that a document type
  // or a second root is noticed. The XML declaration is passed over.
  for (pugi::xml_node node : doc.children()) {
    if (node.type() == pugi::node_doctype) return reason = "the text holds a document type declaration", std::nullopt;
    if (node.type() != pugi::node_element) continue;
    if (root) return reason = "the text has more than one root element", std::nullopt;
    root = node;
  }
  if (!root || std::strcmp(root.name(), "PlayerArtworkData") != 0)
    return reason = "the root element is not PlayerArtworkData", std::nullopt;

  PlayerArtworkData record;
  // A missing element leaves the record not completed, but one that is present and empty is
  // refused as not a boolean.
  if (pugi::xml_node node = root.child("isCompleted")) {
    const std::string_view value = Trim(node.child_value());
    if (value == "true" || value == "1") {
      record.isCompleted = true;
    } else if (value != "false" && value != "0") {
      return reason = "isCompleted is " + Quoted(value) + ", not a boolean", std::nullopt;
    }
  }
  // Without a coloredShapes element the loop runs over nothing and the list stays empty. Children
  // with other names are skipped.
  for (pugi::xml_node entry : root.child("coloredShapes").children("int")) {
    const std::string_view value = Trim(entry.child_value());
    // A leading plus sign is part of an XML integer; from_chars takes only the minus.
    const std::string_view digits = value.size() > 1 && value[0] == '+' && value[1] != '-' ? value.substr(1) : value;
    int32_t id = 0;
    // The number must use up the whole text and fit in 32 bits: "+5" gives 5, while "12x", "+-5"
    // and 2147483648 are refused.
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
      return reason = "shape id " + Quoted(value) + " is not a 32-bit integer", std::nullopt;
    record.coloredShapes.push_back(id);
  }
  // Colours are taken as they stand: neither their hex form nor a match with the number of shape
  // ids is checked.
  for (pugi::xml_node entry : root.child("freestyleColor").children("string"))
    record.freestyleColor.emplace_back(entry.child_value());
  return record;
}

std::optional<std::string> ProgressFile::ReadBytes(const std::filesystem::path& path, std::string& reason,
                                                   bool& tooLarge) {
  // Cleared first, so that the caller can tell an oversized file from every other failure,
  // whatever the flag held before.
  tooLarge = false;
  // Non-blocking, so that a FIFO in place of the file cannot stall the reader.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return reason = std::string("it cannot be opened: ") + std::strerror(errno), std::nullopt;
  // Closes the descriptor on each of the returns that follow.
  struct FdCloser {
    int fd;
    ~FdCloser() { ::close(fd); }
  } closer{fd};
  struct stat info {};
  // Examines the open descriptor instead of the path, so the type and size belong to the very file
  // that is read.
  if (::fstat(fd, &info) != 0)
    return reason = std::string("it cannot be examined: ") + std::strerror(errno), std::nullopt;
  if (S_ISDIR(info.st_mode)) return reason = "it is a folder, not a file", std::nullopt;
  if (!S_ISREG(info.st_mode)) return reason = "it is not a regular file (a device, FIFO or socket)", std::nullopt;
  const auto size = static_cast<uint64_t>(info.st_size);
  if (size > MAX_FILE_SIZE) {
    tooLarge = true;
    return reason = "the file is " + std::to_string(size) + " bytes, too large for a progress file", std::nullopt;
  }
  std::string bytes(static_cast<size_t>(size), '\0');
  size_t done = 0;
  // A read may deliver less than asked or be interrupted by a signal, so it repeats until the
  // buffer is full or the file ends.
  while (done < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return reason = std::string("reading it failed: ") + std::strerror(errno), std::nullopt;
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  // A file that shrank while being read holds what was read; Decode judges it.
  bytes.resize(done);
  return bytes;
}
