#include "platform/sdl_sound_player.h"

#include <SDL.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace platform {
namespace {

// The short tone heard when a sound cannot be played: 880 Hz for 150 ms, faded out.
std::vector<std::uint8_t> DefaultSound(SDL_AudioSpec& spec) {
  constexpr int kRate = 22050;
  constexpr int kFrames = kRate * 150 / 1000;
  spec = SDL_AudioSpec{};
  spec.freq = kRate;
  spec.format = AUDIO_S16SYS;
  spec.channels = 1;
  spec.samples = 1024;
  std::vector<std::uint8_t> bytes(kFrames * sizeof(Sint16));
  for (int i = 0; i < kFrames; ++i) {
    const double fade = 1.0 - static_cast<double>(i) / kFrames;
    const double wave = std::sin(2.0 * std::numbers::pi * 880.0 * i / kRate);
    const auto sample = static_cast<Sint16>(8000.0 * fade * wave);
    SDL_memcpy(bytes.data() + i * sizeof(Sint16), &sample, sizeof(Sint16));
  }
  return bytes;
}

class SdlSoundPlayer final : public SoundPlayer {
 public:
  SdlSoundPlayer() = default;
  SdlSoundPlayer(const SdlSoundPlayer&) = delete;
  SdlSoundPlayer& operator=(const SdlSoundPlayer&) = delete;
  ~SdlSoundPlayer() override {
    Stop();
    if (state_ == State::Ready) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  void PlayFile(const std::string& path) override {
    if (!StartAudio()) return;
    PlayDecoded(SDL_RWFromFile(path.c_str(), "rb"), Fallback::DefaultSound);
  }

  void PlayImage(std::span<const std::uint8_t> image) override {
    if (!StartAudio()) return;
    // SDL reads the image once here and queues its own copy of the samples, so the
    // caller's buffer may change or go as soon as this returns.
    const bool readable = !image.empty() && image.size() <= std::numeric_limits<int>::max();
    PlayDecoded(
        readable ? SDL_RWFromConstMem(image.data(), static_cast<int>(image.size())) : nullptr,
        Fallback::Silence);
  }

  void Stop() override {
    if (device_ != 0) {
      SDL_CloseAudioDevice(device_);
      device_ = 0;
    }
  }

 private:
  enum class State { NotStarted, Ready, NoAudio };
  // A file that cannot be played gives the default sound; an image in memory stays silent.
  enum class Fallback { DefaultSound, Silence };

  // False when there is no sound output; every call then returns silently.
  bool StartAudio() {
    if (state_ == State::NotStarted) {
      SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
      state_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 ? State::Ready : State::NoAudio;
    }
    return state_ == State::Ready;
  }

  // Takes ownership of `source`.
  void PlayDecoded(SDL_RWops* source, Fallback fallback) {
    Stop();
    SDL_AudioSpec spec{};
    Uint8* samples = nullptr;
    Uint32 length = 0;
    if (source != nullptr && SDL_LoadWAV_RW(source, 1, &spec, &samples, &length) != nullptr) {
      Queue(spec, samples, length);
      SDL_FreeWAV(samples);
      return;
    }
    if (fallback == Fallback::Silence) return;
    std::vector<std::uint8_t> tone = DefaultSound(spec);
    Queue(spec, tone.data(), static_cast<Uint32>(tone.size()));
  }

  void Queue(const SDL_AudioSpec& spec, const Uint8* samples, Uint32 length) {
    // No changes allowed: SDL converts to what the device takes.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &spec, nullptr, 0);
    if (device_ == 0) return;  // no device now; stay silent
    if (SDL_QueueAudio(device_, samples, length) != 0) {
      Stop();
      return;
    }
    SDL_PauseAudioDevice(device_, 0);
  }

  State state_ = State::NotStarted;
  SDL_AudioDeviceID device_ = 0;
};

}  // namespace

std::unique_ptr<SoundPlayer> MakeSdlSoundPlayer() {
  return std::make_unique<SdlSoundPlayer>();
}

}  // namespace platform
