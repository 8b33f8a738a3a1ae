/*
 * Answers the rating panel's two buttons: the panel closes either way, and a yes given offline
 * stores nothing, so RATE_APP keeps its value.
 */
#include "screens/RateUI.h"

#include "platform/io/Application.h"
#include "platform/io/Settings.h"
#include "screens/RatePrompt.h"
#include "screens/StoreUrl.h"

void RateUI::Yes() {
  GetGameObject().SetActive(false);
  if (!platform::Application::InternetReachable()) return;
  platform::Settings::Shared().SetInt(RatePrompt::RATE_APP, 1);
  if (!platform::Application::OpenURL(StoreUrl())) platform::Log::Warning("could not open the store page");
}

void RateUI::No() { GetGameObject().SetActive(false); }
