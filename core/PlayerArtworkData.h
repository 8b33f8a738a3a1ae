#pragma once
// The progress of one artwork in one mode, as stored in its progress file.
#include <cstdint>
#include <string>
#include <vector>

/// A new record is not completed and has two empty lists. Owned by whoever read or made it.
struct PlayerArtworkData {
  /// The artwork is finished in this mode.
  bool isCompleted = false;
  /// Region ids. Basic mode: each filled region once, in fill order. Freestyle mode: parallel
  /// to freestyleColor; a region listed more than once takes the colour of its last entry.
  std::vector<int32_t> coloredShapes;
  /// Freestyle colours as six upper-case hex digits (SVGUtils::ColorToHex); empty in basic mode.
  std::vector<std::string> freestyleColor;

  friend bool operator==(const PlayerArtworkData&, const PlayerArtworkData&) = default;
};
