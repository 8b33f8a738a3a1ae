#pragma once
// The settings panel: music, sound effects, notifications, the privacy policy, sharing the
// game, rating it, writing to support, and the credits.
#include <string>

#include "platform/core/Core.h"
#include "platform/widgets/Widgets.h"

/// On the settings panel; each operation is bound to a control of the panel. The four
/// outward actions (share, rate, contact, suggestion) do nothing without network
/// reachability.
class SettingsScreens : public platform::Component {
 public:
  /// Stored setting that only drives the notification button's label.
  static constexpr const char* NOTIFICATION_KEY = "Notification";

  SettingsScreens() = default;
  /// A copy subscribes to its own toggles when it starts.
  SettingsScreens(const SettingsScreens& o)
      : Component(o),
        textNotification(o.textNotification),
        policy(o.policy),
        credits(o.credits),
        music(o.music),
        effects(o.effects),
        musicOff(o.musicOff),
        effectsOff(o.effectsOff) {}

  platform::Ref<platform::UIText> textNotification;
  /// The privacy policy panel and the credits panel, hidden until opened.
  platform::Ref<platform::GameObject> policy;
  platform::Ref<platform::GameObject> credits;
  platform::Ref<platform::Toggle> music;
  platform::Ref<platform::Toggle> effects;
  /// Marks shown while music / sound effects are off.
  platform::Ref<platform::GameObject> musicOff;
  platform::Ref<platform::GameObject> effectsOff;

  void OnMusic(bool value);
  void OnEffects(bool value);
  /// The label for the stored state, with its leading space.
  void LoadNotification();
  /// Flips the stored state and the label (no leading space).
  void DisableNotification();
  void OpenPolicy();
  void OpenCredits();
  /// The store page address to the share sheet.
  void ShareApp();
  /// Remembers that the player rated, then opens the store page.
  void RateUs();
  /// An e-mail to support: subject "Support", body "App version -" and the version.
  void ContactUs();
  /// An e-mail to support: subject "Suggestion", empty body.
  void Suggestion();
  /// `url` made safe for a URL: letters, digits, "-" and "." stay; every other byte is
  /// "%" and two hexadecimal digits, a space "%20" (mail programs do not read "+" as one).
  static std::string MyEscapeURL(const std::string& url);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OpenMail(const std::string& subject, const std::string& body);
  platform::EventToken musicToken{}, effectsToken{};
  bool subscribed = false;
};
