/*
 * Translates SDL events into finger, pointer, key, text, file and quit calls on an InputSink. Poll
 * refreshes the screen size that positions are converted with, drains the event queue through
 * Handle, then ends a wheel pinch that has been idle long enough. Real fingers, the left button
 * and the wheel share the sink under separate finger ids: a touch ends a mouse press, a mouse
 * press ends a pinch, and the wheel is ignored during a touch or a press.
 */
#include "platform/input/SdlInputSource.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace platform {

SdlInputSource::SdlInputSource(SDL_Window* w) : window(w) {
  // Touches are handled as fingers; SDL's mouse copies of them would count twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // The other direction: without this a mouse press could also arrive as a finger event.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  RefreshSize();
  // Typed text arrives only while a text field has the keyboard.
  SDL_StopTextInput();
}

void SdlInputSource::SetTextInput(bool on) {
  if (on) SDL_StartTextInput();
  else SDL_StopTextInput();
}

void SdlInputSource::SetScreenSize(int w, int h, float pixelsPerPoint) {
  // Without a window RefreshSize returns at once, so Poll does not overwrite the size given here.
  window = nullptr;
  width = std::max(1, w);
  height = std::max(1, h);
  scale = pixelsPerPoint;
}

void SdlInputSource::RefreshSize() {
  if (!window) return;
  int pw = 0, ph = 0, ww = 0, wh = 0;
  SDL_GL_GetDrawableSize(window, &pw, &ph);
  SDL_GetWindowSize(window, &ww, &wh);
  // With no usable drawable size, points count as pixels and the scale becomes 1.
  if (pw <= 0 || ph <= 0) {
    pw = ww;
    ph = wh;
  }
  width = std::max(1, pw);
  height = std::max(1, ph);
  // 1600 drawable pixels across 800 window points give a scale of 2.
  scale = ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.0f;
}

Vec2 SdlInputSource::FromPoints(int x, int y) const {
  // With scale 2 and height 1200, the point (50, 100) becomes the pixel (100, 1000).
  return {static_cast<float>(x) * scale, static_cast<float>(height) - static_cast<float>(y) * scale};
}

void SdlInputSource::Poll(float frameSeconds, InputSink& sink) {
  RefreshSize();
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(event, sink);
  if (pinching) {
    // Wheel events of this frame have already reset the idle time, so a pinch lives on while steps
    // keep coming.
    pinchIdle += frameSeconds;
    if (pinchIdle >= PINCH_IDLE) {
      pinching = false;
      sink.FingerUp(PINCH_FINGER_A, pinchCentre - Vec2(pinchHalf, 0));
      sink.FingerUp(PINCH_FINGER_B, pinchCentre + Vec2(pinchHalf, 0));
    }
  }
}

// Keeps a two-finger pinch going around the place where the pointer was at the first step. One
// step up moves each finger out by 12 pixels, from 100 to 112, so their distance grows by
// PINCH_STEP.
void SdlInputSource::Wheel(float steps, InputSink& sink) {
  if (steps == 0 || mouseDown || !fingerIds.empty()) return;
  if (!pinching) {
    pinching = true;
    pinchCentre = mouse;
    pinchHalf = PINCH_RADIUS;
    sink.FingerDown(PINCH_FINGER_A, pinchCentre - Vec2(pinchHalf, 0));
    sink.FingerDown(PINCH_FINGER_B, pinchCentre + Vec2(pinchHalf, 0));
  }
  pinchIdle = 0;
  // Wheel up spreads the fingers (zoom in); the fingers never cross.
  pinchHalf = std::max(4.0f, pinchHalf + steps * PINCH_STEP * 0.5f);
  sink.FingerMove(PINCH_FINGER_A, pinchCentre - Vec2(pinchHalf, 0));
  sink.FingerMove(PINCH_FINGER_B, pinchCentre + Vec2(pinchHalf, 0));
}

void SdlInputSource::Handle(const SDL_Event& e, InputSink& sink) {
  switch (e.type) {
    case SDL_QUIT:
      sink.QuitRequested();
      break;
    case SDL_FINGERDOWN: {
      if (mouseDown) {  // a real finger takes over from the mouse
        mouseDown = false;
        sink.FingerUp(MOUSE_FINGER, mouse);
      }
      int id = nextFingerId++;
      // Ids run from 1 to 999 and start over, so they never meet MOUSE_FINGER or the pinch
      // fingers.
      if (nextFingerId >= PINCH_FINGER_A) nextFingerId = 1;
      fingerIds[e.tfinger.fingerId] = id;
      // SDL gives touch positions as fractions from the top-left: y 0.25 on a height of 800
      // becomes 600 from the bottom.
      sink.FingerDown(id, {e.tfinger.x * width, (1.0f - e.tfinger.y) * height});
      break;
    }
    case SDL_FINGERMOTION: {
      auto it = fingerIds.find(e.tfinger.fingerId);
      if (it != fingerIds.end()) sink.FingerMove(it->second, {e.tfinger.x * width, (1.0f - e.tfinger.y) * height});
      break;
    }
    case SDL_FINGERUP: {
      auto it = fingerIds.find(e.tfinger.fingerId);
      if (it == fingerIds.end()) break;
      sink.FingerUp(it->second, {e.tfinger.x * width, (1.0f - e.tfinger.y) * height});
      fingerIds.erase(it);
      break;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      mouse = FromPoints(e.motion.x, e.motion.y);
      if (mouseDown) sink.FingerMove(MOUSE_FINGER, mouse);
      else sink.PointerMove(mouse);
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      mouse = FromPoints(e.button.x, e.button.y);
      // The pointer position is kept even when the press is ignored.
      if (!fingerIds.empty() || mouseDown) break;
      if (pinching) {
        pinching = false;
        sink.FingerUp(PINCH_FINGER_A, pinchCentre - Vec2(pinchHalf, 0));
        sink.FingerUp(PINCH_FINGER_B, pinchCentre + Vec2(pinchHalf, 0));
      }
      mouseDown = true;
      sink.FingerDown(MOUSE_FINGER, mouse);
      break;
    case SDL_MOUSEBUTTONUP:
      // After a touch has taken over, the button's release finds mouseDown false; its FingerUp was
      // already sent then.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown) break;
      mouse = FromPoints(e.button.x, e.button.y);
      mouseDown = false;
      sink.FingerUp(MOUSE_FINGER, mouse);
      break;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      float steps = e.wheel.preciseY != 0 ? e.wheel.preciseY : static_cast<float>(e.wheel.y);
      // SDL reports opposite signs for a flipped wheel; negating makes a positive step mean the
      // same for both.
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
      Wheel(steps, sink);
      break;
    }
    case SDL_KEYDOWN: {
      // A held key counts once, not for each automatic repeat.
      if (e.key.repeat) break;
      SDL_Keycode k = e.key.keysym.sym;
      if (k == SDLK_ESCAPE || k == SDLK_AC_BACK) {
        sink.KeyDown("escape");
        break;
      }
      std::string name = SDL_GetKeyName(k);
      std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
      if (name.empty()) break;
      Uint16 mod = e.key.keysym.mod;
      // Shift goes on before ctrl, which yields "ctrl+shift+z" and not the reverse. The GUI key
      // (Command on a Mac) counts as ctrl.
      if (mod & KMOD_SHIFT) name = "shift+" + name;
      if (mod & (KMOD_CTRL | KMOD_GUI)) name = "ctrl+" + name;
      sink.KeyDown(name);
      break;
    }
    case SDL_TEXTINPUT:
      sink.TextInput(e.text.text);
      break;
    case SDL_DROPFILE:
      if (e.drop.file) {
        sink.FileDropped(e.drop.file);
        SDL_free(e.drop.file);  // the event's copy is ours to free
      }
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) RefreshSize();
      break;
    default:
      break;
  }
}

}  // namespace platform
