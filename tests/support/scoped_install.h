#pragma once

#include "platform/desktop.h"
#include "platform/sound_player.h"

namespace testing_support {

// Installs a replacement desktop for the life of this object, then the real one again.
class ScopedDesktop {
 public:
  explicit ScopedDesktop(platform::Desktop& replacement) { platform::SetDesktop(&replacement); }
  ~ScopedDesktop() { platform::SetDesktop(nullptr); }
  ScopedDesktop(const ScopedDesktop&) = delete;
  ScopedDesktop& operator=(const ScopedDesktop&) = delete;
};

// Installs a replacement sound player for the life of this object.
class ScopedSoundPlayer {
 public:
  explicit ScopedSoundPlayer(platform::SoundPlayer& replacement) {
    platform::SetSoundPlayer(&replacement);
  }
  ~ScopedSoundPlayer() { platform::SetSoundPlayer(nullptr); }
  ScopedSoundPlayer(const ScopedSoundPlayer&) = delete;
  ScopedSoundPlayer& operator=(const ScopedSoundPlayer&) = delete;
};

}  // namespace testing_support
