/*
 * Plays one named clip at a time. Play applies the first pose, and each Advance moves the time,
 * samples the clip and then runs the events passed. Events may call Play or Stop, which bump
 * `generation`; Advance compares it after each call and drops the remaining events once it has
 * changed.
 */
#include "platform/anim/ClipPlayer.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace platform {

ClipPlayer::ClipPlayer(const ClipPlayer& other)
    : Component(other),
      defaultClip(other.defaultClip),
      playAutomatically(other.playAutomatically),
      unscaledTime(other.unscaledTime),
      speed(other.speed),
      clips(other.clips) {}

void ClipPlayer::AddClip(std::shared_ptr<const AnimationClip> clip, const std::string& name) {
  if (!clip) return;
  // Replacing a clip that is playing does not interrupt it, since `playing` holds its own
  // reference to the old one.
  for (auto& [n, c] : clips) {
    if (n == name) {
      c = std::move(clip);
      return;
    }
  }
  clips.emplace_back(name, std::move(clip));
}

void ClipPlayer::AddClip(const std::shared_ptr<const AnimationClip>& clip) {
  if (clip) AddClip(clip, clip->Name());
}

const AnimationClip* ClipPlayer::GetClip(const std::string& name) const {
  for (const auto& [n, c] : clips)
    if (n == name) return c.get();
  return nullptr;
}

bool ClipPlayer::Play(const std::string& name) {
  auto it = std::find_if(clips.begin(), clips.end(), [&](const auto& entry) { return entry.first == name; });
  if (it == clips.end()) {
    Log::Warning("Clip player of '" + GetGameObject().Name() + "': no clip '" + name + "'");
    return false;
  }
  ++generation;
  playing = it->second;
  playingName = name;
  time = 0;
  fresh = true;
  playing->Sample(GetGameObject(), bindings, 0);
  return true;
}

// Leaves the time and the clip name as they are, so both can still be read after stopping.
void ClipPlayer::Stop() {
  ++generation;
  playing.reset();
}

void ClipPlayer::OnEnable() {
  if (playAutomatically && !defaultClip.empty()) Play(defaultClip);
}

void ClipPlayer::Update() {
  const float dt = unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
  Advance(dt * speed);
}

void ClipPlayer::OnDisable() { Stop(); }

void ClipPlayer::Advance(float seconds) {
  if (!playing) return;
  std::shared_ptr<const AnimationClip> clip = playing;  // alive through the event calls
  const double from = time;
  const bool includeFrom = fresh;
  // Negative time counts as 0, so a negative `speed` holds the clip still.
  time += std::max(0.0f, seconds);
  fresh = false;
  const double length = clip->Length();
  // With a length of 1, a summed time of 0.999995 counts as ended and is set to exactly 1, so
  // events at the very end are passed too.
  const bool ended = !clip->Loop() && time >= length - TIME_EPSILON;
  if (ended) time = length;
  // The end of a clip resets `playing` directly rather than through Stop, whose bump of
  // `generation` would cut off the end events after the first.
  const uint64_t before = generation;
  clip->Sample(GetGameObject(), bindings, time);
  // Stopped before the end events run, so that one of them may play the next clip.
  if (ended) playing.reset();
  std::vector<const AnimationEvent*> due;
  clip->CollectEvents(from, time, includeFrom, due);
  for (const AnimationEvent* e : due) {
    if (e->call) e->call(GetGameObject());
    if (generation != before) return;
  }
}

}  // namespace platform
