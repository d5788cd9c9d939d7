#include "engine/sdl/audio/sdl_mixer_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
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

bool OpenDevice(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return false;
  }
  // No format changes allowed: SDL converts to the device, so every buffer we see is 44.1 kHz s16 stereo.
  if (Mix_OpenAudioDevice(AudioClip::kSampleRate, AUDIO_S16SYS, 2, kChunkFrames, nullptr, 0) != 0) {
    error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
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
    const float volume = self->musicVolume.load(std::memory_order_relaxed);
    while (frames > 0) {
      const int n = std::min(frames, kScratchFrames);
      self->handOver.Render(self->scratch.data(), n);
      for (int i = 0; i < 2 * n; ++i) out[i] = ToSample(self->scratch[i] * volume);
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

  StreamHandOver handOver;
  std::vector<float> scratch = std::vector<float>(2 * kScratchFrames);
  std::atomic<float> musicVolume{0.5f};
  std::unordered_map<const AudioClip*, CachedChunk> chunks;
  glm::vec3 listenerPosition{0.f};
  glm::vec3 listenerForward{0.f, 0.f, 1.f};
  bool dummy = false;
  std::string name;
};

std::shared_ptr<SdlMixerBackend> SdlMixerBackend::Open() {
  auto impl = std::make_unique<Impl>();
  std::string error;
  if (!OpenDevice(error)) {
    Log::Warning("No sound device ({0}); playing silently through SDL's dummy audio driver.", error);
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (!OpenDevice(error)) {
      Log::Error("SDL's dummy audio driver did not open either ({0}); the game plays without sound.", error);
      return nullptr;
    }
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  impl->dummy = driver && std::string_view(driver) == "dummy";
  impl->name = std::string("sdl_mixer/") + (driver ? driver : "unknown");
  Mix_AllocateChannels(kChannels);
  Log::Info("Sound: SDL_mixer on the {0} driver, {1} effect channels.", driver ? driver : "unknown", kChannels);
  auto backend = std::shared_ptr<SdlMixerBackend>(new SdlMixerBackend(std::move(impl)));
  Mix_HookMusic(&Impl::MusicHook, backend->impl_.get());
  return backend;
}

SdlMixerBackend::SdlMixerBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SdlMixerBackend::~SdlMixerBackend() {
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

void SdlMixerBackend::PlayOneShot(const AudioClipPtr& clip, const glm::vec3& position, float volume) {
  if (!clip || clip->IsEmpty() || clip->IsStreamed()) return;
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

void SdlMixerBackend::Update() { impl_->handOver.CollectRetired(); }

void SdlMixerBackend::SetMusicVolume(float volume) {
  impl_->musicVolume.store(std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : 0.f, std::memory_order_relaxed);
}

}  // namespace engine::sdl
