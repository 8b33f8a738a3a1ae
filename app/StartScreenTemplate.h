#pragma once
// The start screen's layout.

namespace app {

/// Registers "Prefabs/UI/Screens/StartScreen": a picture of paint drops and a start button.
void RegisterStartScreenTemplate();

}  // namespace app
