#pragma once
// platform/input — touches, the primary pointer, keys and where they come from.
//
//   Touch, TouchPhase      one finger in one frame (pixels from the bottom-left)
//   Input                  this frame's state: touches, primary pointer, back key, keys,
//                          pointer-over-UI; Attach plugs a source into the frame
//   InputSource, InputSink what a source reports each frame
//   SdlInputSource         SDL events: fingers, mouse as first finger, wheel as a pinch
//   ScriptInputSource      a text script of taps, drags, pinches, waits and screenshots
#include "platform/input/InputSource.h"
#include "platform/input/InputState.h"
#include "platform/input/ScriptInputSource.h"
#include "platform/input/SdlInputSource.h"
#include "platform/input/Touch.h"
