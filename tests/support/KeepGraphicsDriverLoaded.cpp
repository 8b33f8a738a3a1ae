// Leak checking under AddressSanitizer: Mesa unloads its driver when the last GL context
// goes, and leaks reported from an unloaded library cannot be matched by the suppressions
// in tests/lsan.supp. Loading the driver once more with RTLD_NODELETE keeps it mapped, so
// its own leaks are recognised and suppressed while ours still fail the test.
#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>

#include <string>

namespace {
struct KeepGraphicsDriverLoaded {
  KeepGraphicsDriverLoaded() {
    void* egl = dlopen("libEGL_mesa.so.0", RTLD_NOW | RTLD_NODELETE | RTLD_LOCAL);
    if (!egl) return;
    // The DRI drivers live in "dri/" beside the vendor library.
    link_map* map = nullptr;
    if (dlinfo(egl, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_name) return;
    std::string dir = map->l_name;
    dir = dir.substr(0, dir.rfind('/') + 1) + "dri/";
    for (const char* file : {"swrast_dri.so", "kms_swrast_dri.so"})
      dlopen((dir + file).c_str(), RTLD_NOW | RTLD_NODELETE | RTLD_LOCAL);
  }
} keepGraphicsDriverLoaded;
}  // namespace
#endif
