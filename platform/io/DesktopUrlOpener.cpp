/*
 * Checks an address against a short list of schemes, then starts xdg-open with it as a single
 * argument and leaves a detached thread to wait for the process to end.
 */
#include "platform/io/DesktopUrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <thread>

#include "platform/core/Log.h"

extern char** environ;

namespace platform {

bool OpenUrlWithDesktop(std::string_view url) {
  const bool allowed = url.starts_with("https://") || url.starts_with("http://") || url.starts_with("mailto:");
  // The address becomes a C string below, so a NUL inside would cut it short and xdg-open would
  // get something other than what was checked.
  if (!allowed || url.find('\0') != std::string_view::npos) {
    Log::Warning("OpenUrlWithDesktop: refused an address that is not a web or mail address");
    return false;
  }
  std::string program = "xdg-open";
  std::string address(url);
  char* argv[] = {program.data(), address.data(), nullptr};
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
  if (error != 0) {
    Log::Warning("OpenUrlWithDesktop: could not start xdg-open");
    return false;
  }
  // Reap the handler when it ends without holding up the frame loop.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  return true;
}

}  // namespace platform
