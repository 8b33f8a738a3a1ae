#pragma once
// Readable class names for objects the holders create on demand.
#include <string>
#include <typeinfo>

namespace SingletonDetail {
/// The demangled name of `type` without namespaces, e.g. "GalleryManager".
std::string ShortTypeName(const std::type_info& type);
}  // namespace SingletonDetail
