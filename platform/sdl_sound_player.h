#pragma once

#include <memory>

#include "platform/sound_player.h"

namespace platform {

// The player on SDL2's audio output. The audio subsystem is started at the first sound
// and stopped with the player, so a test can pick SDL's driver per player.
[[nodiscard]] std::unique_ptr<SoundPlayer> MakeSdlSoundPlayer();

}  // namespace platform
