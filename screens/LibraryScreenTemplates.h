#pragma once
// The layouts of the library scene's screens.

/// Registers "Prefabs/UI/Screens/GalleryScreen" (title bar with the menu and reset-all
/// buttons and the category name, the thumbnail grid with its row "ItemPrefab1", the rating
/// panel), "Prefabs/UI/Screens/DrawerScreen" (the category drawer sliding in from the left,
/// its row "ItemPrefab1") and "checkmark" (the finished mark of a cell). Calling it again
/// replaces them.
void RegisterLibraryScreenTemplates();
