/*
 * Plays the click sound through a handler that Start adds to the button's onClick and OnDestroy
 * removes by its token; listening guards against adding it twice.
 */
#include "ui/SoundButton.h"

#include "platform/widgets/Widgets.h"
#include "ui/MusicManager.h"

using namespace platform;

void SoundButton::Start() {
  Component::Start();
  auto* button = GetComponent<Button>();
  if (!button || listening) return;
  token = button->onClick.Add([] { MusicManager::Instance()->PlayClick(); });
  listening = true;
}

void SoundButton::OnDestroy() {
  if (listening)
    if (auto* button = GetComponent<Button>()) button->onClick.Remove(token);
  listening = false;
  Component::OnDestroy();
}
