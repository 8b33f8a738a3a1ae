/*
 * Keeps a recency list plus a map into it, so that a record is found and moved to the front
 * without a search.
 */
#include "library/ThumbnailCache.h"

#include <iterator>

void ThumbnailCache::Touch(HDWallpaper* record, bool reloadable) {
  if (!record) return;
  if (auto it = where.find(record); it != where.end()) order.erase(it->second);
  order.push_front({record, reloadable});
  where[record] = order.begin();
  size_t kept = order.size();
  // Walks from the oldest entry and stops before the front, so the record just touched stays.
  for (auto it = std::prev(order.end()); kept > capacity && it != order.begin();) {
    auto current = it--;
    if (!current->reloadable) continue;
    current->record->wallpaper_image.reset();
    where.erase(current->record);
    order.erase(current);
    --kept;
  }
}

void ThumbnailCache::Forget(HDWallpaper* record) {
  auto it = where.find(record);
  if (it == where.end()) return;
  order.erase(it->second);
  where.erase(it);
}
