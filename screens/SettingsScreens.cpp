/*
 * Connects the settings panel's controls to the stored settings, MusicManager and the platform's
 * share, browser and mail calls. Start subscribes to the two toggles and then sets them from the
 * saved values, so a toggle that changes passes through OnMusic or OnEffects, which update the off
 * mark and hand the value to MusicManager. The outward actions check reachability first; ContactUs
 * and Suggestion do so through OpenMail.
 */
#include "screens/SettingsScreens.h"

#include "core/BuildSettings.h"
#include "platform/io/Application.h"
#include "platform/io/Settings.h"
#include "platform/services/Services.h"
#include "screens/RatePrompt.h"
#include "screens/StoreUrl.h"
#include "ui/MusicManager.h"

using namespace platform;

void SettingsScreens::Start() {
  Component::Start();
  Ref<SettingsScreens> self(this);
  if (Toggle* toggle = music.Get()) {
    musicToken = toggle->onValueChanged.Add([self](bool value) {
      if (SettingsScreens* panel = self.Get()) panel->OnMusic(value);
    });
  }
  if (Toggle* toggle = effects.Get()) {
    effectsToken = toggle->onValueChanged.Add([self](bool value) {
      if (SettingsScreens* panel = self.Get()) panel->OnEffects(value);
    });
  }
  subscribed = true;
  LoadNotification();
  // Both saved values are read before either toggle is set, because setting a toggle can call
  // MusicManager through the handlers above.
  MusicManager* sound = MusicManager::Instance();
  const bool musicOn = sound->GetSavedMusic(), effectsOn = sound->GetSavedEffects();
  if (Toggle* toggle = music.Get()) toggle->SetIsOn(musicOn);
  if (Toggle* toggle = effects.Get()) toggle->SetIsOn(effectsOn);
  // A toggle already in the stored state raises nothing; its mark still has to match.
  if (GameObject* mark = musicOff.Get()) mark->SetActive(!musicOn);
  if (GameObject* mark = effectsOff.Get()) mark->SetActive(!effectsOn);
}

void SettingsScreens::OnDestroy() {
  // The tokens come from Start; a panel destroyed before it ran has nothing to remove.
  if (subscribed) {
    if (Toggle* toggle = music.Get()) toggle->onValueChanged.Remove(musicToken);
    if (Toggle* toggle = effects.Get()) toggle->onValueChanged.Remove(effectsToken);
    subscribed = false;
  }
  Component::OnDestroy();
}

void SettingsScreens::OnMusic(bool value) {
  if (GameObject* mark = musicOff.Get()) mark->SetActive(!value);
  MusicManager::Instance()->SetMusic(value);
}

void SettingsScreens::OnEffects(bool value) {
  if (GameObject* mark = effectsOff.Get()) mark->SetActive(!value);
  MusicManager::Instance()->SetEffects(value);
}

void SettingsScreens::LoadNotification() {
  if (UIText* label = textNotification.Get())
    label->SetText(Settings::Shared().GetInt(NOTIFICATION_KEY, 0) != 0 ? " Activate Notification"
                                                                       : " Disable Notification");
}

// A stored 1 becomes 0 and the label reads "Disable Notification", the wording LoadNotification
// also picks for 0; any other stored value becomes 1 with "Activate Notification".
void SettingsScreens::DisableNotification() {
  Settings& settings = Settings::Shared();
  const bool wasOn = settings.GetInt(NOTIFICATION_KEY, 0) == 1;
  if (UIText* label = textNotification.Get()) label->SetText(wasOn ? "Disable Notification" : "Activate Notification");
  settings.SetInt(NOTIFICATION_KEY, wasOn ? 0 : 1);
}

void SettingsScreens::OpenPolicy() {
  if (GameObject* panel = policy.Get()) panel->SetActive(true);
}

void SettingsScreens::OpenCredits() {
  if (GameObject* panel = credits.Get()) panel->SetActive(true);
}

void SettingsScreens::ShareApp() {
  if (!Application::InternetReachable()) return;
  ShareSheet::ShareText(StoreUrl());
}

void SettingsScreens::RateUs() {
  if (!Application::InternetReachable()) return;
  // Stored before the page is opened, so the flag is set even when OpenURL fails; without
  // reachability it stays as it was.
  Settings::Shared().SetInt(RatePrompt::RATE_APP, 1);
  if (!Application::OpenURL(StoreUrl())) Log::Warning("SettingsScreens: could not open the store page");
}

void SettingsScreens::ContactUs() { OpenMail("Support", "App version -" + Application::Version()); }

void SettingsScreens::Suggestion() { OpenMail("Suggestion", ""); }

void SettingsScreens::OpenMail(const std::string& subject, const std::string& body) {
  if (!Application::InternetReachable()) return;
  // Subject and body are escaped so that a "&", "?" or space in them cannot break up the query;
  // the support address goes in as it is.
  const std::string address = "mailto:" + std::string(BuildSettings::SupportEmail()) +
                              "?subject=" + MyEscapeURL(subject) + "&body=" + MyEscapeURL(body);
  if (!Application::OpenURL(address)) Log::Warning("SettingsScreens: could not open an e-mail");
}

std::string SettingsScreens::MyEscapeURL(const std::string& url) {
  static constexpr char HEX[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(url.size());
  // Bytes are taken as unsigned so that c >> 4 stays within 0 to 15: "é" in UTF-8 is C3 A9 and
  // becomes "%C3%A9".
  for (unsigned char c : url) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '.';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += HEX[c >> 4];
      out += HEX[c & 15];
    }
  }
  return out;
}
