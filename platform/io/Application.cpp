/*
 * Holds process-wide facts about the application and the URLs it asked to open. One mutex guards
 * all of them, and getters return copies, so no caller keeps a reference into the shared state.
 */
#include "platform/io/Application.h"

#include <mutex>

#include "platform/core/Log.h"

namespace platform {
namespace {
std::mutex factsMutex;
std::string version;
std::string identifier;
Application::UrlOpener opener;
std::vector<std::string> openedUrls;
bool internetReachable = true;
}  // namespace

void Application::SetVersion(std::string_view value) {
  std::lock_guard lock(factsMutex);
  version = value;
}

std::string Application::Version() {
  std::lock_guard lock(factsMutex);
  return version;
}

void Application::SetIdentifier(std::string_view value) {
  std::lock_guard lock(factsMutex);
  identifier = value;
}

std::string Application::Identifier() {
  std::lock_guard lock(factsMutex);
  return identifier;
}

bool Application::OpenURL(std::string_view url) {
  // The opener is copied under the lock and called after its release. The mutex is not recursive,
  // so an opener that called back into Application would otherwise lock up.
  UrlOpener open;
  {
    std::lock_guard lock(factsMutex);
    openedUrls.emplace_back(url);
    open = opener;
  }
  Log::Info("Open URL " + std::string(url));
  // Without an opener the recorded request counts as a success.
  return open ? open(url) : true;
}

void Application::SetUrlOpener(UrlOpener value) {
  std::lock_guard lock(factsMutex);
  opener = std::move(value);
}

std::vector<std::string> Application::OpenedUrls() {
  std::lock_guard lock(factsMutex);
  return openedUrls;
}

void Application::ClearOpenedUrls() {
  std::lock_guard lock(factsMutex);
  openedUrls.clear();
}

void Application::SetInternetReachable(bool reachable) {
  std::lock_guard lock(factsMutex);
  internetReachable = reachable;
}

bool Application::InternetReachable() {
  std::lock_guard lock(factsMutex);
  return internetReachable;
}

}  // namespace platform
