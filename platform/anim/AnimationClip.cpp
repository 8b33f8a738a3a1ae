/*
 * Holds a clip's tracks and timed events, and answers which pose belongs to a time and which
 * events fall in a span. The clip stores no playback position: callers pass their times in, and
 * sampling changes only the target objects.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/TrackBindings.h"
#include "platform/core/GameObject.h"

namespace platform {

AnimationClip& AnimationClip::AddTrack(AnimationTrack track) {
  contentLength = std::max(contentLength, track.Curve().Duration());
  tracks.push_back(std::move(track));
  return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::string eventName, std::function<void(GameObject&)> call) {
  time = std::max(time, 0.0f);
  contentLength = std::max(contentLength, time);
  // Inserting after equal times keeps the list sorted and lets events at the same time fire in the
  // order they were added.
  auto at = std::upper_bound(events.begin(), events.end(), time,
                             [](float t, const AnimationEvent& e) { return t < e.time; });
  events.insert(at, AnimationEvent{time, std::move(eventName), std::move(call)});
  return *this;
}

AnimationClip& AnimationClip::SetLength(float seconds) {
  // Once set, this overrides the content length, so tracks and events added later no longer
  // lengthen the clip.
  fixedLength = std::max(seconds, 0.0f);
  return *this;
}

AnimationClip& AnimationClip::SetLoop(bool value) {
  loop = value;
  return *this;
}

float AnimationClip::Length() const { return fixedLength >= 0 ? fixedLength : contentLength; }

void AnimationClip::Sample(GameObject& root, TrackBindings& bindings, double time) const {
  const double length = Length();
  double t = std::max(time, 0.0);
  if (loop && length > 0) {
    // The end of a round shows the end pose, not the start of the next round.
    if (t > length + TIME_EPSILON) t = std::fmod(t, length);
    if (t > length) t = length;
  } else {
    t = std::min(t, length);
  }
  for (const AnimationTrack& track : tracks) {
    // A track whose path finds no object is skipped; the others still apply.
    if (GameObject* target = bindings.Resolve(root, track.Path())) track.Apply(*target, static_cast<float>(t));
  }
}

// Leaving out `from` lets adjoining spans share a border: for 0 to 1 and then 1 to 2, an event at
// 1 is reported once.
void AnimationClip::CollectEvents(double from, double to, bool includeFrom,
                                  std::vector<const AnimationEvent*>& out) const {
  if (events.empty() || to < from) return;
  auto inRange = [&](double t) {
    return (includeFrom ? t >= from - TIME_EPSILON : t > from + TIME_EPSILON) && t <= to + TIME_EPSILON;
  };
  const double length = Length();
  if (!loop || length <= 0) {
    for (const AnimationEvent& e : events)
      if (e.time <= length + TIME_EPSILON && inRange(e.time)) out.push_back(&e);
    return;
  }
  // Starts at the round containing `from`: with length 2 and a span from 3.5 to 6.1, rounds 1 to 3
  // are tried, and an event at 0.5 is reported once, at 4.5. A span over several rounds can report
  // the same event repeatedly.
  const double firstRound = std::max(0.0, std::floor((from - TIME_EPSILON) / length));
  for (double round = firstRound; round * length <= to + TIME_EPSILON; round += 1) {
    for (const AnimationEvent& e : events) {
      if (e.time > length + TIME_EPSILON) continue;
      if (inRange(round * length + e.time)) out.push_back(&e);
    }
  }
}

}  // namespace platform
