#pragma once
// Ids for artworks that come from a file rather than the built-in library.
#include <string>
#include <string_view>

/// Library ids are made of letters, digits, '_' and '-' only, so an id holding this mark never
/// names a library artwork, its progress files or its stored text.
inline constexpr char FILE_ID_MARK = '~';

/// The file's stem (letters, digits, '_' and '-' kept, the rest '_', at most 64 of them) and
/// a short hash of its contents after FILE_ID_MARK: the same contents keep the same id, and so
/// their progress, on every open, and the id stays a safe file name with room for suffixes.
std::string FileArtworkId(std::string_view stem, std::string_view contents);
