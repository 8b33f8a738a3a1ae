#pragma once
// The clip player component: named clips on an object, one playing at a time.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/TrackBindings.h"
#include "platform/core/Component.h"

namespace platform {

/// Holds clips under names and plays one at a time on the objects under its own object.
/// Play starts a clip from its beginning and applies its first pose at once; each Update
/// advances it by the frame's time (scaled, or unscaled with `unscaledTime`) × `speed`,
/// applies the pose and runs the events passed. A clip that is not looping stops at its
/// end (its last pose stays); IsPlaying is true from Play until the Update that reaches
/// the end. Disabling stops playback. With `playAutomatically`, enabling plays
/// `defaultClip`. Copies share the clips and start stopped.
class ClipPlayer : public Component {
 public:
  ClipPlayer() = default;
  ClipPlayer(const ClipPlayer& other);

  /// Registers `clip` under `name`, replacing a clip of that name.
  void AddClip(std::shared_ptr<const AnimationClip> clip, const std::string& name);
  /// Registers `clip` under its own name.
  void AddClip(const std::shared_ptr<const AnimationClip>& clip);
  /// The clip registered under `name`, or nullptr.
  const AnimationClip* GetClip(const std::string& name) const;
  bool HasClip(const std::string& name) const { return GetClip(name) != nullptr; }
  size_t ClipCount() const { return clips.size(); }

  /// Plays the clip `name` from its start, ending the one that plays. False (and a log
  /// line) when there is no such clip.
  bool Play(const std::string& name);
  /// Plays `defaultClip`.
  bool Play() { return Play(defaultClip); }
  /// Stops where it is; the current pose stays.
  void Stop();
  bool IsPlaying() const { return playing != nullptr; }
  bool IsPlaying(const std::string& name) const { return playing && playingName == name; }
  /// Name of the clip playing, or of the last one played; empty before any.
  const std::string& CurrentClipName() const { return playingName; }
  /// Seconds the current clip has played (unwrapped for looping clips).
  float PlayTime() const { return static_cast<float>(time); }

  /// Advances the playing clip by `seconds`; Update calls it with the frame's time.
  void Advance(float seconds);

  std::string defaultClip;
  bool playAutomatically = false;
  bool unscaledTime = false;
  float speed = 1;

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  std::vector<std::pair<std::string, std::shared_ptr<const AnimationClip>>> clips;
  std::shared_ptr<const AnimationClip> playing;
  std::string playingName;
  double time = 0;
  bool fresh = true;
  uint64_t generation = 0;  // bumped by every Play and Stop
  TrackBindings bindings;
};

}  // namespace platform
