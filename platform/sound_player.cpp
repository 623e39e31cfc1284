/*
 * Gives out the process-wide sound player: a replacement installed through the atomic pointer
 * wins, otherwise one SDL player made at the first call and kept for the rest of the run.
 */
#include "platform/sound_player.h"

#include <atomic>

#include "platform/sdl_sound_player.h"

namespace platform {
namespace {
std::atomic<SoundPlayer*> installed{nullptr};
}  // namespace

SoundPlayer& soundPlayer() {
  if (SoundPlayer* replacement = installed.load()) return *replacement;
  static const std::unique_ptr<SoundPlayer> real = MakeSdlSoundPlayer();
  return *real;
}

void SetSoundPlayer(SoundPlayer* replacement) {
  installed.store(replacement);
}

}  // namespace platform
