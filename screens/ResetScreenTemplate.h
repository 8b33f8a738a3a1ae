#pragma once
// The layout of the artwork actions screen.

/// Registers "Prefabs/UI/Screens/ResetScreen": a title bar with the back button, the
/// artwork's picture on a card, the continue panel (unfinished) or the share panel
/// (finished: share, save the replay), restart and delete, a toast line and the
/// confirmation box with its "Disapear" animation.
void RegisterResetScreenTemplate();
