#include "engine/sdl/audio/sdl_mixer_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <future>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/listener_pan.h"
#include "engine/audio/stream_hand_over.h"
#include "engine/core/log.h"

namespace engine::sdl {

namespace {

constexpr int kChannels = 32;
constexpr int kChunkFrames = 1024;
// The music hook converts through this buffer; SDL asks for about kChunkFrames at a time.
constexpr int kScratchFrames = 4096;

// On failure `error` says why, and is never empty: an empty one means the device opened.
bool OpenDevice(std::string& error) {
  const auto fail = [&error](const char* why) {
    error = why && *why ? why : "no reason given";
    return false;
  };
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(SDL_GetError());
  // No format changes allowed: SDL converts to the device, so every buffer we see is 44.1 kHz s16 stereo.
  if (Mix_OpenAudioDevice(AudioClip::kSampleRate, AUDIO_S16SYS, 2, kChunkFrames, nullptr, 0) != 0) {
    fail(Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  error.clear();
  return true;
}

std::int16_t ToSample(float v) { return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.f, 1.f) * 32767.f)); }

}  // namespace

struct SdlMixerBackend::Impl {
  struct CachedChunk {
    AudioClipPtr clip;  // keeps the key's address from being reused
    std::vector<std::int16_t> data;
    Mix_Chunk* chunk = nullptr;
  };

  static void MusicHook(void* user, Uint8* stream, int bytes) {
    auto* self = static_cast<Impl*>(user);
    auto* out = reinterpret_cast<std::int16_t*>(stream);
    int frames = bytes / static_cast<int>(2 * sizeof(std::int16_t));
    const float volume = kMusicLevel * self->musicVolume.load(std::memory_order_relaxed);
    while (frames > 0) {
      const int n = std::min(frames, kScratchFrames);
      // The track plays on at any volume; silence (no track, or the music off) needs no converting.
      const int rendered = self->handOver.Render(self->scratch.data(), n);
      const int sounding = volume > 0.f ? rendered : 0;
      for (int i = 0; i < 2 * sounding; ++i) out[i] = ToSample(self->scratch[i] * volume);
      std::fill(out + 2 * sounding, out + 2 * n, std::int16_t{0});
      out += 2 * n;
      frames -= n;
    }
  }

  Mix_Chunk* ChunkFor(const AudioClipPtr& clip) {
    auto found = chunks.find(clip.get());
    if (found != chunks.end()) return found->second.chunk;
    CachedChunk entry;
    entry.clip = clip;
    const std::vector<float>& samples = clip->samples();
    if (clip->channels() == 2) {
      entry.data.resize(samples.size());
      std::transform(samples.begin(), samples.end(), entry.data.begin(), ToSample);
    } else {
      entry.data.resize(samples.size() * 2);
      for (std::size_t i = 0; i < samples.size(); ++i) entry.data[2 * i] = entry.data[2 * i + 1] = ToSample(samples[i]);
    }
    entry.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(entry.data.data()),
                                    static_cast<Uint32>(entry.data.size() * sizeof(std::int16_t)));
    if (!entry.chunk) {
      Log::Warning("Sound '{0}' could not be handed to the mixer: {1}", clip->name(), Mix_GetError());
      return nullptr;
    }
    Mix_Chunk* chunk = entry.chunk;
    chunks.emplace(clip.get(), std::move(entry));
    return chunk;
  }

  // Main thread, once the default device's open has been tried: falls back to the dummy driver when
  // it failed, and sets the mixer up. False when not even the dummy driver opens.
  bool FinishOpening(std::string error) {
    if (!error.empty()) {
      Log::Warning("No sound device ({0}); playing silently through SDL's dummy audio driver.", error);
      SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
      if (!OpenDevice(error)) {
        Log::Error("SDL's dummy audio driver did not open either ({0}); the game plays without sound.", error);
        name = "sdl_mixer/none";
        return false;
      }
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    dummy = driver && std::string_view(driver) == "dummy";
    name = std::string("sdl_mixer/") + (driver ? driver : "unknown");
    Mix_AllocateChannels(kChannels);
    Log::Info("Sound: SDL_mixer on the {0} driver, {1} effect channels.", driver ? driver : "unknown", kChannels);
    Mix_HookMusic(&MusicHook, this);
    open = true;
    return true;
  }

  StreamHandOver handOver;
  std::vector<float> scratch = std::vector<float>(2 * kScratchFrames);
  std::atomic<float> musicVolume{1.f};  // the player's, read by the mixer's thread
  std::unordered_map<const AudioClip*, CachedChunk> chunks;
  glm::vec3 listenerPosition{0.f};
  glm::vec3 listenerForward{0.f, 0.f, 1.f};
  bool dummy = false;
  bool open = false;
  std::string name = "sdl_mixer/opening";
  // The default device's open on the worker thread: its error, empty when it opened.
  std::future<std::string> opening;
};

std::shared_ptr<SdlMixerBackend> SdlMixerBackend::Open() {
  auto impl = std::make_unique<Impl>();
  std::string error;
  OpenDevice(error);
  if (!impl->FinishOpening(error)) return nullptr;
  return std::shared_ptr<SdlMixerBackend>(new SdlMixerBackend(std::move(impl)));
}

std::shared_ptr<SdlMixerBackend> SdlMixerBackend::OpenInBackground() {
  auto impl = std::make_unique<Impl>();
  // Only the default device's open runs there; the main thread makes no other SDL audio call meanwhile.
  impl->opening = std::async(std::launch::async, [] {
    std::string error;
    OpenDevice(error);
    // SDL keeps this thread's error text in its own thread storage, freed only when asked to.
    SDL_TLSCleanup();
    return error;
  });
  return std::shared_ptr<SdlMixerBackend>(new SdlMixerBackend(std::move(impl)));
}

SdlMixerBackend::SdlMixerBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SdlMixerBackend::~SdlMixerBackend() {
  if (impl_->opening.valid()) {
    // Quit before the worker was done: wait for it, and close what it opened.
    if (impl_->opening.get().empty()) {
      Mix_CloseAudio();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    return;
  }
  if (!impl_->open) return;
  // Unhooking takes the mixer's lock, so the callback is not running once it returns.
  Mix_HookMusic(nullptr, nullptr);
  Mix_HaltChannel(-1);
  for (auto& [clip, entry] : impl_->chunks) Mix_FreeChunk(entry.chunk);
  impl_->chunks.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string_view SdlMixerBackend::Name() const { return impl_->name; }

bool SdlMixerBackend::IsDummyDriver() const { return impl_->dummy; }

bool SdlMixerBackend::IsOpen() const { return impl_->open; }

void SdlMixerBackend::PlayOneShot(const AudioClipPtr& clip, const glm::vec3& position, float volume) {
  if (!impl_->open || !clip || clip->IsEmpty() || clip->IsStreamed()) return;
  Mix_Chunk* chunk = impl_->ChunkFor(clip);
  if (!chunk) return;
  // Claim a free channel and set it up before it starts, so the first buffer is already panned.
  const int channel = Mix_GroupAvailable(-1);
  if (channel < 0) return;  // every channel busy: in a heavy battle one shot more is not missed
  const float v = std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : 0.f;
  Mix_Volume(channel, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
  const PanPosition pan = ListenerPan::Compute(impl_->listenerPosition, impl_->listenerForward, position);
  Mix_SetPosition(channel, pan.angle, pan.distance);
  Mix_PlayChannel(channel, chunk, 0);
}

void SdlMixerBackend::SetListener(const glm::vec3& position, const glm::vec3& forward) {
  impl_->listenerPosition = position;
  impl_->listenerForward = forward;
}

void SdlMixerBackend::PlayMusic(const AudioClipPtr& clip, bool loop) {
  impl_->handOver.Start(AudioClip::OpenStream(clip), loop);
}

void SdlMixerBackend::StopMusic() { impl_->handOver.Stop(); }

bool SdlMixerBackend::IsMusicPlaying() const { return impl_->handOver.IsPlaying(); }

void SdlMixerBackend::Update() {
  if (impl_->opening.valid() && impl_->opening.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
    impl_->FinishOpening(impl_->opening.get());
  }
  impl_->handOver.CollectRetired();
}

void SdlMixerBackend::SetMusicVolume(float volume) {
  impl_->musicVolume.store(std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : 0.f, std::memory_order_relaxed);
}

}  // namespace engine::sdl
