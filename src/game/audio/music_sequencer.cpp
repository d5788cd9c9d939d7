#include "game/audio/music_sequencer.h"

#include <algorithm>
#include <cmath>

namespace bastivor {

namespace {

constexpr float kMasterGain = 0.8f;

void PanGains(float pan, float& left, float& right) {
  // Equal power, so a voice keeps its loudness wherever it sits.
  const float angle = (std::clamp(pan, -1.f, 1.f) + 1.f) * 0.785398163f;
  left = std::cos(angle);
  right = std::sin(angle);
}

// Smooth above 0.8, never reaching 1: dense chords are rounded off, not clipped.
float SoftLimit(float x) {
  const float a = std::abs(x);
  if (!(a > 0.8f)) return std::isfinite(x) ? x : 0.f;
  return std::copysign(0.8f + 0.2f * std::tanh((a - 0.8f) / 0.2f), x);
}

// Added to what enters the echo: a dying echo would otherwise sink into denormal floats, which are
// very slow to compute with. Far below anything audible.
constexpr float kAntiDenormal = 1e-18f;

}  // namespace

MusicSequencer::MusicSequencer(std::shared_ptr<const MusicScore> score) : score_(std::move(score)) {
  const MusicTrack& track = score_->track();
  const auto delayFrames =
      static_cast<std::size_t>(std::max(1.0, std::round(score_->framesPerBeat() * std::max(track.echoBeats, 0.f))));
  echo_.assign(2 * delayFrames, 0.f);
  // Feedback of 1 or more would ring for ever.
  echoFeedback_ = std::clamp(track.echoFeedback, 0.f, 0.9f);
  echoMix_ = std::clamp(track.echoMix, 0.f, 1.f);
  Rewind();
}

const InstrumentPatch& MusicSequencer::PatchFor(MusicPart part) const {
  const MusicTrack& t = score_->track();
  switch (part) {
    case MusicPart::Bass:
      return t.bass;
    case MusicPart::Pad:
      return t.pad;
    case MusicPart::Arp:
      return t.arp;
    default:
      return t.lead;
  }
}

void MusicSequencer::StartNote(const MusicNote& note) {
  if (note.part == MusicPart::Kick || note.part == MusicPart::Snare || note.part == MusicPart::Hat) {
    DrumSlot* slot = &drums_[0];
    for (DrumSlot& s : drums_) {
      if (!s.voice.IsActive()) {
        slot = &s;
        break;
      }
      if (s.startedAt < slot->startedAt) slot = &s;
    }
    const DrumKind kind = note.part == MusicPart::Kick
                              ? DrumKind::Kick
                              : (note.part == MusicPart::Snare ? DrumKind::Snare : DrumKind::Hat);
    slot->voice.Start(kind, note.velocity);
    slot->startedAt = position_;
    PanGains(kind == DrumKind::Hat ? 0.35f : (kind == DrumKind::Snare ? -0.1f : 0.f), slot->left, slot->right);
    return;
  }
  // A free voice, else the oldest: the longest-sounding note is the least missed.
  PitchedSlot* slot = &pitched_[0];
  for (PitchedSlot& s : pitched_) {
    if (!s.voice.IsActive()) {
      slot = &s;
      break;
    }
    if (s.startedAt < slot->startedAt) slot = &s;
  }
  const InstrumentPatch& patch = PatchFor(note.part);
  if (slot->voice.IsActive()) slot->voice.Silence();
  slot->voice.Start(patch, note.hz, note.velocity);
  slot->startedAt = position_;
  slot->releaseAt = position_ + note.length;
  slot->held = true;
  PanGains(patch.pan, slot->left, slot->right);
}

int MusicSequencer::Render(float* stereo, int frames) {
  const std::vector<MusicNote>& notes = score_->notes();
  const std::size_t delayFrames = echo_.size() / 2;
  int written = 0;
  for (; written < frames && position_ < score_->totalFrames(); ++written, ++position_) {
    while (nextNote_ < notes.size() && notes[nextNote_].start <= position_) StartNote(notes[nextNote_++]);
    float left = 0.f, right = 0.f;
    for (PitchedSlot& s : pitched_) {
      if (!s.voice.IsActive()) continue;
      if (s.held && position_ >= s.releaseAt) {
        s.voice.Release();
        s.held = false;
      }
      const float v = s.voice.Next();
      left += v * s.left;
      right += v * s.right;
    }
    for (DrumSlot& s : drums_) {
      if (!s.voice.IsActive()) continue;
      const float v = s.voice.Next();
      left += v * s.left;
      right += v * s.right;
    }
    // Ping-pong: the echo of the middle bounces from left to right.
    const float echoLeft = echo_[2 * echoPos_];
    const float echoRight = echo_[2 * echoPos_ + 1];
    echo_[2 * echoPos_] = 0.5f * (left + right) + echoRight * echoFeedback_ + kAntiDenormal;
    echo_[2 * echoPos_ + 1] = echoLeft * echoFeedback_ + kAntiDenormal;
    if (++echoPos_ >= delayFrames) echoPos_ = 0;
    stereo[2 * written] = SoftLimit(kMasterGain * (left + echoLeft * echoMix_));
    stereo[2 * written + 1] = SoftLimit(kMasterGain * (right + echoRight * echoMix_));
  }
  return written;
}

void MusicSequencer::Rewind() {
  // Fresh voices, noise generators included, so every play is the same to the sample.
  for (PitchedSlot& s : pitched_) s = PitchedSlot();
  std::uint32_t seed = score_->track().seed * 977u + 5u;
  for (DrumSlot& s : drums_) s = DrumSlot{DrumVoice(seed++)};
  std::fill(echo_.begin(), echo_.end(), 0.f);
  echoPos_ = 0;
  position_ = 0;
  nextNote_ = 0;
}

}  // namespace bastivor
