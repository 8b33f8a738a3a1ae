#pragma once
// The undo, redo and done buttons of freestyle painting.
#include "platform/core/Core.h"
#include "platform/widgets/Widgets.h"

/// On the freestyle controls; binds its buttons when it starts. Ctrl+Z undoes, Ctrl+Y and
/// Ctrl+Shift+Z redo.
class FreestyleColoringScreen : public platform::Component {
 public:
  FreestyleColoringScreen() = default;
  FreestyleColoringScreen(const FreestyleColoringScreen&) = default;

  platform::Ref<platform::Button> undo;
  platform::Ref<platform::Button> redo;
  platform::Ref<platform::Button> ready;

  void OnUndo();
  void OnRedo();
  /// Leaves the artwork as the colouring screen's back button does.
  void OnReady();

 protected:
  void Start() override;
  void Update() override;
};
