/*
 * Turns a mangled type name into a bare class name, which FindOrMake gives to the objects it
 * creates.
 */
#include "core/SingletonLookup.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace SingletonDetail {
std::string ShortTypeName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle allocates its result with malloc, so it must be released with free, not delete.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  // If demangling fails, the mangled name is used.
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  size_t colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}
}  // namespace SingletonDetail
