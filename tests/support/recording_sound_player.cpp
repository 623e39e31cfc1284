/*
 * Implements the recording player. Each call first checks that it runs on the thread that made the
 * player and reports a non-fatal failure if not, then appends one Call to `calls`.
 */
#include "support/recording_sound_player.h"

#include <gtest/gtest.h>

namespace testing_support {

RecordingSoundPlayer::RecordingSoundPlayer() : owner_(std::this_thread::get_id()) {}

void RecordingSoundPlayer::CheckThread(const char* call) const {
  if (std::this_thread::get_id() != owner_) {
    ADD_FAILURE() << "sound player call " << call << " made from a worker thread";
  }
}

void RecordingSoundPlayer::PlayFile(const std::string& path) {
  CheckThread("PlayFile");
  calls.push_back({Kind::File, path, {}});
}

void RecordingSoundPlayer::PlayImage(std::span<const std::uint8_t> image) {
  CheckThread("PlayImage");
  // The bytes are copied into the record, because the caller may change or free its image as soon
  // as the call returns.
  calls.push_back({Kind::Image, {}, {image.begin(), image.end()}});
}

void RecordingSoundPlayer::Stop() {
  CheckThread("Stop");
  calls.push_back({Kind::Stop, {}, {}});
}

}  // namespace testing_support
