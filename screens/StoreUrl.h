#pragma once
// The address of the game's page in the store.
#include <string>

/// The store's details page of this application: the store address with "?id=" and the
/// application identifier (both build settings).
std::string StoreUrl();
