/*
 * Turns a cue name and a variant number into a finished mono buffer of samples. The name drives
 * every choice: it seeds the random generator, sets the buffer length, picks the recipe or boss
 * call, and selects the loudness category and the number of variants, so renaming a cue changes
 * more than its lookup. A recipe layers instruments into one shared Cue, whose helpers apply the
 * variant's pitch shift. Layers add up in whatever order they are placed, except around throb,
 * which reshapes what is already in the buffer and leaves later layers alone. Rendering ends with
 * a fade to zero and then the loudness step.
 */
#include "CueComposer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "Loudness.h"
#include "Synth.h"

namespace {

constexpr int RATE = Synth::RATE;

// Pitch: everything sits on one pentatonic scale (D major pentatonic), so cues never clash with the music.
double note(int degree, int octave = 0) {
  // Semitone offsets of the five degrees above the root, so degree 5 is the root again one octave
  // up: note(5, 0) equals note(0, 1), about 587.3 Hz.
  static const int steps[5] = {0, 2, 4, 7, 9};
  // Adding 5 before the second modulo folds negative degrees into 0..4, because % keeps the sign
  // of its left operand in C++. Degree -2 gives d = 3.
  const int d = ((degree % 5) + 5) % 5;
  // degree - d is an exact multiple of 5, so the division loses nothing even below zero: degree -2
  // gives (-2 - 3) / 5 = -1, one octave down.
  const int o = octave + (degree - d) / 5;
  // Equal temperament, 12 semitones to the octave. note(3, -2) is 7 - 24 = -17 semitones, or about
  // 110 Hz.
  return 293.66 * std::pow(2.0, (steps[d] + 12 * o) / 12.0);
}

// Mixes the name byte by byte and then the variant, so variants of one cue start from different
// random states while a repeated render starts from the same one. Variant 0 leaves the name's hash
// as it is.
uint64_t seed_of(std::string_view s, int k) {
  uint64_t h = 1469598103934665603ull;
  // The unsigned cast keeps a byte above 127 from sign-extending into the upper bits of the hash.
  for (char c : s) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return h ^ (static_cast<uint64_t>(k) * 0x9e3779b97f4a7c15ull);
}

// substr clamps to the end of s, so a name shorter than the prefix compares unequal instead of
// throwing.
bool starts(std::string_view s, std::string_view p) {
  return s.substr(0, p.size()) == p;
}

// A cue being built: one mono buffer and the instruments placed on it, every pitch shifted by the variant's
// small step.
struct Cue {
  // Its length is fixed at construction. Instruments that run past the end are cut, so length_of
  // must leave room for a recipe's last layer.
  std::vector<float> v;
  // Recipes that draw from it directly share this one stream, so adding or removing a draw changes
  // the values of the draws after it in that cue.
  Rng rng;
  // A frequency factor, 1.0 for the middle of the variant range.
  double pitch;

  // Spreads the variants evenly around the written pitch in steps of 0.045. Four variants give
  // 0.9325, 0.9775, 1.0225 and 1.0675; a lone variant 0 gives exactly 1.0. Changing a cue's
  // variant count therefore retunes its existing variants: going from two to three moves variant 0
  // from 0.9775 to 0.955. An index outside the range is not rejected, it just continues the line.
  Cue(double seconds, std::string_view name, int variant, int variants)
      : v(static_cast<size_t>(seconds * RATE), 0.0f),
        rng(seed_of(name, variant)),
        pitch(1.0 + 0.045 * (variant - (variants - 1) / 2.0)) {}

  // Mixes by summing, with no clipping or scaling on the way, so overlapping layers may exceed 1.0
  // until the loudness step in render.
  void add(const std::vector<float>& s, double at, double gain) {
    const auto start = static_cast<long>(std::lround(at * RATE));
    for (size_t i = 0; i < s.size(); ++i) {
      const long k = start + static_cast<long>(i);
      // Samples before the start of the cue are skipped one at a time so the rest of the sound
      // still lands; past the end nothing more can fit, so the loop stops.
      if (k < 0) continue;
      if (k >= static_cast<long>(v.size())) break;
      v[static_cast<size_t>(k)] += static_cast<float>(s[i] * gain);
    }
  }
  // This and the helpers below multiply frequencies by pitch exactly once, so recipes must pass
  // unshifted values. Durations, gains, decays and the bell's ratio stay unscaled: a higher
  // variant is not a shorter one.
  void pluck(double f, double at, double gain, double dur = 0.8, double bright = 0.7, double decay = 0.5) {
    add(Synth::pluck(f * pitch, dur, bright, decay, rng), at, gain);
  }
  void tone(double f0, double f1, double at, double dur, double gain, double attack = 0.005, double shape = 0) {
    add(Synth::tone(f0 * pitch, f1 * pitch, dur, attack, shape), at, gain);
  }
  void bell(double f, double at, double dur, double gain, double ratio = 1.4, double index = 2.0) {
    add(Synth::bell(f * pitch, ratio, index, dur), at, gain);
  }
  void metal(double f, double at, double dur, double gain, double bright = 0.3) {
    add(Synth::metal(f * pitch, dur, bright, rng), at, gain);
  }
  // c0 and c1 are shifted like notes, so the noise layers of a variant move together with its
  // pitched ones.
  void noise(double c0, double c1, double at, double dur, double gain, double q = 1.5, double attack = 0.003) {
    add(Synth::noise(c0 * pitch, c1 * pitch, q, dur, attack, rng), at, gain);
  }
  void thump(double f0, double f1, double at, double dur, double gain) {
    add(Synth::thump(f0 * pitch, f1 * pitch, dur), at, gain);
  }
  void knock(double f, double at, double gain, double decay = 60, double click = 0.3) {
    add(Synth::knock(f * pitch, decay, click, rng), at, gain);
  }
  void drop(double f0, double f1, double at, double dur, double gain) {
    add(Synth::drop(f0 * pitch, f1 * pitch, dur, rng), at, gain);
  }
  void flute(double f, double at, double hold, double release, double gain, double breath = 0.15, double hollow = 0) {
    add(Synth::flute(f * pitch, hold, release, breath, hollow, rng), at, gain);
  }
  void bowed(double f, double at, double hold, double release, double gain) {
    add(Synth::bowed(f * pitch, hold, release, rng), at, gain);
  }
  // Throbs the sound between `from` and `to` seconds at `rate` Hz (a growl, a whir, a swarm).
  void throb(double from, double to, double rate, double depth) {
    // Clamping to the buffer size lets a recipe name an end time beyond the cue without writing
    // out of bounds.
    for (size_t i = static_cast<size_t>(from * RATE); i < std::min(v.size(), static_cast<size_t>(to * RATE)); ++i) {
      // Time counts from the start of the cue, not from `from`, so two throbs at one rate would
      // stay in phase with each other.
      const double t = static_cast<double>(i) / RATE;
      // The gain swings between 1 - depth and 1 and never boosts: depth 0.8 moves between 0.2 and
      // 1.0. It scales the whole mix so far, so a layer that should stay steady has to be added
      // after the throb.
      v[i] = static_cast<float>(v[i] * (1.0 - depth * (0.5 + 0.5 * std::sin(2 * M_PI * rate * t))));
    }
  }
  // A quick run of short rattles (chains, coins, chitter): `n` hits `gap` apart from `at`.
  void rattle(int n, double at, double gap, double f, double gain, double bright) {
    // The jitter shifts a hit by a fraction of the gap to keep the run from sounding mechanical.
    // Gain falls in a line towards half: with n = 6 the last hit has 1 - 0.5 * 5 / 6, about 0.58
    // of the first. The leading 0.5 keeps that division in floating point.
    for (int i = 0; i < n; ++i) {
      const double jitter = 0.3 * rng.randf();
      metal(f * (0.9 + 0.25 * rng.randf()), at + gap * (i + jitter), 0.12, gain * (1.0 - 0.5 * i / n), bright);
    }
  }
};

using Recipe = std::function<void(Cue&)>;

// The recipes. Each names its sound and, for the families that share an idea, what sets it apart.
const std::map<std::string, Recipe, std::less<>>& recipes() {
  // Built on the first call and kept for the life of the program, so the returned reference stays
  // valid. Keys must be unique: std::map ignores a later entry whose name is already present,
  // without an error.
  static const std::map<std::string, Recipe, std::less<>> table = {
      // The weapons: a tearing slash, a crack, a bowstring, a spinning whir.
      {"claw",
       [](Cue& c) {
         // The swipes start 35 ms apart but last 100 ms, so they overlap into one tear rather than
         // two separate hits.
         for (int i = 0; i < 2; ++i) c.noise(6500, 1500, 0.035 * i, 0.1, 0.6, 2.2);
         c.thump(190, 90, 0.0, 0.12, 0.4);
       }},
      {"claw_heavy",
       [](Cue& c) {
         for (int i = 0; i < 3; ++i) c.noise(5500, 1100, 0.04 * i, 0.12, 0.55, 2.0);
         // Thump and metal both start at 0.06, between the second and third swipe, which puts the
         // weight inside the slash instead of ahead of it.
         c.thump(130, 45, 0.06, 0.32, 0.9);
         c.metal(160, 0.06, 0.25, 0.3, 0.0);
       }},
      {"whip",
       [](Cue& c) {
         c.noise(600, 5200, 0.0, 0.14, 0.35, 3.0, 0.1);
         // The crack and its knock share 0.13, just before the rising whoosh ends at 0.14, so no
         // gap opens between swing and snap.
         c.noise(9000, 4000, 0.13, 0.03, 0.9, 0.7);
         c.knock(3200, 0.13, 0.35, 90, 0.8);
       }},
      {"arrow",
       [](Cue& c) {
         c.tone(520, 430, 0.0, 0.12, 0.5, 0.001, 0.4);
         c.pluck(note(2, 1), 0.0, 0.35, 0.3, 0.9, 0.2);
         c.noise(7200, 3200, 0.02, 0.26, 0.28, 7.0, 0.02);
       }},
      {"wheel",
       [](Cue& c) {
         c.noise(1300, 2400, 0.0, 0.32, 0.5, 3.5, 0.04);
         // Placed between the two layers on purpose of order: the noise is chopped 22 times a
         // second, while the metal added next rings on evenly.
         c.throb(0.0, 0.32, 22, 0.8);
         c.metal(620, 0.04, 0.3, 0.2, 0.5);
       }},
      // Hits: the thud of a landed blow, its heavy form, a guard's clang and its shattering.
      {"hit",
       [](Cue& c) {
         c.thump(230, 80, 0.0, 0.13, 0.9);
         c.noise(3200, 800, 0.0, 0.05, 0.5, 1.0);
       }},
      {"hit_heavy",
       [](Cue& c) {
         c.thump(150, 42, 0.0, 0.34, 1.0);
         c.noise(1800, 260, 0.0, 0.2, 0.5, 0.9);
         c.knock(420, 0.0, 0.3, 40, 0.6);
       }},
      {"shield",
       [](Cue& c) {
         c.metal(760, 0.0, 0.5, 0.5, 0.25);
         c.knock(1450, 0.0, 0.25, 50, 0.4);
       }},
      {"shield_break",
       [](Cue& c) {
         for (int i = 0; i < 6; ++i) c.metal(2200 + 500 * c.rng.randf(), 0.015 * i, 0.35, 0.25, 0.7);
         c.noise(7000, 1500, 0.0, 0.4, 0.5, 1.0);
         c.thump(200, 60, 0.0, 0.25, 0.6);
       }},
      // Devouring and the dodge.
      {"grasp",
       [](Cue& c) {
         c.thump(140, 60, 0.0, 0.22, 0.7);
         c.noise(300, 2200, 0.02, 0.28, 0.35, 2.0, 0.12);
         c.pluck(note(0, -1), 0.08, 0.45, 0.6, 0.5, 0.4);
       }},
      {"bind",
       [](Cue& c) {
         c.noise(900, 300, 0.0, 0.4, 0.4, 2.5, 0.05);
         // The end frequency is 0.94 of the start, so the tone sags from about 110 Hz to 103 Hz.
         c.tone(note(3, -2), note(3, -2) * 0.94, 0.0, 0.5, 0.35, 0.02, 0.5);
         c.rattle(3, 0.05, 0.07, 1200, 0.25, 0.2);
       }},
      {"harvest",
       [](Cue& c) {
         // Doubling the index skips every other degree: 0, 2, 4, 6 come out at 0, 4, 9 and 14
         // semitones, a spread chord instead of a scale run.
         for (int i = 0; i < 4; ++i) c.pluck(note(i * 2, 0), 0.07 * i, 0.45, 0.7, 0.8, 0.6);
         c.bell(note(3, 2), 0.25, 0.6, 0.2);
       }},
      {"dash", [](Cue& c) { c.noise(450, 3800, 0.0, 0.22, 0.6, 1.3, 0.05); }},
      // The charged skill.
      {"charged",
       [](Cue& c) {
         for (int i = 0; i < 5; ++i) c.bell(note(i, 1), 0.06 * i, 0.5, 0.18, 2.0, 1.5);
         c.tone(note(0, 0), note(0, 0), 0.0, 0.6, 0.15, 0.2);
       }},
      {"skill_prepare",
       [](Cue& c) {
         c.noise(200, 1600, 0.0, 0.55, 0.35, 2.0, 0.4);
         c.tone(note(0, -1), note(0, 0), 0.0, 0.6, 0.35, 0.3, 0.3);
       }},
      {"skill_claw",
       [](Cue& c) {
         for (int i = 0; i < 3; ++i) c.noise(7000, 1200, 0.05 * i, 0.16, 0.5, 2.0);
         c.thump(110, 40, 0.1, 0.6, 0.9);
         c.pluck(note(0, -1), 0.1, 0.45, 1.0, 0.6, 0.6);
         c.pluck(note(2, 0), 0.12, 0.3, 0.9, 0.8, 0.5);
       }},
      {"skill_bind",
       [](Cue& c) {
         c.thump(90, 38, 0.0, 0.6, 0.8);
         c.noise(1400, 250, 0.0, 0.7, 0.35, 1.2, 0.15);
         c.rattle(6, 0.05, 0.06, 900, 0.3, 0.1);
         c.pluck(note(3, -2), 0.02, 0.4, 1.0, 0.4, 0.7);
       }},
      {"skill_whip",
       [](Cue& c) {
         for (int i = 0; i < 3; ++i) {
           c.noise(800, 5000, 0.12 * i, 0.1, 0.3, 3.0, 0.06);
           // Each crack starts at the moment its own whoosh ends, 0.1 s after that whoosh began;
           // the two offsets have to change together.
           c.noise(9500, 4200, 0.1 + 0.12 * i, 0.03, 0.8, 0.7);
         }
         c.tone(note(4, 0), note(4, 1), 0.0, 0.5, 0.2, 0.05, 0.3);
       }},
      {"skill_arrow",
       [](Cue& c) {
         for (int i = 0; i < 5; ++i) {
           c.tone(540, 440, 0.07 * i, 0.1, 0.25, 0.001, 0.4);
           c.noise(8000, 3000, 0.02 + 0.07 * i, 0.3, 0.22, 7.0, 0.02);
         }
         // The five shots start at 0.0 to 0.28 in steps of 0.07, so the bell at 0.35 falls where a
         // sixth would and closes the volley in rhythm.
         c.bell(note(2, 1), 0.35, 0.8, 0.18, 3.0, 1.0);
       }},
      {"skill_wheel",
       [](Cue& c) {
         c.noise(900, 3200, 0.0, 0.9, 0.5, 3.0, 0.1);
         // Runs before the metal and the thump, which therefore keep their full level over the
         // pulsing whir.
         c.throb(0.0, 0.9, 16, 0.75);
         c.metal(500, 0.1, 0.8, 0.25, 0.6);
         c.thump(100, 45, 0.5, 0.4, 0.5);
       }},
      {"skill_echo",
       [](Cue& c) {
         // Each repeat has 0.55 of the gain before it: 0.8, 0.44, 0.24, 0.13. The bells below use
         // the same 0.14 s spacing so both fade as one echo.
         for (int i = 0; i < 4; ++i) c.thump(200, 70, 0.14 * i, 0.16, 0.8 * std::pow(0.55, i));
         for (int i = 0; i < 4; ++i) c.bell(note(4, 1), 0.14 * i, 0.3, 0.2 * std::pow(0.6, i), 2.0, 1.0);
       }},
      // The run's turns.
      {"level",
       [](Cue& c) {
         // Degrees 5 to 9 are the five scale notes one octave up. The bell at 0.4 takes the next
         // 0.08 s slot after the last pluck at 0.32.
         for (int i = 0; i < 5; ++i) c.pluck(note(i + 5, 0), 0.08 * i, 0.5, 0.9, 0.8, 0.7);
         c.bell(note(0, 2), 0.4, 0.8, 0.25);
       }},
      {"hurt",
       [](Cue& c) {
         // The traveler's hurt stings: a harsh bright jab over a short knock, ringing off in a falling tone.
         c.bell(1200, 0.0, 0.25, 0.5, 1.73, 8.0);
         c.knock(300, 0.0, 0.5, 40, 0.8);
         c.tone(520, 260, 0.02, 0.35, 0.3, 0.005, 0.6);
       }},
      {"boss",
       [](Cue& c) {
         c.metal(90, 0.0, 2.2, 0.7, 0.0);
         c.thump(80, 35, 0.0, 0.8, 0.9);
         c.thump(80, 35, 0.5, 0.8, 0.7);
         c.pluck(note(0, -1), 0.9, 0.5, 1.2, 0.4, 0.8);
       }},
      {"warning",
       [](Cue& c) {
         // The second tone is lower, about 659 Hz after 880 Hz, and starts 20 ms after the first
         // ends, so the two are heard as separate.
         c.tone(note(3, 1), note(3, 1), 0.0, 0.14, 0.5, 0.005, 0.3);
         c.tone(note(1, 1), note(1, 1), 0.16, 0.18, 0.5, 0.005, 0.3);
       }},
      {"win",
       [](Cue& c) {
         // Scale degrees, not semitones. The last, 10, is the root two octaves up, and its pluck
         // starts at 0.6 and asks for 1.4 s, which needs the 2.4 s length.
         const int line[6] = {0, 2, 4, 5, 7, 10};
         for (int i = 0; i < 6; ++i) c.pluck(note(line[i], 0), 0.12 * i, 0.45, 1.4, 0.8, 0.8);
         c.bell(note(0, 1), 0.7, 1.2, 0.3);
         c.bell(note(2, 1), 0.72, 1.2, 0.2);
       }},
      {"lose",
       [](Cue& c) {
         // Steps down through degrees 4, 2, 0 and -2; the negative one relies on note folding it
         // into the octave below, about 110 Hz.
         for (int i = 0; i < 4; ++i) c.pluck(note(4 - i * 2, -1), 0.2 * i, 0.45, 1.3, 0.4, 0.8);
         c.tone(note(0, -2), note(0, -2) * 0.97, 0.0, 1.6, 0.2, 0.2);
       }},
      {"unlock",
       [](Cue& c) {
         for (int i = 0; i < 6; ++i) c.bell(note(i * 2, 1), 0.06 * i, 0.7, 0.2, 3.0, 1.0);
       }},
      // Cores banked: a spill of small coins running up into a chord; a purchase is one heavy coin set down and
      // a single chime.
      {"ui_reward",
       [](Cue& c) {
         // The coins step upward from 2400 to 3700 at 0.05 s intervals, and the first bell at 0.3
         // takes the slot right after them.
         for (int i = 0; i < 6; ++i) c.metal(2400 + 260 * i, 0.05 * i, 0.18, 0.25, 0.6);
         c.bell(note(0, 2), 0.3, 0.5, 0.2, 3.5, 1.2);
         c.bell(note(2, 2), 0.33, 0.5, 0.16, 3.5, 1.2);
       }},
      {"ui_purchase",
       [](Cue& c) {
         c.knock(1700, 0.0, 0.6, 45, 0.6);
         c.metal(1300, 0.0, 0.3, 0.3, 0.2);
         c.bell(note(4, 1), 0.08, 0.45, 0.3, 1.41, 2.0);
       }},
      // Map hazards and boss signature moves.
      {"warn_area",
       [](Cue& c) {
         c.tone(73, 73, 0.0, 0.6, 0.6, 0.08, 0.3);
         c.noise(200, 120, 0.0, 0.6, 0.3, 1.0, 0.1);
         c.throb(0.0, 0.6, 7, 0.7);
       }},
      {"lamp_ignite",
       [](Cue& c) {
         c.noise(300, 2600, 0.0, 0.36, 0.5, 1.0, 0.03);
         // The random delay is multiplied by i, so the first crackle sits at exactly 0.05 and
         // later ones scatter over a widening span.
         for (int i = 0; i < 7; ++i)
           c.knock(2500 + 1500 * c.rng.randf(), 0.05 + 0.04 * i * c.rng.randf() * 2, 0.15, 200, 1.0);
         c.pluck(note(4, 0), 0.04, 0.25, 0.5, 0.9, 0.3);
       }},
      {"stone_line",
       [](Cue& c) {
         c.noise(180, 620, 0.0, 0.55, 0.6, 0.8, 0.02);
         // Comes before the knock so that the grinding noise shudders but the impact at 0.3 stays
         // whole.
         c.throb(0.0, 0.55, 31, 0.5);
         c.knock(260, 0.3, 0.4, 30, 0.6);
       }},
      {"tide_outer",
       [](Cue& c) {
         // A wave rising to break: a low swell, then the crash.
         c.noise(150, 400, 0.0, 0.4, 0.5, 0.7, 0.3);
         // Starts 50 ms before the swell ends, so the crash grows out of it without a dip.
         c.noise(3000, 500, 0.35, 0.5, 0.6, 0.8, 0.01);
         c.tone(note(1, -1), note(0, -1), 0.0, 0.7, 0.18, 0.15);
       }},
      {"tide_inner",
       [](Cue& c) {
         c.noise(1300, 420, 0.0, 0.45, 0.45, 1.2, 0.06);
         for (int i = 0; i < 3; ++i) c.drop(700 + 200 * i, 1400 + 300 * i, 0.08 + 0.09 * i, 0.12, 0.3);
       }},
      {"enemy_ground",
       [](Cue& c) {
         // The enemy_ prefix gives this hazard the enemy category and two variants, unlike its
         // neighbours here that fall through to "signature".
         c.thump(92, 40, 0.0, 0.45, 0.9);
         c.noise(850, 150, 0.0, 0.5, 0.5, 0.7);
         for (int i = 0; i < 4; ++i) c.knock(240 + 120 * c.rng.randf(), 0.08 + 0.06 * i, 0.25, 35, 0.5);
       }},
      {"bell_wave",
       [](Cue& c) {
         c.bell(note(0, -1), 0.0, 1.4, 0.6, 1.41, 3.0);
         c.bell(note(2, 0), 0.0, 1.1, 0.25, 2.76, 2.0);
       }},
      {"burrow_erupt",
       [](Cue& c) {
         c.noise(60, 320, 0.0, 0.5, 0.7, 0.9, 0.35);
         // The noise takes 0.35 s to build, and the thump at 0.42 is the break at its top. The
         // thump would end at 0.92, so the 0.9 s buffer cuts its last 20 ms.
         c.thump(70, 30, 0.42, 0.5, 1.0);
         for (int i = 0; i < 6; ++i) c.knock(180 + 200 * c.rng.randf(), 0.45 + 0.05 * i, 0.3, 25, 0.9);
       }},
      {"maw_pull",
       [](Cue& c) {
         c.noise(3200, 280, 0.0, 0.6, 0.5, 1.5, 0.3);
         c.tone(110, 70, 0.0, 0.6, 0.35, 0.2, 0.6);
         c.throb(0.0, 0.6, 11, 0.5);
       }},
      {"hunter_lunge",
       [](Cue& c) {
         c.noise(380, 3400, 0.0, 0.35, 0.55, 1.5, 0.08);
         c.tone(95, 120, 0.0, 0.4, 0.4, 0.05, 0.7);
         c.throb(0.0, 0.4, 27, 0.6);
       }},
      {"thorn_erupt",
       [](Cue& c) {
         for (int i = 0; i < 5; ++i) {
           c.knock(700 + 300 * i, 0.05 * i, 0.4, 70, 0.8);
           c.noise(3500, 1200, 0.05 * i, 0.06, 0.3, 2.0);
         }
       }},
      {"brood_spawn",
       [](Cue& c) {
         for (int i = 0; i < 14; ++i) c.knock(3000 + 2500 * c.rng.randf(), 0.5 * c.rng.randf(), 0.2, 300, 1.0);
         c.noise(600, 300, 0.0, 0.5, 0.3, 3.0, 0.1);
         // Last in the recipe, so it flutters the scattered clicks as well as the noise.
         c.throb(0.0, 0.5, 40, 0.6);
       }},
      {"candle_link",
       [](Cue& c) {
         c.bell(note(4, 0), 0.0, 0.6, 0.3, 2.0, 1.0);
         c.bell(note(1, 1), 0.12, 0.6, 0.25, 2.0, 1.0);
         c.noise(400, 1800, 0.05, 0.4, 0.25, 1.0, 0.08);
       }},
      {"colossus_crash",
       [](Cue& c) {
         c.thump(62, 26, 0.0, 0.9, 1.0);
         c.noise(700, 90, 0.0, 0.8, 0.6, 0.6);
         c.metal(110, 0.02, 0.6, 0.3, 0.0);
         for (int i = 0; i < 5; ++i) c.knock(150 + 100 * c.rng.randf(), 0.15 + 0.08 * i, 0.3, 20, 0.7);
       }},
      {"executioner_slam",
       [](Cue& c) {
         c.metal(320, 0.0, 0.7, 0.45, 0.6);
         c.thump(75, 32, 0.08, 0.6, 1.0);
         c.noise(900, 200, 0.08, 0.4, 0.4, 0.8);
       }},
      {"chain_throw",
       [](Cue& c) {
         c.rattle(8, 0.0, 0.035, 1700, 0.35, 0.5);
         c.noise(2200, 5200, 0.0, 0.25, 0.2, 2.0);
       }},
      {"mirror_guard",
       [](Cue& c) {
         // A boss has this name too; its call is the separate cue boss_warn_mirror_guard, handled
         // in boss_call.
         for (int i = 0; i < 4; ++i) c.bell(note(i * 2, 2), 0.03 * i, 0.7, 0.22, 3.7, 1.5);
         c.noise(6000, 9000, 0.0, 0.5, 0.12, 4.0, 0.1);
       }},
      {"poison_bloom",
       [](Cue& c) {
         for (int i = 0; i < 8; ++i) c.drop(180 + 140 * c.rng.randf(), 420 + 200 * c.rng.randf(), 0.06 * i, 0.14, 0.5);
         c.noise(2500, 5000, 0.0, 0.6, 0.2, 1.0, 0.2);
       }},
      {"tide_lane",
       [](Cue& c) {
         // Water rushing along a channel: a steady rush full of bubbles.
         c.noise(700, 1100, 0.0, 0.8, 0.5, 2.5, 0.05);
         // The bubbles are added afterwards and so keep their level while the rush wavers beneath
         // them.
         c.throb(0.0, 0.8, 9, 0.4);
         for (int i = 0; i < 9; ++i) c.drop(400 + 500 * c.rng.randf(), 900 + 600 * c.rng.randf(), 0.08 * i, 0.08, 0.3);
       }},
      {"abyss_dive",
       [](Cue& c) {
         c.noise(2200, 200, 0.0, 0.5, 0.6, 1.0, 0.02);
         c.thump(60, 28, 0.15, 0.7, 0.9);
         for (int i = 0; i < 5; ++i) c.drop(300 + 200 * i, 700 + 250 * i, 0.3 + 0.08 * i, 0.1, 0.3);
       }},
      {"eye_beam",
       [](Cue& c) {
         c.tone(note(0, 1), note(3, 2), 0.0, 0.8, 0.35, 0.1, 0.3);
         c.bell(note(3, 1), 0.0, 0.8, 0.2, 5.03, 6.0);
         // At 55 Hz the modulation is too fast to hear as pulses and turns into a rough buzz on
         // the beam.
         c.throb(0.0, 0.8, 55, 0.4);
       }},
      // Enemy attacks, one sound each.
      {"enemy_ring",
       [](Cue& c) {
         for (int i = 0; i < 4; ++i) c.pluck(note(i, 1), 0.03 * i, 0.35, 0.4, 0.9, 0.2);
         c.noise(800, 3000, 0.0, 0.35, 0.2, 2.0, 0.1);
       }},
      {"enemy_shot",
       [](Cue& c) {
         c.bell(900, 0.0, 0.2, 0.5, 0.5, 4.0);
         c.tone(900, 300, 0.0, 0.18, 0.4, 0.002, 0.3);
       }},
      {"enemy_dash",
       [](Cue& c) {
         // Feet pushing off, then a whoosh that falls away as it passes.
         c.thump(140, 70, 0.0, 0.08, 0.7);
         // A softer second footfall 70 ms after the first; the whoosh starts at 0.06, just ahead
         // of it, so the steps run into the movement.
         c.thump(140, 70, 0.07, 0.08, 0.5);
         c.noise(3000, 450, 0.06, 0.3, 0.5, 2.0, 0.01);
       }},
      {"enemy_guard",
       [](Cue& c) {
         c.knock(520, 0.0, 0.6, 40, 0.5);
         c.metal(900, 0.02, 0.25, 0.25, 0.3);
       }},
      {"enemy_steal",
       [](Cue& c) {
         c.tone(note(4, 1), note(0, 0), 0.0, 0.3, 0.35, 0.01, 0.2);
         c.noise(3000, 700, 0.1, 0.25, 0.3, 2.0, 0.05);
       }},
      {"enemy_chain",
       [](Cue& c) {
         c.rattle(4, 0.0, 0.05, 1300, 0.35, 0.35);
         c.noise(7000, 3000, 0.18, 0.04, 0.6, 0.8);
       }},
      {"enemy_sweep",
       [](Cue& c) {
         // A heavy swing low in the range that ends in a scrape.
         c.noise(280, 900, 0.0, 0.32, 0.6, 1.0, 0.1);
         c.metal(480, 0.22, 0.3, 0.25, 0.1);
       }},
      {"enemy_summon",
       [](Cue& c) {
         c.tone(note(0, 0), note(0, 1), 0.0, 0.6, 0.3, 0.2, 0.2);
         c.bell(note(2, -1), 0.2, 0.8, 0.4, 1.41, 2.0);
         c.noise(1500, 6000, 0.0, 0.6, 0.15, 3.0, 0.3);
       }},
      {"enemy_slam",
       [](Cue& c) {
         c.thump(115, 50, 0.0, 0.3, 1.0);
         c.knock(700, 0.0, 0.4, 45, 0.7);
       }},
      // Enemy wind-ups: each attack family its own timbre and gesture.
      {"warn_line", [](Cue& c) { c.tone(1200, 1900, 0.0, 0.28, 0.45, 0.01, 0.0); }},
      {"warn_support",
       [](Cue& c) {
         c.bell(note(1, 1), 0.0, 0.35, 0.35, 2.0, 1.0);
         c.bell(note(3, 1), 0.12, 0.35, 0.3, 2.0, 1.0);
       }},
      {"warn_steal",
       [](Cue& c) {
         // The factor 1.06 raises each note by about a semitone, which takes these three falling
         // plucks off the shared scale and makes them sound wrong.
         for (int i = 0; i < 3; ++i) c.pluck(note(4 - i, 0) * 1.06, 0.07 * i, 0.4, 0.3, 0.4, 0.2);
       }},
      {"warn_guard",
       [](Cue& c) {
         c.knock(380, 0.0, 0.5, 30, 0.4);
         c.tone(190, 190, 0.0, 0.3, 0.25, 0.02, 0.5);
       }},
      {"warn_dash",
       [](Cue& c) {
         // Gathering to charge: a rising growl over quick scrapes of claws on the ground.
         c.tone(150, 420, 0.0, 0.34, 0.5, 0.05, 0.7);
         for (int i = 0; i < 3; ++i) c.noise(4000, 2500, 0.08 * i, 0.05, 0.3, 2.0);
       }},
      {"warn_shot",
       [](Cue& c) {
         for (int i = 0; i < 3; ++i) c.knock(2000 + 400 * i, 0.07 * i, 0.4, 120, 0.6);
         c.tone(600, 1000, 0.0, 0.24, 0.2, 0.01);
       }},
      {"warn_melee",
       [](Cue& c) {
         c.tone(85, 95, 0.0, 0.35, 0.6, 0.04, 0.8);
         c.noise(500, 250, 0.0, 0.35, 0.3, 1.0, 0.05);
         c.throb(0.0, 0.35, 24, 0.6);
       }},
      // Footsteps on leaves, stone, water and anything else.
      {"step_leaves",
       [](Cue& c) {
         // Dry leaves crackling underfoot: a cluster of tiny snaps over a soft press.
         for (int i = 0; i < 7; ++i)
           c.knock(3000 + 3000 * c.rng.randf(), 0.012 * i * (1 + c.rng.randf()), 0.25, 250, 1.0);
         c.thump(180, 110, 0.0, 0.06, 0.3);
       }},
      {"step_stone",
       [](Cue& c) {
         c.knock(420, 0.0, 0.6, 80, 0.5);
         c.noise(2600, 1200, 0.0, 0.04, 0.25, 2.0);
       }},
      {"step_water",
       [](Cue& c) {
         c.noise(1200, 3200, 0.0, 0.14, 0.5, 3.0, 0.02);
         c.drop(600, 1200, 0.03, 0.07, 0.25);
       }},
      {"step", [](Cue& c) { c.thump(250, 150, 0.0, 0.06, 0.6); }},
      // Side rooms.
      {"room_start",
       [](Cue& c) {
         c.metal(150, 0.0, 1.6, 0.45, 0.1);
         for (int i = 0; i < 3; ++i) c.pluck(note(i * 2 + 5, 0), 0.25 + 0.1 * i, 0.35, 0.9);
       }},
      {"room_countdown", [](Cue& c) { c.bell(note(3, 1), 0.0, 0.25, 0.5, 2.0, 1.0); }},
      {"room_miss",
       [](Cue& c) {
         // The two tones run about a semitone apart and fall together, so they grate against each
         // other instead of forming an interval of the scale.
         c.tone(note(1, 0), note(0, 0) * 0.9, 0.0, 0.22, 0.45, 0.005, 0.7);
         c.tone(note(1, 0) * 1.06, note(0, 0) * 0.92, 0.0, 0.22, 0.25, 0.005, 0.7);
       }},
      {"room_checkpoint",
       [](Cue& c) {
         c.pluck(note(2, 1), 0.0, 0.5, 0.6);
         c.pluck(note(4, 1), 0.08, 0.5, 0.7);
       }},
      {"room_collect",
       [](Cue& c) { c.pluck(note(5 + static_cast<int>(c.rng.randi() % 3), 0), 0.0, 0.55, 0.4, 0.9, 0.3); }},
      {"room_bonus",
       [](Cue& c) {
         for (int i = 0; i < 3; ++i) c.bell(note(i * 2, 1), 0.07 * i, 0.5, 0.3, 2.0, 1.0);
       }},
      {"room_medal",
       [](Cue& c) {
         c.metal(220, 0.0, 1.4, 0.3, 0.2);
         for (int i = 0; i < 4; ++i) c.flute(note(i * 2, 1), 0.1 + 0.12 * i, 0.12, 0.25, 0.3, 0.1);
         c.bell(note(0, 2), 0.6, 1.0, 0.3, 3.0, 1.0);
       }},
      {"pinball_shoot",
       [](Cue& c) {
         c.tone(200, 900, 0.0, 0.25, 0.4, 0.01, 0.6);
         c.noise(1500, 4000, 0.0, 0.15, 0.3, 2.0);
       }},
      {"pinball_bounce",
       [](Cue& c) {
         // Picks a scale degree and doubles its frequency, one octave up, so a bounce stays on the
         // scale before the variant shift. The pick is made at render time: three variants mean at
         // most three different picks.
         c.knock(note(c.rng.randi() % 5, 0) * 2, 0.0, 0.5, 35, 0.3);
         c.thump(300, 200, 0.0, 0.05, 0.3);
       }},
      {"pinball_target", [](Cue& c) { c.bell(note(4, 1), 0.0, 0.4, 0.45, 3.0, 1.5); }},
      {"pinball_gold",
       [](Cue& c) {
         for (int i = 0; i < 5; ++i) c.bell(note(i + 5, 1), 0.05 * i, 0.5, 0.2, 3.0, 1.0);
       }},
      // The interface: a tick for focus, wood for a choice, rising and falling plucks to confirm and go back,
      // paper for a page, a dull buzz for a refusal.
      {"ui", [](Cue& c) { c.knock(2600, 0.0, 0.5, 160, 0.2); }},
      {"ui_select", [](Cue& c) { c.knock(880, 0.0, 0.6, 55, 0.3); }},
      {"ui_confirm",
       [](Cue& c) {
         c.pluck(note(2, 0), 0.0, 0.45, 0.4, 0.8, 0.4);
         c.pluck(note(5, 0), 0.06, 0.45, 0.5, 0.8, 0.4);
       }},
      {"ui_back",
       [](Cue& c) {
         c.pluck(note(5, 0), 0.0, 0.4, 0.4, 0.6, 0.4);
         c.pluck(note(2, 0), 0.06, 0.4, 0.5, 0.6, 0.4);
       }},
      {"ui_page",
       [](Cue& c) {
         // A page turned: a sweep up as it lifts and a soft flap as it lands.
         c.noise(1200, 6000, 0.0, 0.1, 0.35, 1.0, 0.05);
         // The flap begins at 0.1, the moment the sweep ends.
         c.noise(2500, 1500, 0.1, 0.06, 0.3, 1.0, 0.005);
       }},
      {"ui_reject",
       [](Cue& c) {
         c.tone(180, 170, 0.0, 0.1, 0.5, 0.003, 0.9);
         c.tone(180, 170, 0.13, 0.1, 0.5, 0.003, 0.9);
       }},
  };
  return table;
}

// The boss calls: each boss its own, from what it is.
void boss_call(Cue& c, std::string_view boss) {
  // Receives the boss name without its prefix. The buffer is 1.4 s long for all calls, so layers
  // should be timed against that: this bell starts at 0.3 and its 1.1 s end exactly there. A name
  // that matches no branch gets the last one, so a misspelled boss still sounds instead of
  // failing.
  if (boss == "binder") {
    c.rattle(6, 0.0, 0.06, 1100, 0.35, 0.3);
    c.bell(note(0, -1), 0.3, 1.1, 0.5, 1.41, 2.5);
  } else if (boss == "courtyard_hunter") {
    // A hunting horn: two long bowed notes a fifth apart.
    c.bowed(note(0, -1), 0.0, 0.35, 0.2, 0.6);
    // Enters at 0.4 while the first note, held 0.35 s, is still in its 0.2 s release, so the horn
    // call joins up.
    c.bowed(note(3, -1), 0.4, 0.5, 0.3, 0.6);
  } else if (boss == "thorn_matron") {
    c.tone(70, 55, 0.0, 1.0, 0.7, 0.08, 0.8);
    c.noise(600, 200, 0.0, 1.0, 0.4, 1.0, 0.1);
    c.throb(0.0, 1.0, 18, 0.5);
    // Added after the throb, so these scratches stay crisp although they fall inside its window.
    for (int i = 0; i < 5; ++i) c.noise(4000, 2000, 0.6 + 0.06 * i, 0.05, 0.25, 2.0);
  } else if (boss == "brood_lord") {
    c.noise(2200, 3500, 0.0, 1.1, 0.5, 4.0, 0.2);
    c.throb(0.0, 1.1, 9, 0.7);
    // Here the clicks come after the throb and keep their level, whereas brood_spawn throbs its
    // clicks too.
    for (int i = 0; i < 12; ++i) c.knock(3500 + 2000 * c.rng.randf(), 1.0 * c.rng.randf(), 0.15, 300, 1.0);
  } else if (boss == "candle_priest") {
    // A chord held by three flutes, and a breath of flame.
    for (int i = 0; i < 3; ++i) c.flute(note(i * 2, 0), 0.05 * i, 0.8, 0.3, 0.35, 0.2, 0.3);
    c.noise(300, 1500, 0.5, 0.5, 0.3, 1.0, 0.1);
  } else if (boss == "lantern_maw") {
    c.tone(200, 45, 0.0, 0.8, 0.7, 0.02, 0.5);
    c.thump(90, 30, 0.3, 0.6, 0.8);
    for (int i = 0; i < 4; ++i) c.drop(150 + 60 * i, 300 + 80 * i, 0.6 + 0.08 * i, 0.15, 0.3);
  } else if (boss == "colossus") {
    c.noise(150, 500, 0.0, 0.8, 0.6, 0.8, 0.1);
    c.throb(0.0, 0.8, 13, 0.5);
    // Starts at 0.7, inside the throb's window but after it in order, so the landing blow is not
    // chopped.
    c.thump(55, 25, 0.7, 0.7, 1.0);
  } else if (boss == "executioner") {
    // A roll of thumps 60 ms apart that swells from gain 0.4 to 0.75, then a short silence before
    // the blade rings at 0.55.
    for (int i = 0; i < 8; ++i) c.thump(140, 80, 0.06 * i, 0.1, 0.4 + 0.05 * i);
    c.metal(340, 0.55, 0.8, 0.5, 0.7);
  } else if (boss == "chain_beast") {
    c.rattle(10, 0.0, 0.05, 800, 0.3, 0.2);
    c.tone(80, 90, 0.2, 0.8, 0.6, 0.05, 0.8);
    // Starts with the growl at 0.2; rattle hits from then on are throbbed with it, the earlier
    // ones are not.
    c.throb(0.2, 1.0, 21, 0.6);
  } else if (boss == "burrower") {
    c.noise(300, 2500, 0.0, 1.0, 0.5, 3.0, 0.3);
    c.throb(0.0, 1.0, 35, 0.7);
    c.thump(70, 30, 0.9, 0.4, 0.8);
  } else if (boss == "mirror_guard") {
    for (int i = 0; i < 6; ++i) c.bell(note(i, 2), 0.08 * i, 0.6, 0.22, 3.7, 1.2);
    c.knock(1200, 0.0, 0.4, 40, 0.3);
  } else if (boss == "stone_heart") {
    // A heartbeat of stone: two double beats ringing in a cavern.
    for (int i = 0; i < 2; ++i) {
      // The beats fall at 0.0 and 0.16, then 0.5 and 0.66; the shorter gap inside a pair is what
      // makes them read as a heartbeat.
      c.thump(90, 40, 0.5 * i, 0.3, 1.0);
      c.thump(80, 38, 0.5 * i + 0.16, 0.3, 0.7);
      c.bell(note(0, -1), 0.5 * i, 0.45, 0.15, 1.0, 0.5);
    }
  } else if (boss == "keeper") {
    c.bell(note(0, -2), 0.0, 1.0, 0.7, 1.41, 3.5);
    // Would last until 1.55, so the buffer end cuts it and the closing fade in render smooths the
    // cut.
    c.bell(note(0, -2), 0.55, 1.0, 0.5, 1.41, 3.5);
    c.knock(600, 0.2, 0.15, 30, 0.2);
  } else if (boss == "bell_priest") {
    for (int i = 0; i < 3; ++i) c.bell(note(i * 2, -1), 0.0, 1.3, 0.35, 2.76, 2.5);
  } else if (boss == "tide_matron") {
    for (int i = 0; i < 10; ++i) c.drop(150 + 200 * c.rng.randf(), 300 + 300 * c.rng.randf(), 0.08 * i, 0.15, 0.45);
    c.noise(500, 200, 0.0, 1.0, 0.35, 0.7, 0.3);
  } else if (boss == "tide_weaver") {
    // A harp run up the scale.
    for (int i = 0; i < 9; ++i) c.pluck(note(i, 0), 0.05 * i, 0.35, 0.8, 0.9, 0.6);
  } else if (boss == "abyss_beast") {
    c.bowed(note(0, -2), 0.0, 0.8, 0.3, 0.7);
    c.tone(55, 45, 0.0, 1.1, 0.5, 0.2, 0.2);
    c.noise(300, 150, 0.0, 1.1, 0.3, 0.7, 0.3);
  } else {  // well_eye
    // This tone and the next start about 105 Hz apart and glide towards each other to 40 Hz apart,
    // so the roughness between them slows as the call goes on.
    c.tone(1760, 1800, 0.0, 1.0, 0.25, 0.2);
    c.tone(1865, 1840, 0.0, 1.0, 0.25, 0.2);
    c.knock(2500, 0.9, 0.4, 200, 0.9);
  }
}

// Seconds of buffer for a cue, tested from the longest group down. A recipe that grows past its
// length is cut without notice, so its name may have to move to a longer group.
double length_of(std::string_view n) {
  // "boss" is compared whole, so the boss_warn_ calls do not match here and get 1.4 s below.
  if (n == "boss" || n == "win" || n == "lose" || n == "room_start" || n == "room_medal" || n == "bell_wave")
    return 2.4;
  if (starts(n, "skill_") || n == "level" || n == "unlock" || starts(n, "boss_warn_") || n == "charged" ||
      n == "harvest" || n == "colossus_crash") {
    return 1.4;
  }
  // The interface names are listed one by one because others need more: ui_confirm has a pluck at
  // 0.06 lasting 0.5 s, which 0.3 s would cut short.
  if (starts(n, "step") || n == "ui" || n == "ui_page" || n == "ui_select") return 0.3;
  return 0.9;
}

}  // namespace

// The first match wins, and the returned views point at string literals, so they stay valid. The
// strings must match those in target_db exactly.
std::string_view CueComposer::category(std::string_view n) {
  if (n == "claw" || n == "claw_heavy" || n == "whip" || n == "arrow" || n == "wheel") return "attack";
  if (n == "hit" || n == "hit_heavy" || n == "shield" || n == "shield_break") return "hit";
  if (n == "grasp" || n == "bind" || n == "harvest" || n == "dash") return "devour";
  if (n == "charged" || starts(n, "skill_")) return "skill";
  if (starts(n, "step")) return "step";
  if (starts(n, "ui")) return "interface";
  if (starts(n, "room_") || starts(n, "pinball_")) return "room";
  if (starts(n, "boss_warn_")) return "boss_call";
  // "warning" has no underscore after "warn", so the prefix test misses it and it needs its own
  // comparison.
  if (starts(n, "warn_") || n == "warning") return "warning";
  if (starts(n, "enemy_")) return "enemy";
  if (n == "level" || n == "hurt" || n == "boss" || n == "win" || n == "lose" || n == "unlock") return "event";
  return "signature";  // map hazards, boss signatures and specials
}

// Steps sit lowest at -22 and skills and boss calls highest at -14, an 8 dB spread. "signature"
// has no line of its own and takes the final -16, as would a new category not added here.
double CueComposer::target_db(std::string_view c) {
  if (c == "attack") return -16.0;
  if (c == "hit") return -15.0;
  if (c == "devour") return -17.0;
  if (c == "skill") return -14.0;
  if (c == "step") return -22.0;
  if (c == "interface") return -20.0;
  if (c == "room") return -17.0;
  if (c == "boss_call") return -14.0;
  if (c == "warning") return -18.0;
  if (c == "enemy") return -18.0;
  if (c == "event") return -15.0;
  return -16.0;
}

// Sounds such as hits and steps get more takes. Callers should pick an index from 0 to this count
// minus one, since the Cue constructor centres the pitch steps on it.
int CueComposer::variants(std::string_view n) {
  if (n == "hit" || starts(n, "step")) return 4;
  if (n == "claw" || n == "whip" || n == "arrow" || n == "hit_heavy" || n == "hurt" || n == "room_collect" ||
      n == "pinball_bounce") {
    return 3;
  }
  if (n == "claw_heavy" || n == "wheel" || n == "shield" || n == "grasp" || n == "bind" || n == "dash" || n == "ui" ||
      starts(n, "enemy_") || n == "lamp_ignite" || n == "stone_line" || n == "tide_outer" || n == "tide_inner" ||
      n == "burrow_erupt" || n == "bell_wave") {
    return 2;
  }
  return 1;
}

// The order is fixed: build the layers, fade the end, then set the level on the finished signal.
// Gains in a recipe therefore matter mainly as a balance between its layers, while the cue's final
// level is asked for through its category.
std::vector<float> CueComposer::render(const std::string& name, int variant) {
  Cue c(length_of(name), name, variant, variants(name));
  if (starts(name, "boss_warn_")) {
    // 10 is the length of "boss_warn_"; the view points into name, which outlives the call.
    boss_call(c, std::string_view(name).substr(10));
  } else {
    const auto& table = recipes();
    const auto it = table.find(name);
    // An unknown name is not an error: it yields a single root pluck. Prefix rules still apply to
    // it, so an unlisted step_ cue gets this pluck in 0.3 s, not the plain "step" thump.
    if (it != table.end())
      it->second(c);
    else
      c.pluck(note(0, 0), 0.0, 0.4, 0.5);
  }
  // A short fade at the very end so no cue stops on a click.
  const size_t tail = std::min(c.v.size(), static_cast<size_t>(0.03 * RATE));
  // Counts back from the end: i = 0 is the last sample and becomes exactly zero, and the factor
  // rises towards 1 further in. An empty buffer makes tail zero, so the loop and its division are
  // skipped.
  for (size_t i = 0; i < tail; ++i) c.v[c.v.size() - 1 - i] *= static_cast<float>(i) / tail;
  Loudness::set(c.v, RATE, target_db(category(name)));
  return c.v;
}
