#pragma once
// The layouts of the colouring scene's screen and of its freestyle controls.

/// Registers "Prefabs/UI/Screens/ColoringScreen" (top bar with back, description, hint,
/// share and snap-to-centre buttons; palette bar with a scrolling strip and the palette
/// button template "PaletteButtonTemplate"; message box; description panel; hint panel
/// "Shop"; congratulation text; loading overlay "Overlay" and the closing curtain) and
/// "Prefabs/UI/Screens/FreestyleColoringUI" (undo, redo and done buttons, and the swatch
/// strip "Colors" with its swatch template). Calling it again replaces them.
void RegisterColoringScreenTemplates();
