#pragma once
// A sound decoded into the device's format.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace platform {

/// Made from the bytes of a WAV file. A clip made while the device is closed, or from bytes
/// that are not a sound, plays silently: it keeps its name so that sources can still
/// report what they played.
class AudioClip {
 public:
  /// Opens the device if needed and decodes; a bad file is logged once.
  static std::shared_ptr<AudioClip> FromBytes(const std::string& name, const std::vector<uint8_t>& bytes);
  /// The bytes of the built-in resource `path`; a missing one is logged and gives a silent clip.
  static std::shared_ptr<AudioClip> FromResource(const std::string& path);

  explicit AudioClip(std::string name);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& Name() const { return name; }
  /// Whether the clip holds sound the device can play.
  bool Audible() const { return chunk != nullptr; }
  /// Length in seconds (0 for a silent clip).
  float Seconds() const;
  Mix_Chunk* Chunk() const { return chunk; }

  /// Frees the sound of every clip, which then plays silently (the device is closing).
  static void ReleaseAll();

 private:
  std::string name;
  Mix_Chunk* chunk = nullptr;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace platform
