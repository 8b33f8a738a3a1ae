/*
 * Gathers what an input source reports and serves it as the state of one frame. NewFrame first
 * ages the touches and clears the one-frame events, then replays held-back releases, polls the
 * source through the sink interface, and last derives the primary pointer from the first touch.
 * The static Input functions read or change that same per-engine state, so their answers hold
 * until the next NewFrame or sink report.
 */
#include "platform/input/InputState.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace platform {

namespace {

struct State final : InputSink {
  std::vector<Touch> touches;
  // Runs parallel to touches: index i belongs to the same finger in both, so they must grow and
  // shrink together.
  std::vector<Vec2> startOfFrame;                 // positions at the frame start, for deltas
  std::vector<std::pair<int, Vec2>> deferredUps;  // releases of fingers that began this frame
  Vec2 hover{0, 0};
  bool pointerWasDown = false, pointerDown = false;
  Vec2 pointerPosition{0, 0};
  std::vector<std::string> keys;
  std::string typed;
  bool textInput = false;
  std::vector<std::string> screenshots;
  std::vector<std::string> dropped;
  bool quit = false;
  std::shared_ptr<InputSource> source;
  std::function<bool(int)> overUi;
  unsigned attachGeneration = 0;

  // The pointer leads into the vector, so adding or erasing a touch can invalidate it.
  Touch* Find(int id) {
    for (Touch& t : touches)
      if (t.fingerId == id) return &t;
    return nullptr;
  }
  void FingerDown(int id, Vec2 p) override {
    // A second press of a listed finger counts as a move, which keeps ids unique in the list.
    if (Touch* t = Find(id)) {
      FingerMove(id, p);
      (void)t;
      return;
    }
    touches.push_back({id, p, {0, 0}, TouchPhase::Began});
    startOfFrame.push_back(p);
  }
  void FingerMove(int id, Vec2 p) override {
    Touch* t = Find(id);
    if (!t || t->phase == TouchPhase::Ended) return;
    size_t i = static_cast<size_t>(t - touches.data());
    t->position = p;
    // Measured from the frame start, not from the last report: x going 10, 14, 17 within one frame
    // gives 7.
    t->deltaPosition = p - startOfFrame[i];
    // Began must survive moves in the same frame, or the press would go unnoticed by
    // GetMouseButtonDown and by the deferral in FingerUp.
    if (t->phase != TouchPhase::Began && t->deltaPosition != Vec2(0, 0)) t->phase = TouchPhase::Moved;
  }
  void FingerUp(int id, Vec2 p) override {
    Touch* t = Find(id);
    if (!t) return;
    if (t->phase == TouchPhase::Began) {
      // A finger that comes down and up within one frame is still seen down for a frame.
      FingerMove(id, p);
      deferredUps.emplace_back(id, p);
      return;
    }
    // The final position has to go in first, because FingerMove ignores a touch that has ended.
    FingerMove(id, p);
    t->phase = TouchPhase::Ended;
  }
  void PointerMove(Vec2 p) override { hover = p; }
  void KeyDown(const std::string& name) override { keys.push_back(name); }
  void TextInput(const std::string& utf8) override { typed += utf8; }
  void QuitRequested() override { quit = true; }
  void ScreenshotRequested(const std::string& path) override { screenshots.push_back(path); }
  void FileDropped(const std::string& path) override { dropped.push_back(path); }

  void NewFrame(float frameSeconds) {
    // An ended touch was visible for one frame and goes now; the index advances only when nothing
    // was erased, since the next touch slides into the gap.
    for (size_t i = 0; i < touches.size();) {
      if (touches[i].phase == TouchPhase::Ended) {
        touches.erase(touches.begin() + static_cast<ptrdiff_t>(i));
        startOfFrame.erase(startOfFrame.begin() + static_cast<ptrdiff_t>(i));
      } else {
        touches[i].phase = TouchPhase::Stationary;
        touches[i].deltaPosition = {0, 0};
        startOfFrame[i] = touches[i].position;
        ++i;
      }
    }
    keys.clear();
    typed.clear();
    screenshots.clear();
    dropped.clear();
    quit = false;
    auto ups = std::move(deferredUps);
    deferredUps.clear();
    // The loop above has turned Began into Stationary, so these releases now take effect instead
    // of being deferred again. A tap within one frame thus reads Began, then Ended in the next.
    for (auto& [id, p] : ups) FingerUp(id, p);
    // Polling comes after the clearing, so that this frame's keys, text and files are kept for its
    // readers.
    if (source) source->Poll(frameSeconds, *this);
    pointerWasDown = pointerDown;
    // The earliest finger still listed is the primary pointer; once it is erased, the next one
    // takes index 0.
    pointerDown = !touches.empty() && touches[0].phase != TouchPhase::Ended;
    if (!touches.empty()) {
      pointerPosition = touches[0].position;
      // Keeps the pointer where the last finger left it until a hover is reported.
      hover = pointerPosition;
    } else {
      pointerPosition = hover;
    }
  }
};

State& S() { return EngineState<State>(); }

}  // namespace

void Input::Attach(Engine& engine, std::shared_ptr<InputSource> source) {
  State& s = engine.State<State>();
  s.source = std::move(source);
  // Only the latest attachment reads input, so attaching twice never reads twice.
  unsigned generation = ++s.attachGeneration;
  engine.AddPhaseHandler(FramePhase::Input, [generation] {
    if (generation == S().attachGeneration) NewFrame(Time::UnscaledDeltaTime());
  });
}

void Input::SetSource(std::shared_ptr<InputSource> source) { S().source = std::move(source); }
InputSource* Input::Source() { return S().source.get(); }
void Input::NewFrame(float frameSeconds) { S().NewFrame(frameSeconds); }
int Input::TouchCount() { return static_cast<int>(S().touches.size()); }
Touch Input::GetTouch(int index) {
  const auto& t = S().touches;
  if (index < 0 || index >= static_cast<int>(t.size())) return {};
  return t[static_cast<size_t>(index)];
}
const std::vector<Touch>& Input::Touches() { return S().touches; }

// Only the primary button exists: the mouse's other buttons are not fingers.
bool Input::GetMouseButtonDown(int b) {
  return b == 0 && S().pointerDown && !S().touches.empty() && S().touches[0].phase == TouchPhase::Began;
}
bool Input::GetMouseButton(int b) { return b == 0 && S().pointerDown; }
bool Input::GetMouseButtonUp(int b) {
  const State& s = S();
  // pointerDown is already false in the release frame, so the ended touch itself, still listed
  // until the next NewFrame, is the evidence.
  return b == 0 && !s.touches.empty() && s.touches[0].phase == TouchPhase::Ended;
}
Vec2 Input::MousePosition() { return S().pointerPosition; }

bool Input::BackPressed() { return GetKeyDown("escape") || GetKeyDown("back"); }
bool Input::GetKeyDown(const std::string& name) {
  const auto& k = S().keys;
  return std::find(k.begin(), k.end(), name) != k.end();
}

bool Input::IsPointerOverUI(int fingerId) { return S().overUi ? S().overUi(fingerId) : false; }
void Input::SetPointerOverUI(std::function<bool(int)> query) { S().overUi = std::move(query); }
bool Input::QuitRequested() { return S().quit; }
const std::vector<std::string>& Input::ScreenshotRequests() { return S().screenshots; }

const std::vector<std::string>& Input::FilesDropped() { return S().dropped; }
const std::string& Input::TextTyped() { return S().typed; }
void Input::SetTextInput(bool on) {
  State& s = S();
  // The source hears only of changes; without one the flag is still recorded.
  if (s.textInput == on) return;
  s.textInput = on;
  if (s.source) s.source->SetTextInput(on);
}
bool Input::TextInputOn() { return S().textInput; }

InputSink& Input::Sink() { return S(); }

}  // namespace platform
