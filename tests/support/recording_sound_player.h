#pragma once

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "platform/sound_player.h"

namespace testing_support {

// A player that plays nothing and records every call, in order.
class RecordingSoundPlayer final : public platform::SoundPlayer {
 public:
  enum class Kind { File, Image, Stop };
  struct Call {
    Kind kind;
    std::string path;                 // PlayFile
    std::vector<std::uint8_t> image;  // PlayImage: a copy of the bytes at the call
  };

  RecordingSoundPlayer();

  void PlayFile(const std::string& path) override;
  void PlayImage(std::span<const std::uint8_t> image) override;
  void Stop() override;

  std::vector<Call> calls;

 private:
  void CheckThread(const char* call) const;

  std::thread::id owner_;
};

}  // namespace testing_support
