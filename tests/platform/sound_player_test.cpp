#include "platform/sdl_sound_player.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_dir.h"

namespace {

using testing_support::TempDir;

// Sets environment variables for one test and puts back what was there.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

void Put16(std::string& out, std::uint16_t v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>(v >> 8));
}
void Put32(std::string& out, std::uint32_t v) {
  Put16(out, static_cast<std::uint16_t>(v & 0xffff));
  Put16(out, static_cast<std::uint16_t>(v >> 16));
}

// A plain 16-bit mono PCM file at 22,050 Hz holding `samples`.
std::string MonoWave16(const std::string& samples) {
  std::string out = "RIFF";
  Put32(out, static_cast<std::uint32_t>(36 + samples.size()));
  out += "WAVEfmt ";
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, 22050);
  Put32(out, 44100);
  Put16(out, 2);
  Put16(out, 16);
  out += "data";
  Put32(out, static_cast<std::uint32_t>(samples.size()));
  return out + samples;
}

// A ramp of distinct non-zero 16-bit samples, so a shifted or silent output shows.
std::string RampSamples(int count, int start) {
  std::string samples;
  for (int i = 0; i < count; ++i) Put16(samples, static_cast<std::uint16_t>(start + 7 * i));
  return samples;
}

// At most the first `bytes` of a file.
std::string ReadStart(const std::string& path, std::size_t bytes) {
  std::ifstream in(path, std::ios::binary);
  std::string start(bytes, '\0');
  in.read(start.data(), static_cast<std::streamsize>(bytes));
  start.resize(static_cast<std::size_t>(in.gcount()));
  return start;
}

// What the device played of the sound: the first `bytes` after any silence the device
// wrote while it was still paused. The limit only stops a broken player from hanging.
std::string WaitForSound(const std::string& path, std::size_t bytes) {
  constexpr std::size_t kLeadingSilenceLimit = 1 << 16;
  std::string sound;
  for (int i = 0; i < 2000 && sound.size() < bytes; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const std::string written = ReadStart(path, kLeadingSilenceLimit + bytes);
    const std::size_t start = written.find_first_not_of('\0');
    sound = start == std::string::npos ? std::string() : written.substr(start, bytes);
  }
  return sound;
}

// SDL's "disk" driver writes what it plays to a file. It keeps writing silence after
// the sound, so it waits a little per buffer instead of filling the disk.
class DiskPlayerTest : public ::testing::Test {
 protected:
  TempDir dir_;
  std::string output_ = dir_.File("played.raw");
  ScopedEnv driver_{"SDL_AUDIODRIVER", "disk"};
  ScopedEnv file_{"SDL_DISKAUDIOFILE", output_};
  ScopedEnv delay_{"SDL_DISKAUDIODELAY", "2"};
  std::unique_ptr<platform::SoundPlayer> player_ = platform::MakeSdlSoundPlayer();
};

TEST_F(DiskPlayerTest, PlaysTheSamplesOfAFileExactly) {
  const std::string samples = RampSamples(4000, 100);
  const std::string path = dir_.Write("ramp.wav", MonoWave16(samples));
  player_->PlayFile(path);
  const std::string played = WaitForSound(output_, samples.size());
  player_->Stop();
  EXPECT_EQ(played, samples);
}

TEST_F(DiskPlayerTest, PlaysItsOwnCopyOfAnImage) {
  const std::string samples = RampSamples(4000, 300);
  const std::string wave = MonoWave16(samples);
  std::vector<std::uint8_t> image(wave.begin(), wave.end());
  player_->PlayImage(image);
  // The caller may change or free its image at once.
  std::fill(image.begin(), image.end(), std::uint8_t{0});
  image.clear();
  image.shrink_to_fit();
  const std::string played = WaitForSound(output_, samples.size());
  player_->Stop();
  EXPECT_EQ(played, samples);
}

TEST_F(DiskPlayerTest, StartingASoundEndsTheOnePlaying) {
  const std::string first = RampSamples(200000, 1);
  const std::string second = RampSamples(4000, 5000);
  player_->PlayFile(dir_.Write("long.wav", MonoWave16(first)));
  player_->PlayFile(dir_.Write("short.wav", MonoWave16(second)));
  const std::string played = WaitForSound(output_, second.size());
  player_->Stop();
  EXPECT_EQ(played, second);
}

TEST_F(DiskPlayerTest, AFileThatCannotBePlayedGivesTheDefaultSound) {
  const std::string eightBytes = "RIFF\x04\0\0\0";
  const std::string notAWave = dir_.Write("text.wav", "just some text, not a wave file");
  const std::string truncatedHeader = dir_.Write("truncated.wav", eightBytes);
  const std::string folder = dir_.MakeFolder("folder.wav");
  for (const std::string& path : {notAWave, truncatedHeader, folder, dir_.File("missing.wav")}) {
    SCOPED_TRACE(path);
    player_->PlayFile(path);
    EXPECT_EQ(WaitForSound(output_, 2000).size(), 2000u) << "no default sound";
    player_->Stop();
  }
}

TEST_F(DiskPlayerTest, AnImageThatCannotBePlayedStaysSilent) {
  const std::string text = "just some text, not a wave file";
  player_->PlayImage({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
  player_->PlayImage({});
  // A default tone would reach the device file within a few buffers.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const std::string written = ReadStart(output_, 1 << 16);
  EXPECT_EQ(written.find_first_not_of('\0'), std::string::npos)
      << "an unplayable image made a sound";
  player_->Stop();
}

TEST_F(DiskPlayerTest, StopWithNothingPlayingDoesNothing) {
  player_->Stop();
  player_->Stop();
  SUCCEED();
}

// Without a sound card (the dummy driver) or with no usable driver at all, every call
// returns at once and nothing fails.
TEST(SilentPlayerTest, EveryCallReturnsWithoutASoundDevice) {
  TempDir dir;
  const std::string wave = MonoWave16(RampSamples(100000, 1));
  const std::string path = dir.Write("a.wav", wave);
  const std::vector<std::uint8_t> image(wave.begin(), wave.end());
  for (const char* driver : {"dummy", "no-such-driver"}) {
    SCOPED_TRACE(driver);
    ScopedEnv use("SDL_AUDIODRIVER", driver);
    auto player = platform::MakeSdlSoundPlayer();
    player->Stop();
    player->PlayFile(path);
    player->PlayImage(image);
    player->PlayFile(dir.File("missing.wav"));
    player->Stop();
  }
}

}  // namespace
