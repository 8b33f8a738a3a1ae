#include "screens/StoreUrl.h"

#include "platform/io/Application.h"

std::string StoreUrl() { return std::string(HUEFILL_STORE_URL) + "?id=" + platform::Application::Identifier(); }
