#pragma once
// A named animation: tracks of properties under a root, a length, and timed events.
#include <functional>
#include <string>
#include <vector>

#include "platform/anim/AnimationTrack.h"

namespace platform {

class GameObject;
class TrackBindings;

/// A call made when playback passes `time` (seconds) of the clip. `call` receives the
/// object that plays the clip (the animator's or clip player's object), so that a clip
/// built into a template calls the components of each copy, never of the template.
struct AnimationEvent {
  float time = 0;
  std::string name;
  std::function<void(GameObject& root)> call;
};

/// Immutable once shared: animators and clip players hold clips through
/// std::shared_ptr<const AnimationClip>, and copies of an object share them.
class AnimationClip {
 public:
  explicit AnimationClip(std::string clipName = "") : name(std::move(clipName)) {}

  const std::string& Name() const { return name; }

  /// Adds a track; the clip lasts at least until the track's last key.
  AnimationClip& AddTrack(AnimationTrack track);
  /// Adds an event (events at equal times run in the order they were added).
  AnimationClip& AddEvent(float time, std::string eventName, std::function<void(GameObject&)> call);
  /// Fixes the length in seconds (otherwise the latest key or event).
  AnimationClip& SetLength(float seconds);
  /// A looping clip starts over at its end and never ends by itself.
  AnimationClip& SetLoop(bool value);

  float Length() const;
  bool Loop() const { return loop; }
  const std::vector<AnimationTrack>& Tracks() const { return tracks; }
  const std::vector<AnimationEvent>& Events() const { return events; }

  /// Applies every track at `time` seconds of playback, wrapped when looping and held at
  /// the end otherwise. Tracks whose object is missing are skipped.
  void Sample(GameObject& root, TrackBindings& bindings, double time) const;
  /// Appends the events that playback passes when it moves from `from` to `to` seconds
  /// (unwrapped: a looping clip passes its events again on every round), in time order.
  /// The range includes `to`, and includes `from` only when `includeFrom` is set (the first
  /// step after starting).
  void CollectEvents(double from, double to, bool includeFrom, std::vector<const AnimationEvent*>& out) const;

 private:
  std::string name;
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEvent> events;  // sorted by time
  float fixedLength = -1;
  float contentLength = 0;
  bool loop = false;
};

/// Times closer than this (seconds) count as reached, so that a fixed frame time summed
/// over frames reaches an end point it meets exactly on paper.
inline constexpr double TIME_EPSILON = 1e-5;

}  // namespace platform
