/*
 * Composes a track bar by bar into timed notes, then sorts them by start frame. A bar's place in
 * the piece decides which parts play, and its chord gives the degree that the pitched parts build
 * on. Motifs are redrawn every eight bars. One generator, seeded by the track, serves motifs,
 * melody loudness and drum loudness in turn, so adding, dropping or reordering a draw changes what
 * is drawn after it.
 */
#include "game/audio/music_score.h"

#include <algorithm>
#include <cmath>

#include "game/audio/oscillator.h"
#include "game/audio/synth_random.h"

namespace bastivor {

namespace {

struct MotifNote {
  int eighth;  // 0..7 within the bar
  int degree;  // scale steps above the chord's root
  int eighths;
};
using Motif = std::vector<MotifNote>;

float MidiToHz(int note) { return 440.f * std::exp2(static_cast<float>(note - 69) / 12.f); }

// The composer's sense of where a bar sits in the piece.
enum class Section { Intro, Main, Break, Outro };

// Keeps a reference to the track, which must outlive it, and gives its notes away at the end, so
// one composer makes one score.
class Composer {
 public:
  explicit Composer(const MusicTrack& track) : t_(track), random_(track.seed) {
    sixteenth_ = MusicFramesPerBeat() / 4.0;
  }

  // The floor of 20 also keeps a zero tempo from dividing. At 120 a beat is 22050 frames and a
  // sixteenth 5512.5; the fraction is kept until a note is placed.
  double MusicFramesPerBeat() const { return Oscillator::kSampleRate * 60.0 / std::max(t_.bpm, 20.f); }

  std::vector<MusicNote> Compose() {
    for (int bar = 0; bar < t_.bars; ++bar) {
      if (bar % 8 == 0) NewPhrase();
      const Section section = SectionOf(bar);
      const int chord = t_.progression.empty() ? 0 : t_.progression[bar % t_.progression.size()];
      Pad(bar, chord, section);
      Bass(bar, chord, section);
      Melody(bar, chord, section);
      Arpeggio(bar, chord, section);
      Drums(bar, section);
    }
    // The sequencer walks the list once and stops at the first note still to come, so it relies on
    // this order. Stability keeps notes of one frame in the order the parts added them.
    std::stable_sort(notes_.begin(), notes_.end(),
                     [](const MusicNote& a, const MusicNote& b) { return a.start < b.start; });
    return std::move(notes_);
  }

 private:
  // The intro wins in a very short piece. With 32 bars: 0 to 3 intro, 4 to 15 main, 16 to 23
  // break, 24 to 29 main, 30 and 31 outro.
  Section SectionOf(int bar) const {
    if (bar < 4) return Section::Intro;
    if (bar >= t_.bars - 2) return Section::Outro;
    if ((bar / 8) % 3 == 2) return Section::Break;
    return Section::Main;
  }

  // Rounds the octave down for negative degrees too, so the index stays inside the scale: with
  // seven notes, degree -1 gives octave -1 and index 6, which in major is 11 - 12 = -1.
  int Semitones(int degree) const {
    const int n = std::max<int>(1, static_cast<int>(t_.scale.size()));
    const int octave = degree >= 0 ? degree / n : -((-degree + n - 1) / n);
    const int index = degree - octave * n;
    return (t_.scale.empty() ? 0 : t_.scale[index]) + 12 * octave;
  }

  // Counts from the start of the piece and rounds once, so rounding errors do not build up over
  // the bars.
  std::int64_t Frame(int bar, double step) const {
    const bool off = (static_cast<int>(std::floor(step)) % 2) == 1;
    return static_cast<std::int64_t>(std::llround((bar * 16 + step + (off ? t_.swing : 0.f)) * sixteenth_));
  }

  void Add(MusicPart part, std::int64_t start, double lengthSixteenths, float hz, float velocity) {
    const auto length = static_cast<std::int32_t>(std::max(1.0, lengthSixteenths * sixteenth_));
    notes_.push_back({start, length, part, hz, velocity});
  }

  void Pad(int bar, int chord, Section section) {
    const float velocity = section == Section::Intro ? 0.45f + 0.1f * bar : (section == Section::Break ? 0.8f : 0.65f);
    // The last chord is held eight sixteenths past the final bar, into the tail.
    const double length = section == Section::Outro && bar == t_.bars - 1 ? 24.0 : 15.5;
    for (int k : {0, 2, 4}) {
      Add(MusicPart::Pad, Frame(bar, 0), length, MidiToHz(t_.rootNote + Semitones(chord + k)), velocity);
    }
  }

  void Bass(int bar, int chord, Section section) {
    const int root = t_.rootNote - 12 + Semitones(chord);
    if (section == Section::Intro || section == Section::Outro) {
      Add(MusicPart::Bass, Frame(bar, 0), section == Section::Outro ? 14.0 : 7.0, MidiToHz(root), 0.7f);
      return;
    }
    const std::string& p = t_.bassPattern;
    for (int s = 0; s < 16 && s < static_cast<int>(p.size()); ++s) {
      int note = root;
      if (p[s] == 'o')
        note = root + 12;
      else if (p[s] == 'f')
        note = t_.rootNote - 12 + Semitones(chord + 4);
      else if (p[s] != 'x')
        continue;
      // A note lasts through the rests after it, up to four steps in all: three rests give 4 *
      // 0.85 = 3.4 sixteenths, leaving a small gap before the next.
      int gap = 1;
      while (s + gap < 16 && s + gap < static_cast<int>(p.size()) && p[s + gap] == '.' && gap < 4) ++gap;
      Add(MusicPart::Bass, Frame(bar, s), gap * 0.85, MidiToHz(note), s % 4 == 0 ? 0.9f : 0.75f);
    }
  }

  Motif MakeMotif() {
    Motif motif;
    int degree = 2 * random_.NextInt(3);  // start on a chord tone
    for (int e = 0; e < 8;) {
      // Eighths 0 and 4 are likelier to sound: a density of 0.55 becomes 0.8 there.
      const float chance = t_.melodyDensity + (e % 4 == 0 ? 0.25f : 0.f);
      if (random_.NextUnit() >= chance) {
        ++e;
        continue;
      }
      static constexpr int kSteps[] = {-2, -1, -1, 0, 1, 1, 2, 3};
      // The clamp comes before the nudge below, so a 9 on a strong beat can end as 10.
      degree = std::clamp(degree + kSteps[random_.NextInt(8)], -2, 9);
      // Strong beats prefer chord tones, which keeps the tune on the harmony.
      if (e % 4 == 0 && degree % 2 != 0) degree += random_.NextInt(2) ? 1 : -1;
      const int eighths = std::min(8 - e, 1 + random_.NextInt(e == 6 ? 2 : 3));
      motif.push_back({e, degree, eighths});
      e += eighths;
    }
    return motif;
  }

  void NewPhrase() {
    a_ = MakeMotif();
    c_ = MakeMotif();
    // The answer keeps the call's first half and changes its end.
    b_.clear();
    // Notes are picked by where they start, so one from eighth 3 may still sound into the second
    // half.
    for (const MotifNote& n : a_) {
      if (n.eighth < 4) b_.push_back(n);
    }
    for (const MotifNote& n : c_) {
      if (n.eighth >= 4) b_.push_back(n);
    }
  }

  void Melody(int bar, int chord, Section section) {
    if (section == Section::Intro || section == Section::Outro || section == Section::Break) return;
    static constexpr int kPlan[] = {0, 1, 0, 2};
    const Motif& motif = kPlan[bar % 4] == 0 ? a_ : (kPlan[bar % 4] == 1 ? b_ : c_);
    for (const MotifNote& n : motif) {
      const int note = t_.rootNote + 12 * t_.leadOctave + Semitones(chord + n.degree);
      const float velocity = 0.75f + 0.2f * random_.NextUnit();
      Add(MusicPart::Lead, Frame(bar, n.eighth * 2.0), n.eighths * 2.0 * 0.9, MidiToHz(note), velocity);
    }
  }

  void Arpeggio(int bar, int chord, Section section) {
    const bool plays = section == Section::Break || (section == Section::Main && t_.arpThroughout);
    if (!plays) return;
    static constexpr int kTones[] = {0, 2, 4, 7, 4, 2};
    for (int s = 0; s < 16; ++s) {
      // Adding the bar starts the six-tone figure one tone later each time; degree 7 is the octave
      // in a seven-note scale.
      const int note = t_.rootNote + 12 + Semitones(chord + kTones[(s + bar) % 6]);
      Add(MusicPart::Arp, Frame(bar, s), 0.8, MidiToHz(note), s % 4 == 0 ? 0.85f : 0.6f);
    }
  }

  void DrumLine(int bar, const std::string& pattern, MusicPart part, float humanise) {
    for (int s = 0; s < 16 && s < static_cast<int>(pattern.size()); ++s) {
      if (pattern[s] != 'x' && pattern[s] != 'a') continue;
      // The variation only softens: an accent with 0.2 lands between 0.8 and 1.
      const float velocity = (pattern[s] == 'a' ? 1.f : 0.7f) - humanise * random_.NextUnit();
      Add(part, Frame(bar, s), 1.0, 0.f, velocity);
    }
  }

  void Drums(int bar, Section section) {
    switch (section) {
      case Section::Intro:
        if (bar >= 2) DrumLine(bar, t_.hatPattern, MusicPart::Hat, 0.2f);
        break;
      case Section::Break:
        DrumLine(bar, t_.hatPattern, MusicPart::Hat, 0.2f);
        break;
      case Section::Main:
        DrumLine(bar, t_.kickPattern, MusicPart::Kick, 0.05f);
        DrumLine(bar, t_.hatPattern, MusicPart::Hat, 0.2f);
        // With 32 bars the fill falls on bars 7, 15 and 29.
        if (bar % 8 == 7 || SectionOf(bar + 1) != Section::Main) {
          DrumLine(bar, "....x.......xxxa", MusicPart::Snare, 0.1f);  // a fill into what comes next
        } else {
          DrumLine(bar, t_.snarePattern, MusicPart::Snare, 0.1f);
        }
        break;
      case Section::Outro:
        if (bar == t_.bars - 1) DrumLine(bar, "a...............", MusicPart::Kick, 0.f);
        break;
    }
  }

  const MusicTrack& t_;
  SynthRandom random_;
  double sixteenth_ = 0;
  Motif a_, b_, c_;
  std::vector<MusicNote> notes_;
};

}  // namespace

std::shared_ptr<const MusicScore> MusicScore::Compose(const MusicTrack& track) {
  auto score = std::make_shared<MusicScore>();
  score->track_ = track;
  // The composer reads the score's own copy, so track_ must be set first.
  Composer composer(score->track_);
  score->framesPerBeat_ = composer.MusicFramesPerBeat();
  score->notes_ = composer.Compose();
  // For example, 32 bars at 104 take 73.8 s, and the tail makes it 76.3 s.
  const double musicFrames = score->framesPerBeat_ * 4.0 * std::max(track.bars, 0);
  score->totalFrames_ = static_cast<std::int64_t>(std::llround(musicFrames + kTailSeconds * Oscillator::kSampleRate));
  return score;
}

double MusicScore::seconds() const { return static_cast<double>(totalFrames_) / Oscillator::kSampleRate; }

}  // namespace bastivor
