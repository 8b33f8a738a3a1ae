#pragma once
// A bound on the thumbnails kept decoded in memory: the records whose picture was used
// least recently give theirs up, to be read again from their file when asked for.
#include <cstddef>
#include <list>
#include <unordered_map>

#include "core/HDWallpaper.h"

class ThumbnailCache {
 public:
  /// 128 pictures of 300 x 300 are about 46 MB.
  static constexpr size_t DEFAULT_CAPACITY = 128;
  explicit ThumbnailCache(size_t maxPictures = DEFAULT_CAPACITY) : capacity(maxPictures) {}

  /// The record's wallpaper_image has just been used. `reloadable`: the same picture is in
  /// its thumbnail file, so it may be dropped; a picture that is not (its write failed) is
  /// never dropped. Past the capacity the least recently used reloadable pictures go.
  void Touch(HDWallpaper* record, bool reloadable);
  /// Forgets the record (its picture stays where it is).
  void Forget(HDWallpaper* record);
  size_t Size() const { return order.size(); }

 private:
  struct Entry {
    HDWallpaper* record;
    bool reloadable;
  };
  size_t capacity;
  std::list<Entry> order;  // most recent first
  std::unordered_map<HDWallpaper*, std::list<Entry>::iterator> where;
};
