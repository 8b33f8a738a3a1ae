// huefill-tool progress show/write: look into or repair a progress file through JSON.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <limits>
#include <string>

#include "core/ProgressFile.h"
#include "platform/io/IO.h"
#include "tools/ToolCommand.h"

namespace {
using Json = nlohmann::ordered_json;

// Both commands return this value directly, so a wrong argument count ends the tool with exit code
// 2.
int Usage(const char* usage) {
  std::fprintf(stderr, "usage: huefill-tool %s\n", usage);
  return 2;
}

int Show(const std::vector<std::string>& args) {
  if (args.size() != 1) return Usage("progress show FILE");
  std::string reason;
  bool tooLarge = false;
  // `reason` is handed to both the read and the decode, and the decode runs only when there are
  // bytes, so the message below tells which step failed.
  const auto bytes = ProgressFile::ReadBytes(args[0], reason, tooLarge);
  std::optional<PlayerArtworkData> record;
  if (bytes) record = ProgressFile::Decode(*bytes, reason);
  if (!record) {
    std::fprintf(stderr, "huefill-tool: %s is not a readable progress file: %s\n", args[0].c_str(), reason.c_str());
    return 1;
  }
  // These are the member names FromJson accepts, so the printed text can be edited and given to
  // `progress write`. The ordered JSON type prints them in the order listed here.
  Json json = {{"isCompleted", record->isCompleted},
               {"coloredShapes", record->coloredShapes},
               {"freestyleColor", record->freestyleColor}};
  // A colour text that is not UTF-8 is shown with replacement characters rather than refused.
  std::printf("%s\n", json.dump(-1, ' ', false, Json::error_handler_t::replace).c_str());
  return 0;
}

// The parser stores non-negative integers as unsigned and negative ones as signed, so each kind is
// tested in its own type. 18446744073709551615 would turn into -1 if read as int64_t; compared
// unsigned with 2147483647 it is refused. A value written as 3.0 is floating point and is refused
// as well.
bool FitsInt32(const Json& value) {
  if (value.is_number_unsigned()) return value.get<uint64_t>() <= uint64_t(std::numeric_limits<int32_t>::max());
  if (!value.is_number_integer()) return false;
  const auto n = value.get<int64_t>();
  return n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max();
}

// The record described by the JSON text, or nothing with `error` set.
std::optional<PlayerArtworkData> FromJson(const std::string& text, std::string& error) {
  // The `false` turns parse exceptions off; malformed text comes back as a discarded value
  // instead.
  const Json json = Json::parse(text, nullptr, false);
  // The comma operator stores the message first and then yields nullopt as the returned value, a
  // form used for the other refusals too.
  if (json.is_discarded()) return error = "the input is not JSON", std::nullopt;
  if (!json.is_object()) return error = "the input must be a JSON object", std::nullopt;
  PlayerArtworkData record;
  // Members may come in any order, and one that is absent leaves the record's default in place, so
  // `{}` gets through this loop.
  for (const auto& [key, value] : json.items()) {
    if (key == "isCompleted") {
      if (!value.is_boolean()) return error = "\"isCompleted\" must be true or false", std::nullopt;
      record.isCompleted = value.get<bool>();
    } else if (key == "coloredShapes") {
      if (!value.is_array()) return error = "\"coloredShapes\" must be an array of integers", std::nullopt;
      for (const Json& id : value) {
        if (!FitsInt32(id))
          return error = "\"coloredShapes\" entry " + id.dump() + " is not a 32-bit integer", std::nullopt;
        // The narrowing cast loses nothing, because FitsInt32 has already bounded the value.
        record.coloredShapes.push_back(static_cast<int32_t>(id.get<int64_t>()));
      }
    } else if (key == "freestyleColor") {
      if (!value.is_array()) return error = "\"freestyleColor\" must be an array of strings", std::nullopt;
      for (const Json& color : value) {
        if (!color.is_string())
          return error = "\"freestyleColor\" entry " + color.dump() + " is not a string", std::nullopt;
        record.freestyleColor.push_back(color.get<std::string>());
      }
    } else {
      // A misspelt member stops the conversion here; otherwise its data would be missing from the
      // written file without notice.
      return error = "unknown member \"" + key + "\" (expected isCompleted, coloredShapes, freestyleColor)",
             std::nullopt;
    }
  }
  if (!ProgressFile::CanEncode(record, error)) return std::nullopt;
  return record;
}

// Standard input is read to its end and checked in full before the target is touched, so rejected
// JSON leaves an existing file as it was. Bad arguments or bad JSON give 2, a failed file write
// gives 1.
int Write(const std::vector<std::string>& args) {
  if (args.size() != 1) return Usage("progress write FILE < record.json");
  const std::string text{std::istreambuf_iterator<char>(std::cin), {}};
  std::string error;
  const auto record = FromJson(text, error);
  if (!record) {
    std::fprintf(stderr, "huefill-tool: bad progress JSON: %s; nothing was written\n", error.c_str());
    return 2;
  }
  return platform::AtomicFile::Write(args[0], ProgressFile::Encode(*record)) ? 0 : 1;
}

tools::ToolCommandRegistration showCommand("progress show", "progress show FILE    print a progress file as JSON",
                                           Show);
tools::ToolCommandRegistration writeCommand("progress write",
                                            "progress write FILE   write a progress file from JSON on standard input",
                                            Write);
}  // namespace
