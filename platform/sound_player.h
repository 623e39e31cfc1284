#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace platform {

// Asynchronous playback of one sound at a time; starting a sound ends the one playing.
// Without a sound device every call returns at once and nothing is heard.
class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;
  // Plays a wave file by name; a file that cannot be played gives the short default sound.
  virtual void PlayFile(const std::string& path) = 0;
  // Plays a wave image held in memory; the player keeps its own copy.
  virtual void PlayImage(std::span<const std::uint8_t> image) = 0;
  virtual void Stop() = 0;
};

SoundPlayer& soundPlayer();
// Installs a replacement (tests); nullptr restores the real player. Not owned.
void SetSoundPlayer(SoundPlayer* replacement);

}  // namespace platform
