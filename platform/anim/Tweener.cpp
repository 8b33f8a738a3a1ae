/*
 * Runs tweens and delayed calls as entries of one map, held by a component on a hidden object. The
 * Tweener functions fill a TweenData and pass it to Start, which stores it under a fresh id; a
 * TweenHandle carries just that id and looks the entry up again on each call. Once per frame
 * Update drops lost entries, counts off the delay, captures the start value and writes the eased
 * one. When the time is up it erases the entry before calling back, so callbacks may start or
 * cancel tweens while the loop is running.
 */
#include "platform/anim/Tweener.h"

#include <algorithm>
#include <map>
#include <vector>

#include "platform/anim/AnimatedProperty.h"
#include "platform/anim/AnimationClip.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace platform {
namespace {

// A tween drives one animated property, the world position, a value listener, or nothing
// (a delayed call).
enum class Kind { Property, WorldPosition, Value, Call };

struct TweenData {
  Kind kind = Kind::Call;
  AnimatedProperty property = AnimatedProperty::LocalScale;
  Ref<GameObject> target;
  RefBase owner;
  // An empty reference looks the same whether nothing was ever set or the object has died since.
  // These two flags tell the cases apart, so a delayed call without an owner is not taken for a
  // lost one.
  bool hasTarget = false;
  bool hasOwner = false;
  Vec4 from{0}, to{0};
  float duration = 0;
  float delay = 0;
  Ease ease = Ease::Linear;
  bool unscaled = false;
  bool started = false;
  // Counts the delay first and then the motion; Update subtracts the delay when it switches from
  // one to the other.
  double elapsed = 0;
  uint64_t createdFrame = 0;
  std::function<void()> onComplete;
  std::function<void(float)> onUpdate;
};

// Reads the start value from the target as it is now. A Value tween keeps the `from` its caller
// gave.
void Capture(TweenData& t) {
  GameObject* g = t.target.Get();
  if (!g) return;
  if (t.kind == Kind::Property) t.from = ReadProperty(*g, t.property);
  if (t.kind == Kind::WorldPosition) t.from = Vec4{g->GetTransform().Position(), 0};
}

void Apply(TweenData& t, const Vec4& v) {
  if (t.kind == Kind::Value) {
    // The listener may cancel this very tween; call a copy.
    auto fn = t.onUpdate;
    if (fn) fn(v.x);
    return;
  }
  // A delayed call has no target, so it leaves here with nothing written; its work is all in the
  // completion call.
  GameObject* g = t.target.Get();
  if (!g) return;
  if (t.kind == Kind::Property) WriteProperty(*g, t.property, v);
  if (t.kind == Kind::WorldPosition) g->GetTransform().SetPosition(Vec3{v});
}

bool Lost(const TweenData& t) {
  if (t.hasTarget && (!t.target || t.target->IsDestroyRequested())) return true;
  if (t.hasOwner) {
    const Object* o = t.owner.RawGet();
    if (!o || o->IsDestroyRequested()) return true;
  }
  return false;
}

/// Keeps and advances the tweens; lives on a hidden object of the running engine.
class TweenRunner final : public Component {
 public:
  std::map<uint64_t, TweenData> tweens;  // by id, which is also the starting order

 protected:
  void Update() override {
    const uint64_t frame = Time::FrameCount();
    // Listeners and completion calls may add or erase entries, which could break an iterator held
    // across them. The loop therefore walks a copy of the ids and finds each entry afresh.
    std::vector<uint64_t> ids;
    ids.reserve(tweens.size());
    for (const auto& entry : tweens) ids.push_back(entry.first);
    for (uint64_t id : ids) {
      auto it = tweens.find(id);
      if (it == tweens.end()) continue;  // cancelled by an earlier call this frame
      TweenData& t = it->second;
      // Skips a tween started earlier in this same frame, which would otherwise be charged a frame
      // time from before it existed.
      if (t.createdFrame >= frame) continue;
      if (Lost(t)) {
        tweens.erase(it);
        continue;
      }
      t.elapsed += t.unscaled ? Time::UnscaledDeltaTime() : Time::DeltaTime();
      if (!t.started) {
        // The epsilon lets a sum that lands a rounding error short of the delay count as reached.
        if (t.elapsed + TIME_EPSILON < t.delay) continue;
        t.started = true;
        // The time past the delay is carried into the motion: with a delay of 0.5 and 0.52
        // elapsed, the motion begins at 0.02, so a 0.25 second tween is already at progress 0.08.
        t.elapsed = std::max(0.0, t.elapsed - t.delay);
        Capture(t);
      }
      // A duration of 0 fails this test on the first pass and goes straight to the end value, so
      // the division below never sees a zero.
      if (t.elapsed + TIME_EPSILON < t.duration) {
        const float f = Evaluate(t.ease, static_cast<float>(t.elapsed / t.duration));
        Apply(t, t.from + (t.to - t.from) * f);
        continue;
      }
      // The entry is moved out and erased before anything is called. The callbacks then find the
      // tween inactive, and cancelling it or clearing the whole map cannot destroy the function
      // being run. The exact end value is written rather than an eased one.
      TweenData last = std::move(t);
      tweens.erase(it);
      Apply(last, last.to);
      if (last.onComplete) last.onComplete();
    }
  }
};

// Ids count across engines, so a handle kept from an earlier engine never names a tween
// of a later one.
uint64_t nextId = 0;

// The hidden object that runs the running engine's tweens.
struct RunnerSlot {
  Ref<TweenRunner> runner;
};
Ref<TweenRunner>& RunnerRef() { return EngineState<RunnerSlot>().runner; }

// Only Start passes true, so asking about or cancelling tweens never creates the hidden object. An
// empty reference makes the next Start create a new one.
TweenRunner* Runner(bool create) {
  Ref<TweenRunner>& ref = RunnerRef();
  if (!ref && create) ref = GameObject::CreateHidden("Tweener")->AddComponent<TweenRunner>();
  return ref.Get();
}

// The pointer is good only until the entry is erased, so callers use it at once and do not keep
// it.
TweenData* FindTween(uint64_t id) {
  TweenRunner* r = Runner(false);
  if (!r || id == 0) return nullptr;
  auto it = r->tweens.find(id);
  return it == r->tweens.end() ? nullptr : &it->second;
}

TweenHandle Start(TweenData t) {
  t.duration = std::max(0.0f, t.duration);
  t.createdFrame = Time::FrameCount();
  // Incremented before use, so the first id is 1 and 0 stays free to mean an empty handle.
  const uint64_t id = ++nextId;
  Runner(true)->tweens.emplace(id, std::move(t));
  return TweenHandle(id);
}

TweenHandle StartOn(Kind kind, AnimatedProperty property, GameObject* target, const Vec4& to, float seconds) {
  TweenData t;
  t.kind = kind;
  t.property = property;
  t.target = target;
  // Set even when `target` is null: such a tween is stored, then dropped as lost by the next
  // frame's Update, without its completion call.
  t.hasTarget = true;
  t.to = to;
  t.duration = seconds;
  return Start(std::move(t));
}

}  // namespace

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (TweenData* t = FindTween(id)) t->ease = ease;
  return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
  // Ignored once the motion has begun, because the delay has by then been taken out of `elapsed`.
  if (TweenData* t = FindTween(id); t && !t->started) t->delay = std::max(0.0f, seconds);
  return *this;
}

TweenHandle& TweenHandle::SetUnscaledTime(bool value) {
  if (TweenData* t = FindTween(id)) t->unscaled = value;
  return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
  if (TweenData* t = FindTween(id)) t->onComplete = std::move(fn);
  return *this;
}

bool TweenHandle::IsActive() const { return FindTween(id) != nullptr; }

void TweenHandle::Cancel() {
  if (TweenRunner* r = Runner(false)) r->tweens.erase(id);
}

TweenHandle Tweener::Scale(GameObject* target, const Vec3& to, float seconds) {
  return StartOn(Kind::Property, AnimatedProperty::LocalScale, target, Vec4{to, 0}, seconds);
}

TweenHandle Tweener::MoveLocal(GameObject* target, const Vec3& to, float seconds) {
  return StartOn(Kind::Property, AnimatedProperty::LocalPosition, target, Vec4{to, 0}, seconds);
}

TweenHandle Tweener::Move(GameObject* target, const Vec3& to, float seconds) {
  // The property is only a filler here; Capture and Apply read it for Kind::Property alone.
  return StartOn(Kind::WorldPosition, AnimatedProperty::LocalPosition, target, Vec4{to, 0}, seconds);
}

TweenHandle Tweener::RotateZ(GameObject* target, float degrees, float seconds) {
  return StartOn(Kind::Property, AnimatedProperty::RotationZ, target, Vec4{degrees}, seconds);
}

TweenHandle Tweener::Fade(GameObject* target, float to, float seconds) {
  return StartOn(Kind::Property, AnimatedProperty::Alpha, target, Vec4{to}, seconds);
}

TweenHandle Tweener::ColorTo(GameObject* target, const Color& to, float seconds) {
  return StartOn(Kind::Property, AnimatedProperty::Color, target, Vec4{to.r, to.g, to.b, to.a}, seconds);
}

TweenHandle Tweener::Value(float from, float to, float seconds, std::function<void(float)> onUpdate,
                           const Object* owner) {
  TweenData t;
  t.kind = Kind::Value;
  t.from = Vec4{from};
  t.to = Vec4{to};
  t.duration = seconds;
  t.onUpdate = std::move(onUpdate);
  t.owner = RefBase(owner);
  t.hasOwner = owner != nullptr;
  return Start(std::move(t));
}

TweenHandle Tweener::DelayedCall(float seconds, std::function<void()> fn, const Object* owner) {
  TweenData t;
  t.kind = Kind::Call;
  // The wait is the duration of a tween that writes nothing, and `fn` is its completion call. A
  // SetDelay on the handle adds to it: 2 seconds with a delay of 1 fires after 3.
  t.duration = seconds;
  t.onComplete = std::move(fn);
  t.owner = RefBase(owner);
  t.hasOwner = owner != nullptr;
  return Start(std::move(t));
}

int Tweener::Cancel(const GameObject* target) {
  TweenRunner* r = Runner(false);
  if (!r || !target) return 0;
  // Value tweens and delayed calls have no target, so they are not matched here even when `target`
  // is their owner.
  return static_cast<int>(std::erase_if(
      r->tweens, [&](const auto& entry) { return entry.second.hasTarget && entry.second.target.Get() == target; }));
}

void Tweener::CancelAll() {
  if (TweenRunner* r = Runner(false)) r->tweens.clear();
}

bool Tweener::IsTweening(const GameObject* target) {
  TweenRunner* r = Runner(false);
  if (!r || !target) return false;
  return std::any_of(r->tweens.begin(), r->tweens.end(),
                     [&](const auto& entry) { return entry.second.hasTarget && entry.second.target.Get() == target; });
}

size_t Tweener::Count() {
  TweenRunner* r = Runner(false);
  // Tweens whose target or owner has died are still counted until the next Update drops them.
  return r ? r->tweens.size() : 0;
}

}  // namespace platform
