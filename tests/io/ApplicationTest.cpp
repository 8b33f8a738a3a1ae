/*
 * Checks state that Application keeps for the whole process: URL requests are recorded and offered
 * to a replaceable opener, and facts about the app are returned as they were set.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/io/Application.h"

using platform::Application;

TEST(Application, UrlRequestsAreRecordedAndPassedToTheOpener) {
  platform::LogCapture log(false);
  Application::ClearOpenedUrls();
  EXPECT_TRUE(Application::OpenURL("mailto:support@huefill.org"));
  std::vector<std::string> seen;
  // The opener's false becomes the result of OpenURL, yet the request is still recorded; with no
  // opener set, the call above returned true.
  Application::SetUrlOpener([&](std::string_view url) {
    seen.emplace_back(url);
    return false;
  });
  EXPECT_FALSE(Application::OpenURL("https://example.org/store"));
  Application::SetUrlOpener(nullptr);
  EXPECT_EQ(seen, std::vector<std::string>{"https://example.org/store"});
  EXPECT_EQ(Application::OpenedUrls(),
            (std::vector<std::string>{"mailto:support@huefill.org", "https://example.org/store"}));
  Application::ClearOpenedUrls();
}

TEST(Application, FactsAreWhatTheAppSet) {
  Application::SetVersion("1.2.3");
  Application::SetIdentifier("org.huefill.game");
  EXPECT_EQ(Application::Version(), "1.2.3");
  EXPECT_EQ(Application::Identifier(), "org.huefill.game");
  EXPECT_TRUE(Application::InternetReachable());
  Application::SetInternetReachable(false);
  EXPECT_FALSE(Application::InternetReachable());
  // Puts back the value found at the start, for tests that run later.
  Application::SetInternetReachable(true);
}
