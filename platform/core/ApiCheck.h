#pragma once
// Checks at the edges of the engine's API: a caller's programming error, caught where it enters.
#include <string_view>

namespace platform {

/// Returns `ok`. When it is false the caller made a programming error (a stale or unknown id,
/// a call that needs a running engine): debug builds stop at an assert; release builds log
/// an error line naming `what` and the call site, and the caller takes its safe path (an
/// empty result, the call ignored), so nothing crashes and no state changes.
/// The call site comes from the compiler's builtins rather than std::source_location, which
/// the Debian clang (the fuzz and clang-tidy toolchain) lacks with this standard library.
bool ApiCheck(bool ok, std::string_view what, const char* file = __builtin_FILE(), int line = __builtin_LINE());

}  // namespace platform
