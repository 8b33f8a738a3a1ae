#pragma once
// Cooperative routines: C++20 coroutines that the engine resumes at frame points.
//
//   Routine Blink(Image* image) {
//     for (int i = 0; i < 3; ++i) {
//       image->SetVisible(false);
//       co_await Seconds{0.1f};
//       image->SetVisible(true);
//       co_await NextFrame{};
//     }
//     co_await OtherRoutine();   // runs to its end before this one goes on
//   }
//   component->StartRoutine(Blink(image));
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace platform {

/// Identifies a started routine; 0 means none.
using RoutineHandle = uint64_t;

/// Resume in the next frame, after the updates.
struct NextFrame {};
/// Resume at the end of this frame, after rendering (read-back happens here).
struct EndOfFrame {};
/// Resume once this many seconds of scaled game time have passed (never in the same frame).
struct Seconds {
  float seconds = 0;
};
/// Like Seconds, in unscaled time.
struct SecondsRealtime {
  float seconds = 0;
};
/// Resume in the first frame (after the updates) in which the condition holds.
struct WaitUntil {
  std::function<bool()> condition;
};

struct RoutineTask;
enum class WaitKind { None, NextFrame, EndOfFrame, Seconds, SecondsRealtime, Until };

/// The return type of a routine function. It does nothing until it is started with
/// Component::StartRoutine or awaited by another routine. Only the wait types above and
/// other Routines can be awaited.
class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct WaitAwaiter {
    WaitKind kind;
    double value;
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Handle h);
    void await_resume() const noexcept {}
  };

  struct NestedAwaiter {
    Handle child;
    ~NestedAwaiter();
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}
  };

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    RoutineTask* task = nullptr;
    std::coroutine_handle<> continuation;
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;

    WaitAwaiter await_transform(NextFrame) { return {WaitKind::NextFrame, 0, nullptr}; }
    WaitAwaiter await_transform(EndOfFrame) { return {WaitKind::EndOfFrame, 0, nullptr}; }
    WaitAwaiter await_transform(Seconds s) { return {WaitKind::Seconds, s.seconds, nullptr}; }
    WaitAwaiter await_transform(SecondsRealtime s) { return {WaitKind::SecondsRealtime, s.seconds, nullptr}; }
    WaitAwaiter await_transform(WaitUntil w) { return {WaitKind::Until, 0, std::move(w.condition)}; }
    NestedAwaiter await_transform(Routine&& r) { return {r.Release()}; }
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle(other.Release()) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool Valid() const { return static_cast<bool>(handle); }
  /// Hands the coroutine frame to the caller (the scheduler).
  Handle Release() { return std::exchange(handle, {}); }

 private:
  explicit Routine(Handle h) : handle(h) {}
  Handle handle;
};

}  // namespace platform
