/*
 * Plays a panel's appear and disappear clips and switches the panel off after a delay.
 */
#include "ui/PopUpPanel.h"

#include "platform/anim/Anim.h"

using namespace platform;

void PopUp::Awake() { myAnimation = GetComponent<ClipPlayer>(); }

void PopUp::OnEnable() {
  if (myAnimation) myAnimation->Play(APPEAR_CLIP);
}

void PopUp::Deactivate() {
  if (myAnimation) myAnimation->Play(DISAPPEAR_CLIP);
  // Guards the delayed call against a panel destroyed during the wait.
  Ref<PopUp> self = this;
  Tweener::DelayedCall(
      DEACTIVATE_DELAY,
      [self] {
        if (self) self->Off();
      },
      this);
}

void PopUp::Off() { GetGameObject().SetActive(false); }
