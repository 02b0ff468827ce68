#include "MusicComposer.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

constexpr int RATE = Synth::RATE;

enum class Voice { zheng, pipa, dizi, xun, erhu, glass, bronze, sub };
enum class Hit { woodblock, frame_drum, shaker, taiko, clack, tick, gong, drop, soft_drum, clap };

struct Drum {
  Hit hit;
  const char* steps;  // sixteen steps a bar: 'x' full, 'o' soft, '.' rest
  double gain;
};

// How a track is made.
struct Style {
  Voice lead, harmony, bass;
  bool pad;
  double bpm;
  int bars;
  int root;  // semitones from D
  bool minor;
  int density;  // 0 title, 1 early, 2 late and side rooms, 3 boss
  std::vector<Drum> drums;
  double reverb;
  bool echo;
  double loudness;        // the track's mean level, dBFS
  const char* melody;     // the melody's seed: early and late of a map share it
  bool counter;           // a counter-line under the lead
  bool bass_line = true;  // a bass line (the corridor's early track has only its drone)
};

const std::map<std::string, Style>& styles() {
  static const std::map<std::string, Style> table = {
      {"title", {Voice::xun, Voice::zheng, Voice::sub, true, 72, 8, -2, true, 0, {}, 0.4, true, -22, "title", false}},
      {"courtyard_early",
       {Voice::dizi,
        Voice::zheng,
        Voice::zheng,
        false,
        84,
        16,
        5,
        false,
        1,
        {{Hit::woodblock, "o.......o.......", 0.35}, {Hit::shaker, "........o.......", 0.15}},
        0.28,
        false,
        -21,
        "courtyard",
        false}},
      {"courtyard_late",
       {Voice::dizi,
        Voice::zheng,
        Voice::zheng,
        false,
        84,
        16,
        5,
        false,
        2,
        {{Hit::frame_drum, "x.......x.o.....", 0.7},
         {Hit::woodblock, "....x.......x..o", 0.4},
         {Hit::shaker, "..o...o...o...o.", 0.25}},
        0.28,
        false,
        -19.5,
        "courtyard",
        true}},
      {"courtyard_boss",
       {Voice::dizi,
        Voice::zheng,
        Voice::zheng,
        false,
        120,
        16,
        0,
        true,
        3,
        {{Hit::frame_drum, "x..x....x.x.....", 0.9},
         {Hit::woodblock, "....x.......x..x", 0.55},
         {Hit::shaker, "oooooooooooooooo", 0.24},
         {Hit::clap, "....x.......x...", 0.3}},
        0.25,
        false,
        -17.5,
        "courtyard_boss",
        true}},
      {"corridor_early",
       {Voice::erhu,
        Voice::pipa,
        Voice::erhu,
        true,
        76,
        16,
        -5,
        true,
        1,
        {{Hit::clack, "x.........o.....", 0.4}, {Hit::tick, "......o.......o.", 0.12}},
        0.45,
        false,
        -21,
        "corridor",
        false,
        false}},
      {"corridor_late",
       {Voice::erhu,
        Voice::pipa,
        Voice::erhu,
        true,
        76,
        16,
        -5,
        true,
        2,
        {{Hit::taiko, "x.....x.x.......", 0.65},
         {Hit::clack, "....x.......x...", 0.4},
         {Hit::tick, "o.o.o.o.o.o.o.o.", 0.14}},
        0.45,
        false,
        -19.5,
        "corridor",
        true}},
      {"corridor_boss",
       {Voice::erhu,
        Voice::pipa,
        Voice::erhu,
        false,
        126,
        16,
        -3,
        true,
        3,
        {{Hit::taiko, "x..x..x.x..x..x.", 0.9},
         {Hit::clack, "....x.......x...", 0.55},
         {Hit::tick, "o.o.o.o.o.o.o.o.", 0.18},
         {Hit::gong, "x...............", 0.0}},
        0.35,
        false,
        -17.5,
        "corridor_boss",
        true}},
      {"well_early",
       {Voice::xun,
        Voice::glass,
        Voice::sub,
        true,
        70,
        12,
        2,
        true,
        1,
        {{Hit::drop, "x.....o...x....o", 0.3}},
        0.55,
        true,
        -21,
        "well",
        false}},
      {"well_late",
       {Voice::xun,
        Voice::glass,
        Voice::sub,
        true,
        70,
        12,
        2,
        true,
        2,
        {{Hit::soft_drum, "x.......x..o....", 0.6},
         {Hit::drop, "..x.o...x.o...o.", 0.3},
         {Hit::tick, "....o.......o...", 0.12}},
        0.55,
        true,
        -19.5,
        "well",
        true}},
      {"well_boss",
       {Voice::xun,
        Voice::bronze,
        Voice::sub,
        false,
        112,
        16,
        4,
        true,
        3,
        {{Hit::taiko, "x..x..x.x..x....", 0.85},
         {Hit::soft_drum, "....x.......x..o", 0.55},
         {Hit::drop, "o.o.o.o.o.o.o.o.", 0.22},
         {Hit::gong, "x...............", 0.0}},
        0.45,
        true,
        -17.5,
        "well_boss",
        true}},
      {"side_parkour",
       {Voice::dizi,
        Voice::zheng,
        Voice::zheng,
        false,
        132,
        16,
        7,
        false,
        2,
        {{Hit::woodblock, "x.o.x.o.x.o.x.o.", 0.4},
         {Hit::frame_drum, "x...x...x...x...", 0.6},
         {Hit::shaker, "oooooooooooooooo", 0.15}},
        0.2,
        false,
        -18,
        "parkour",
        true}},
      {"side_catch",
       {Voice::glass,
        Voice::zheng,
        Voice::zheng,
        false,
        108,
        16,
        2,
        false,
        2,
        {{Hit::clap, "....x.......x...", 0.45},
         {Hit::woodblock, "x..x..x.x..x..x.", 0.35},
         {Hit::soft_drum, "x.......x.......", 0.55}},
        0.25,
        false,
        -18,
        "catch",
        true}},
      {"side_pinball",
       {Voice::pipa,
        Voice::glass,
        Voice::sub,
        false,
        140,
        16,
        9,
        false,
        2,
        {{Hit::tick, "oooooooooooooooo", 0.14},
         {Hit::frame_drum, "x..x..x...x..x..", 0.6},
         {Hit::clap, "....x.......x...", 0.4}},
        0.25,
        false,
        -18,
        "pinball",
        true}},
  };
  return table;
}

uint64_t seed_of(std::string_view s) {
  uint64_t h = 1469598103934665603ull;
  for (char c : s) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return h;
}

double beat_of(const Style& s) {
  return 60.0 / s.bpm;
}
double intro_of(const Style& s) {
  return 2 * 4 * beat_of(s);
}
double body_of(const Style& s) {
  return s.bars * 4 * beat_of(s);
}

// The pentatonic degree d (any integer; five to an octave) in octave o, from the style's root.
double pitch(const Style& s, int degree, int octave) {
  static const int major[5] = {0, 2, 4, 7, 9};
  static const int minor[5] = {0, 3, 5, 7, 10};
  const int d = ((degree % 5) + 5) % 5;
  const int o = octave + (degree - d) / 5;
  return 146.83 * std::pow(2.0, (s.root + (s.minor ? minor : major)[d] + 12 * o) / 12.0);
}

// One voice's note: held `hold` seconds, then released.
std::vector<float> voice(Voice v, double f, double hold, Rng& rng) {
  switch (v) {
    case Voice::zheng:
      return Synth::pluck(f, hold + 1.4, 0.65, 0.6, rng);
    case Voice::pipa:
      return Synth::pluck(f, hold + 0.7, 0.9, 0.35, rng);
    case Voice::dizi:
      return Synth::flute(f, hold, 0.18, 0.22, 0.0, rng);
    case Voice::xun:
      return Synth::flute(f, hold, 0.3, 0.12, 0.7, rng);
    case Voice::erhu:
      return Synth::bowed(f, hold, 0.25, rng);
    case Voice::glass:
      return Synth::bell(f, 3.5, 1.6, hold + 1.6);
    case Voice::bronze:
      return Synth::bell(f, 1.41, 2.6, hold + 1.8);
    case Voice::sub: {
      // A soft round bass: a sine with a little second harmonic, held and released.
      auto out = Synth::flute(f, hold, 0.35, 0.0, 1.0, rng);
      return out;
    }
  }
  return {};
}

std::vector<float> hit_sound(Hit h, Rng& rng, double accent) {
  switch (h) {
    case Hit::woodblock:
      return Synth::knock(900 + 250 * accent, 55, 0.4, rng);
    case Hit::frame_drum: {
      auto a = Synth::thump(150, 70, 0.3);
      auto b = Synth::noise(1800, 700, 1.0, 0.08, 0.001, rng);
      for (size_t i = 0; i < b.size() && i < a.size(); ++i) a[i] += b[i] * 0.35f;
      return a;
    }
    case Hit::shaker:
      return Synth::noise(7000, 5000, 1.5, 0.06, 0.004, rng);
    case Hit::taiko: {
      auto a = Synth::thump(95, 42, 0.55);
      auto b = Synth::noise(900, 200, 0.8, 0.12, 0.001, rng);
      for (size_t i = 0; i < b.size() && i < a.size(); ++i) a[i] += b[i] * 0.4f;
      return a;
    }
    case Hit::clack:
      return Synth::knock(320 + 80 * accent, 45, 0.8, rng);
    case Hit::tick:
      return Synth::metal(3200, 0.08, 0.6, rng);
    case Hit::gong:
      return Synth::metal(110, 3.0, 0.05, rng);
    case Hit::drop:
      return Synth::drop(600 + 500 * rng.randf(), 1200 + 700 * rng.randf(), 0.12, rng);
    case Hit::soft_drum:
      return Synth::thump(120, 60, 0.35);
    case Hit::clap: {
      auto a = Synth::noise(1500, 1100, 1.2, 0.12, 0.002, rng);
      auto b = Synth::noise(1600, 1200, 1.2, 0.1, 0.002, rng);
      std::vector<float> out(a.size() + 600, 0.0f);
      for (size_t i = 0; i < a.size(); ++i) out[i] += a[i];
      for (size_t i = 0; i < b.size(); ++i) out[i + 600] += b[i];
      return out;
    }
  }
  return {};
}

// A small stereo room: four damped combs and two all-passes a side (Schroeder), run over a buffer in place.
struct Reverb {
  struct Comb {
    std::vector<float> buf;
    size_t at = 0;
    double store = 0;
    double step(double x, double feedback, double damp) {
      const double y = buf[at];
      store = y * (1 - damp) + store * damp;
      buf[at] = static_cast<float>(x + store * feedback);
      at = (at + 1) % buf.size();
      return y;
    }
  };
  struct Pass {
    std::vector<float> buf;
    size_t at = 0;
    double step(double x) {
      const double b = buf[at];
      buf[at] = static_cast<float>(x + b * 0.5);
      at = (at + 1) % buf.size();
      return b - x;
    }
  };
  Comb comb[2][4];
  Pass pass[2][2];
  double feedback;

  explicit Reverb(double size) : feedback(0.74 + 0.12 * size) {
    const int combs[4] = {1557, 1617, 1491, 1422};
    const int passes[2] = {556, 441};
    for (int ch = 0; ch < 2; ++ch) {
      for (int i = 0; i < 4; ++i) comb[ch][i].buf.assign(static_cast<size_t>(combs[i] + 23 * ch), 0.0f);
      for (int i = 0; i < 2; ++i) pass[ch][i].buf.assign(static_cast<size_t>(passes[i] + 23 * ch), 0.0f);
    }
  }
  void run(Stereo& s, size_t from, size_t to, Stereo& out) {
    for (size_t i = from; i < to; ++i) {
      const double in = (s.left[i] + s.right[i]) * 0.5;
      for (int ch = 0; ch < 2; ++ch) {
        double y = 0;
        for (auto& c : comb[ch]) y += c.step(in, feedback, 0.35);
        for (auto& p : pass[ch]) y = p.step(y);
        (ch == 0 ? out.left : out.right)[i] = static_cast<float>(y * 0.25);
      }
    }
  }
};

// A track being written: the dry mix and the send to the room, for the intro (plain, cut where the loop
// begins) and for the body (a circle: what runs past its end continues at its start).
struct Score {
  const Style& s;
  Rng rng;
  double beat, intro, body;
  Stereo intro_dry, intro_send, body_dry, body_send;

  Score(const Style& style, uint64_t seed)
      : s(style),
        rng(seed),
        beat(beat_of(style)),
        intro(intro_of(style)),
        body(body_of(style)),
        intro_dry(intro),
        intro_send(intro),
        body_dry(body),
        body_send(body) {
    // The intro is a whole number of samples, the loop offset the catalogue gives.
    const auto n = static_cast<size_t>(std::lround(intro * RATE));
    for (Stereo* p : {&intro_dry, &intro_send}) {
      p->left.resize(n, 0.0f);
      p->right.resize(n, 0.0f);
    }
  }

  // Places a sound at `at` seconds of the track.
  void place(const std::vector<float>& v, double at, double gain, double pan, double wet) {
    if (at < intro - 1e-9) {
      intro_dry.add(v, at, gain, pan);
      intro_send.add(v, at, gain * wet, pan);
    } else {
      body_dry.add(v, at - intro, gain, pan, true, 0);
      body_send.add(v, at - intro, gain * wet, pan, true, 0);
    }
  }
};

void melody_and_harmony(Score& sc, const std::vector<int>& chords) {
  const Style& s = sc.s;
  // The melody is drawn from its own seed, so the early and late tracks of a map sing the same line.
  Rng mrng(seed_of(s.melody));
  static const std::vector<std::vector<int>> SPARSE = {{4, 4}, {6, 2}, {2, 2, 4}, {3, 1, 4}};
  static const std::vector<std::vector<int>> MEDIUM = {{2, 2, 2, 2}, {3, 1, 2, 2}, {2, 1, 1, 4}, {1, 1, 2, 2, 2}};
  static const std::vector<std::vector<int>> DENSE = {
      {1, 1, 1, 1, 2, 2}, {1, 1, 2, 1, 1, 2}, {2, 1, 1, 1, 1, 2}, {1, 1, 1, 1, 1, 1, 2}};
  const auto& rhythms = s.density >= 3 ? DENSE : (s.density >= 2 ? MEDIUM : SPARSE);
  const double eighth = sc.beat / 2;
  int degree = 7;
  // Motifs: a two-bar rhythm and contour, repeated with an answering end, two motifs alternating by phrase.
  struct Motif {
    std::vector<int> rhythm[2];
    std::vector<int> moves[2];
  };
  const auto make = [&]() {
    Motif m;
    for (int b = 0; b < 2; ++b) {
      m.rhythm[b] = rhythms[mrng.randi() % rhythms.size()];
      for (size_t k = 0; k < m.rhythm[b].size(); ++k) {
        const double u = mrng.randf();
        m.moves[b].push_back(u < 0.3 ? 1 : (u < 0.6 ? -1 : (u < 0.75 ? 2 : (u < 0.9 ? -2 : 0))));
      }
    }
    return m;
  };
  const Motif motifs[2] = {make(), make()};
  for (int bar = 0; bar < s.bars; ++bar) {
    const int phrase = bar / 4;
    const int in_phrase = bar % 4;
    const Motif& m = motifs[(phrase % 2)];
    const int b = in_phrase % 2;
    const int chord = chords[static_cast<size_t>(bar % chords.size())];
    const double bar_at = sc.intro + bar * 4 * sc.beat;
    double t = bar_at;
    const bool cadence = in_phrase == 3;
    for (size_t k = 0; k < m.rhythm[b].size(); ++k) {
      const int len = m.rhythm[b][k];
      if (k == 0) {
        // Strong beats land on a tone of the bar's chord, near where the line already is.
        int best = degree;
        int dist = 99;
        for (int o = 1; o <= 3; ++o) {
          for (int c : {chord, chord + 2, chord + 4}) {
            const int cand = c + 5 * o;
            if (std::abs(cand - degree) < dist) {
              dist = std::abs(cand - degree);
              best = cand;
            }
          }
        }
        degree = best;
      } else {
        degree += m.moves[b][k] * (in_phrase >= 2 && m.moves[b][k] != 0 ? -1 : 1);
      }
      degree = std::clamp(degree, 5, 15);
      if (cadence && k + 1 == m.rhythm[b].size()) degree = 5 * (degree / 5);  // home at the phrase's end
      const bool rest = s.density <= 1 && k > 0 && k % 3 == 2;
      if (!rest) {
        const double hold = len * eighth * 0.9;
        const auto v = voice(s.lead, pitch(s, degree, 0), hold, sc.rng);
        sc.place(v, t, 0.5, 0.0, 0.35);
        // Later in a stage the line is doubled an octave below, softly.
        if (s.density >= 2 && len >= 2)
          sc.place(voice(s.harmony, pitch(s, degree, -1), hold, sc.rng), t, 0.12, 0.2, 0.3);
      }
      t += len * eighth;
    }
    // The accompaniment: the bar's chord broken up, sparse at first, an ostinato at the boss.
    const int tones[3] = {chord, chord + 2, chord + 4};
    if (s.density == 0 || s.density == 1) {
      const double at[3] = {0, 1.5, 2.0};
      for (int i = 0; i < 3; ++i) {
        sc.place(voice(s.harmony, pitch(s, tones[i], 0), sc.beat, sc.rng), bar_at + at[i] * sc.beat, 0.22, -0.35, 0.4);
      }
    } else if (s.density == 2) {
      for (int i = 0; i < 8; ++i) {
        const int d = tones[(i * 2 + (i / 4)) % 3] + (i % 4 == 3 ? 5 : 0);
        sc.place(voice(s.harmony, pitch(s, d, 0), eighth * 0.8, sc.rng), bar_at + i * eighth, 0.16, -0.4, 0.3);
      }
    } else {
      for (int i = 0; i < 8; ++i) {
        const int d = (i % 2 == 0 ? chord : chord + 3) + (i == 6 ? 5 : 0);
        sc.place(voice(s.harmony, pitch(s, d, 0), eighth * 0.7, sc.rng), bar_at + i * eighth, 0.2, -0.3, 0.2);
      }
    }
    // The counter-line: slow notes moving against the lead.
    if (s.counter) {
      for (int h = 0; h < 2; ++h) {
        const int d = tones[(bar + h * 2) % 3] + 5;
        sc.place(voice(s.harmony, pitch(s, d, 0), 2 * sc.beat * 0.9, sc.rng), bar_at + h * 2 * sc.beat, 0.12, 0.45,
                 0.4);
      }
    }
    // The bass: the root on the bar, and on beat three later on; driving eighths at the boss.
    if (s.density >= 1 && s.bass_line) {
      const int hits = s.density >= 3 ? 8 : (s.density >= 2 ? 2 : 1);
      for (int i = 0; i < hits; ++i) {
        const double at = bar_at + i * 4 * sc.beat / hits;
        const int d = s.density >= 3 && i % 2 ? chord + 3 : chord;
        const double hold = 4 * sc.beat / hits * 0.85;
        sc.place(voice(s.bass, pitch(s, d, -1), hold, sc.rng), at, s.density >= 3 ? 0.34 : 0.4, 0.0, 0.1);
      }
    }
    // The pad: the chord's root and fifth held across the bar.
    if (s.pad) {
      for (int k = 0; k < 2; ++k) {
        const auto v = Synth::flute(pitch(s, chord + 3 * k, -1), 4 * sc.beat, 1.2, 0.0, 1.0, sc.rng);
        sc.place(v, bar_at, 0.12, k ? 0.4 : -0.4, 0.6);
      }
    }
  }
}

void percussion(Score& sc) {
  const Style& s = sc.s;
  const double step = sc.beat / 4;
  for (int bar = 0; bar < s.bars; ++bar) {
    const double bar_at = sc.intro + bar * 4 * sc.beat;
    for (const auto& d : s.drums) {
      if (d.hit == Hit::gong) {
        // A gong opens every four-bar phrase.
        if (bar % 4 == 0) sc.place(hit_sound(Hit::gong, sc.rng, 1.0), bar_at, 0.35, 0.0, 0.6);
        continue;
      }
      for (int i = 0; i < 16; ++i) {
        const char c = d.steps[i];
        if (c == '.') continue;
        const double accent = c == 'x' ? 1.0 : 0.5;
        // Fills at the end of each phrase: the drums double up in its last two beats.
        const double pan = d.hit == Hit::shaker || d.hit == Hit::tick ? 0.4 : (d.hit == Hit::woodblock ? -0.25 : 0.0);
        sc.place(hit_sound(d.hit, sc.rng, accent), bar_at + i * step, d.gain * accent, pan, 0.2);
        if (bar % 4 == 3 && i >= 12 && s.density >= 2 && (d.hit == Hit::taiko || d.hit == Hit::frame_drum)) {
          sc.place(hit_sound(d.hit, sc.rng, 0.5), bar_at + (i + 0.5) * step, d.gain * 0.45, pan, 0.2);
        }
      }
    }
  }
}

void intro(Score& sc, const std::vector<int>& chords) {
  const Style& s = sc.s;
  // A few notes of the accompaniment over a swelling pad, all faded out before the loop point.
  for (int i = 0; i < 4; ++i) {
    const int d = chords[static_cast<size_t>(i % chords.size())] + (i % 2 ? 2 : 0);
    sc.place(voice(s.harmony, pitch(s, d, 0), sc.beat, sc.rng), i * 2 * sc.beat * 0.85, 0.24, -0.2 + 0.15 * i, 0.5);
  }
  sc.place(Synth::flute(pitch(s, chords[0], -1), sc.intro * 0.7, sc.intro * 0.2, 0.0, 1.0, sc.rng), 0.0, 0.14, 0.0,
           0.6);
  if (s.density >= 3) {
    for (int i = 0; i < 6; ++i)
      sc.place(hit_sound(Hit::taiko, sc.rng, 1.0), sc.intro - 2 * sc.beat + i * sc.beat / 3, 0.5, 0, 0.2);
  }
}

}  // namespace

const std::vector<TrackPlan>& MusicComposer::tracks() {
  static const std::vector<TrackPlan> list = {
      {"title", "title"},
      {"courtyard_early", "early"},
      {"courtyard_late", "late"},
      {"courtyard_boss", "boss"},
      {"corridor_early", "corridor_early"},
      {"corridor_late", "corridor_late"},
      {"corridor_boss", "corridor_boss"},
      {"well_early", "well_early"},
      {"well_late", "well_late"},
      {"well_boss", "well_boss"},
      {"side_parkour", "side_parkour"},
      {"side_catch", "side_catch"},
      {"side_pinball", "side_pinball"},
  };
  return list;
}

double MusicComposer::loop_offset(const std::string& key) {
  return std::lround(intro_of(styles().at(key)) * RATE) / static_cast<double>(RATE);
}

Stereo MusicComposer::render(const std::string& key) {
  const Style& s = styles().at(key);
  Score sc(s, seed_of(key));
  const std::vector<int> chords = s.minor ? std::vector<int>{0, 3, 1, 4} : std::vector<int>{0, 3, 4, 2};
  intro(sc, chords);
  melody_and_harmony(sc, chords);
  percussion(sc);

  // The room: the intro's send runs plain from silence; the body's runs round its circle twice and the second
  // turn is kept, so the tail that reaches the loop's end is the one that continues at its start.
  Stereo intro_wet(sc.intro);
  intro_wet.left.resize(sc.intro_dry.size(), 0.0f);
  intro_wet.right.resize(sc.intro_dry.size(), 0.0f);
  Reverb room(s.reverb);
  room.run(sc.intro_send, 0, sc.intro_send.size(), intro_wet);
  Stereo body_wet(sc.body);
  Reverb circle(s.reverb);
  for (int turn = 0; turn < 2; ++turn) circle.run(sc.body_send, 0, sc.body_send.size(), body_wet);
  // The well's echo: a delayed copy of the send, folded on the body's circle.
  const size_t span = sc.body_send.size();
  if (s.echo) {
    const auto delay = static_cast<size_t>(sc.beat * 0.75 * RATE) % span;
    for (size_t i = 0; i < span; ++i) {
      const size_t from = (i + span - delay) % span;
      body_wet.left[i] += 0.3f * sc.body_send.right[from];
      body_wet.right[i] += 0.3f * sc.body_send.left[from];
    }
  }
  const auto wet_gain = static_cast<float>(0.5 + s.reverb);
  const size_t loop = sc.intro_dry.size();
  const size_t n = loop + span;
  Stereo out(static_cast<double>(n) / RATE);
  out.left.resize(n);
  out.right.resize(n);
  // The intro closes over its last quarter second, so nothing of it carries past the loop point.
  const auto close = static_cast<size_t>(0.25 * RATE);
  for (size_t i = 0; i < loop; ++i) {
    const auto g = i + close >= loop ? static_cast<float>(loop - i) / close : 1.0f;
    out.left[i] = (sc.intro_dry.left[i] + intro_wet.left[i] * wet_gain) * g;
    out.right[i] = (sc.intro_dry.right[i] + intro_wet.right[i] * wet_gain) * g;
  }
  for (size_t i = 0; i < span; ++i) {
    out.left[loop + i] = sc.body_dry.left[i] + body_wet.left[i] * wet_gain;
    out.right[loop + i] = sc.body_dry.right[i] + body_wet.right[i] * wet_gain;
  }
  // Level: the body's mean power to the track's loudness, peaks rounded off below full scale.
  double sum = 0;
  for (size_t i = loop; i < n; ++i) sum += 0.5 * (out.left[i] * out.left[i] + out.right[i] * out.right[i]);
  const double rms = std::sqrt(sum / std::max<size_t>(1, span));
  out.scale(std::pow(10.0, s.loudness / 20.0) / std::max(1e-6, rms));
  for (size_t i = 0; i < n; ++i) {
    out.left[i] = static_cast<float>(std::tanh(out.left[i] * 1.05) / 1.05);
    out.right[i] = static_cast<float>(std::tanh(out.right[i] * 1.05) / 1.05);
  }
  return out;
}
