/*
 * Reports a tap on empty canvas to SVGManager, once for each touch that is off the UI.
 */
#include "engine/BackgroundCollider.h"

#include "engine/SVGManager.h"
#include "platform/input/Input.h"

using namespace platform;

void BackgroundCollider::OnPointerUpAsButton() {
  for (const Touch& touch : Input::Touches())
    if (!Input::IsPointerOverUI(touch.fingerId)) SVGManager::Instance()->OnTapContextUsed("That area is empty.");
}
