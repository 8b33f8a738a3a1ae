/*
 * Records each shared text, then passes it to one replaceable handler; both live in file-level
 * state without a lock.
 */
#include "platform/services/ShareSheet.h"

#include <SDL.h>

#include "platform/core/Log.h"

namespace platform {

namespace {
ShareSheet::Handler handler;
std::vector<std::string> shared;
}  // namespace

bool ShareSheet::ShareText(std::string_view text) {
  shared.emplace_back(text);
  // With no handler set, recording alone counts as success.
  return handler ? handler(text) : true;
}

void ShareSheet::SetHandler(Handler h) { handler = std::move(h); }

bool ShareSheet::ShareTextWithDesktop(std::string_view text) {
  // The copy supplies the terminating null, which a string_view does not promise.
  if (SDL_SetClipboardText(std::string(text).c_str()) != 0) {
    Log::Warning(std::string("ShareSheet: could not put the text on the clipboard (") + SDL_GetError() + ")");
    return false;
  }
  Log::Info("ShareSheet: the text is on the clipboard");
  return true;
}

std::vector<std::string> ShareSheet::SharedTexts() { return shared; }

void ShareSheet::ClearSharedTexts() { shared.clear(); }

}  // namespace platform
