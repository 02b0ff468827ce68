// The generated sounds judged as a player hears them, by measurement: every cue sits in its category's
// loudness band, no two cues sound alike, the early, late and boss tracks of a map and the tracks of different
// maps differ, and every track and ambience joins its loop point without a jump in level.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "GeneratedFiles.h"
#include "audio/logic/Cues.h"
#include "base/JsonReader.h"

namespace {

using generated::decode;
using generated::Decoded;
using generated::ROOT;

// Loudness as the ear judges a short sound: its loudest 100 ms, RMS in dBFS.
double loudness(const std::vector<float>& v, long rate) {
  const auto w = static_cast<size_t>(rate / 10);
  const size_t span = std::min(w, v.size());
  double best = 1e-12;
  for (size_t start = 0; start + span <= v.size(); start += static_cast<size_t>(rate / 100)) {
    double sum = 0;
    for (size_t i = start; i < start + span; ++i) sum += static_cast<double>(v[i]) * v[i];
    best = std::max(best, sum / static_cast<double>(span));
  }
  return 10 * std::log10(best);
}

// The loudness bands: the cue groups of the game with the level each is balanced to. A cue's loudest 100 ms
// must lie within BAND dB of its group's level.
constexpr double BAND = 2.0;
struct Group {
  const char* name;
  double level;
  std::vector<std::string> cues;  // exact names; a trailing '*' matches a prefix
};

const std::vector<Group>& groups() {
  static const std::vector<Group> list = {
      {"player attacks", -16, {"claw", "claw_heavy", "whip", "arrow", "wheel"}},
      {"hits", -15, {"hit", "hit_heavy", "shield", "shield_break"}},
      {"devour and dodge", -17, {"grasp", "bind", "harvest", "dash"}},
      {"skill", -14, {"charged", "skill_*"}},
      {"run events", -15, {"level", "hurt", "boss", "win", "lose", "unlock"}},
      {"footsteps", -22, {"step*"}},
      {"interface", -20, {"ui*"}},
      {"side rooms", -17, {"room_*", "pinball_*"}},
      {"boss warnings", -14, {"boss_warn_*"}},
      {"enemy warnings", -18, {"warning", "warn_*"}},
      {"enemy attacks", -18, {"enemy_*"}},
      {"hazards, signatures and boss specials",
       -16,
       {"lamp_ignite", "stone_line", "tide_outer", "tide_inner", "bell_wave", "burrow_erupt", "maw_pull",
        "hunter_lunge", "thorn_erupt", "brood_spawn", "candle_link", "colossus_crash", "executioner_slam",
        "chain_throw", "mirror_guard", "poison_bloom", "tide_lane", "abyss_dive", "eye_beam"}},
  };
  return list;
}

const Group* group_of(const std::string& cue) {
  // Exact names first (enemy_ground is an enemy attack, not a hazard), then prefixes.
  for (const auto& g : groups()) {
    for (const auto& c : g.cues) {
      if (c == cue) return &g;
    }
  }
  for (const auto& g : groups()) {
    for (const auto& c : g.cues) {
      if (c.back() == '*' && cue.rfind(c.substr(0, c.size() - 1), 0) == 0) return &g;
    }
  }
  return nullptr;
}

// The variant files of every cue, from the catalogue.
std::map<std::string, std::vector<std::string>> cue_files() {
  std::map<std::string, std::vector<std::string>> out;
  const auto doc = JsonReader::parse(generated::read(ROOT + "/audio/credits.json"));
  if (!doc) return out;
  const JsonReader sfx = JsonReader(*doc)["sfx"];
  for (size_t i = 0; i < sfx.size(); ++i) {
    const std::string id = sfx[i]["id"].text_or("");
    const JsonReader files = sfx[i]["files"];
    for (size_t k = 0; k < files.size(); ++k) out[id].push_back(generated::file_of(files[k]["file"].text_or("")));
  }
  return out;
}

// A sound's fingerprint: the level in each of BANDS log-spaced bands (60 Hz .. 12 kHz) of each 46 ms frame of
// its first 1.2 s, in dB below its own loudest cell, floored at -60.
constexpr int BANDS = 24;
constexpr int FRAME = 2048;
constexpr int FRAMES = 52;

void fft(std::vector<std::complex<double>>& a) {
  const size_t n = a.size();
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (size_t len = 2; len <= n; len <<= 1) {
    const double ang = -2 * M_PI / static_cast<double>(len);
    const std::complex<double> w(std::cos(ang), std::sin(ang));
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> wn(1);
      for (size_t k = 0; k < len / 2; ++k) {
        const auto u = a[i + k];
        const auto v = a[i + k + len / 2] * wn;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
        wn *= w;
      }
    }
  }
}

std::vector<double> fingerprint(const std::vector<float>& v, long rate) {
  std::vector<double> cells(FRAMES * BANDS, 0.0);
  double top = -300;
  for (int f = 0; f < FRAMES; ++f) {
    std::vector<std::complex<double>> a(FRAME);
    for (int i = 0; i < FRAME; ++i) {
      const size_t k = static_cast<size_t>(f) * FRAME / 2 + static_cast<size_t>(i);
      const double window = 0.5 - 0.5 * std::cos(2 * M_PI * i / (FRAME - 1));
      a[static_cast<size_t>(i)] = k < v.size() ? v[k] * window : 0.0;
    }
    fft(a);
    for (int b = 0; b < BANDS; ++b) {
      const double lo = 60.0 * std::pow(200.0, static_cast<double>(b) / BANDS);
      const double hi = 60.0 * std::pow(200.0, static_cast<double>(b + 1) / BANDS);
      double e = 1e-12;
      for (int k = std::max(1, static_cast<int>(lo * FRAME / rate)); k <= static_cast<int>(hi * FRAME / rate); ++k) {
        e += std::norm(a[static_cast<size_t>(k)]);
      }
      const double db = 10 * std::log10(e);
      cells[static_cast<size_t>(f * BANDS + b)] = db;
      top = std::max(top, db);
    }
  }
  for (auto& c : cells) c = std::max(-60.0, c - top);
  return cells;
}

// How far apart two fingerprints are: the mean difference in dB over the cells where either sounds.
double distance(const std::vector<double>& a, const std::vector<double>& b) {
  double sum = 0;
  int n = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] <= -50 && b[i] <= -50) continue;
    sum += std::fabs(a[i] - b[i]);
    ++n;
  }
  return n ? sum / n : 0.0;
}

}  // namespace

TEST(GeneratedSound, EveryCueSitsInItsCategorysLoudnessBand) {
  const auto files = cue_files();
  ASSERT_EQ(files.size(), Cues::names().size());
  for (const auto& [cue, paths] : files) {
    const Group* g = group_of(cue);
    ASSERT_NE(g, nullptr) << cue << " belongs to no loudness group";
    for (const auto& p : paths) {
      const Decoded d = decode(p);
      ASSERT_TRUE(d.ok) << p;
      const double l = loudness(d.left, d.rate);
      EXPECT_NEAR(l, g->level, BAND) << p << " (" << g->name << ")";
    }
  }
}

TEST(GeneratedSound, NoTwoCuesSoundAlike) {
  // Two cues sound alike when their fingerprints (band levels over time) differ by less than MIN_DISTANCE dB
  // on average. A purchase sounding exactly like a reward scores 0; the older slam and ground cues, one
  // recipe at three pitches, scored under 2.
  constexpr double MIN_DISTANCE = 6.0;
  const auto files = cue_files();
  std::vector<std::pair<std::string, std::vector<double>>> prints;
  for (const auto& [cue, paths] : files) {
    const Decoded d = decode(paths.front());
    ASSERT_TRUE(d.ok) << cue;
    prints.push_back({cue, fingerprint(d.left, d.rate)});
  }
  double closest = 1e9;
  std::string pair;
  for (size_t i = 0; i < prints.size(); ++i) {
    for (size_t j = i + 1; j < prints.size(); ++j) {
      const double dist = distance(prints[i].second, prints[j].second);
      EXPECT_GE(dist, MIN_DISTANCE) << prints[i].first << " and " << prints[j].first << " sound alike";
      if (dist < closest) {
        closest = dist;
        pair = prints[i].first + " and " + prints[j].first;
      }
    }
  }
  std::printf("closest cues: %s, %.1f dB apart\n", pair.c_str(), closest);
}

namespace {

// The music tracks: key and file.
const std::vector<std::pair<std::string, std::string>>& tracks() {
  static const std::vector<std::pair<std::string, std::string>> list = {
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

// What a track is made of, heard from far: its long-term spectrum (the share of its energy in each of BANDS
// log-spaced bands, in dB) and how often something strikes in its low, middle and high range (rises of
// 6 dB from one 23 ms frame to the next, per second), over its first 30 seconds.
struct Texture {
  std::vector<double> spectrum;
  double strikes[3] = {0, 0, 0};
};

Texture texture(const Decoded& d) {
  constexpr int N = 1024;
  Texture t;
  t.spectrum.assign(BANDS, 1e-12);
  double prev[3] = {-300, -300, -300};
  int count[3] = {0, 0, 0};
  int frames = 0;
  const size_t end = std::min(d.left.size(), static_cast<size_t>(30 * d.rate));
  for (size_t at = 0; at + N <= end; at += N, ++frames) {
    std::vector<std::complex<double>> a(N);
    for (int i = 0; i < N; ++i) {
      const double window = 0.5 - 0.5 * std::cos(2 * M_PI * i / (N - 1));
      a[static_cast<size_t>(i)] = (d.left[at + static_cast<size_t>(i)] + d.right[at + static_cast<size_t>(i)]) * window;
    }
    fft(a);
    double range[3] = {1e-12, 1e-12, 1e-12};
    for (int k = 1; k < N / 2; ++k) {
      const double f = k * static_cast<double>(d.rate) / N;
      const double e = std::norm(a[static_cast<size_t>(k)]);
      const int b = static_cast<int>(std::floor(BANDS * std::log(f / 60.0) / std::log(200.0)));
      if (b >= 0 && b < BANDS) t.spectrum[static_cast<size_t>(b)] += e;
      range[f < 200 ? 0 : (f < 2000 ? 1 : 2)] += e;
    }
    for (int r = 0; r < 3; ++r) {
      const double db = 10 * std::log10(range[r]);
      count[r] += db > prev[r] + 6;
      prev[r] = db;
    }
  }
  double total = 0;
  for (double e : t.spectrum) total += e;
  for (auto& e : t.spectrum) e = 10 * std::log10(e / total);
  const double seconds = frames * static_cast<double>(N) / d.rate;
  for (int r = 0; r < 3; ++r) t.strikes[r] = count[r] / seconds;
  return t;
}

double rms_db(const Decoded& d, size_t from, size_t to) {
  double sum = 1e-12;
  for (size_t i = from; i < to; ++i) sum += 0.5 * (d.left[i] * d.left[i] + d.right[i] * d.right[i]);
  return 10 * std::log10(sum / static_cast<double>(to - from));
}

}  // namespace

TEST(GeneratedSound, EveryTrackHasItsOwnSound) {
  // Two tracks sound alike when their spectra differ by less than SPECTRUM_APART dB a band on average and
  // their strikes by less than STRIKES_APART (the sum over the three ranges of the distance between the
  // logarithms of their rates): the same instruments playing the same way. The early, late and boss tracks of
  // a map must change plainly and so must the maps. The older tracks, one recipe for all, were all within
  // 2.1 dB of each other and 10 of their 78 pairs sounded alike by this rule.
  constexpr double SPECTRUM_APART = 2.0;
  constexpr double STRIKES_APART = 0.8;
  std::vector<std::pair<std::string, Texture>> all;
  for (const auto& [key, file] : tracks()) {
    const Decoded d = decode(ROOT + "/audio/music/" + file + ".ogg");
    ASSERT_TRUE(d.ok && d.channels == 2) << key;
    all.push_back({key, texture(d)});
  }
  for (size_t i = 0; i < all.size(); ++i) {
    for (size_t j = i + 1; j < all.size(); ++j) {
      const Texture& a = all[i].second;
      const Texture& b = all[j].second;
      double spectrum = 0;
      for (int k = 0; k < BANDS; ++k)
        spectrum += std::fabs(a.spectrum[static_cast<size_t>(k)] - b.spectrum[static_cast<size_t>(k)]);
      spectrum /= BANDS;
      double strikes = 0;
      for (int r = 0; r < 3; ++r) strikes += std::fabs(std::log((a.strikes[r] + 0.05) / (b.strikes[r] + 0.05)));
      EXPECT_FALSE(spectrum < SPECTRUM_APART && strikes < STRIKES_APART)
          << all[i].first << " and " << all[j].first << " sound alike: spectra " << spectrum << " dB apart, strikes "
          << strikes;
    }
  }
}

TEST(GeneratedSound, AmbiencesLoopWithoutAJumpOrAPump) {
  // An ambience loops from its start: the half second before its end and the half second at its start are
  // within MAX_STEP dB, and its level over any two seconds stays within MAX_SWING dB of any other two.
  constexpr double MAX_STEP = 2.0;
  constexpr double MAX_SWING = 4.0;
  for (const char* map : {"courtyard", "corridor", "well"}) {
    const Decoded d = decode(ROOT + "/audio/ambience/" + std::string(map) + ".ogg");
    ASSERT_TRUE(d.ok) << map;
    const auto half = static_cast<size_t>(d.rate / 2);
    EXPECT_NEAR(rms_db(d, d.left.size() - half, d.left.size()), rms_db(d, 0, half), MAX_STEP) << map;
    double lo = 300, hi = -300;
    for (size_t at = 0; at + 2 * static_cast<size_t>(d.rate) <= d.left.size(); at += static_cast<size_t>(d.rate)) {
      const double l = rms_db(d, at, at + 2 * static_cast<size_t>(d.rate));
      lo = std::min(lo, l);
      hi = std::max(hi, l);
    }
    EXPECT_LE(hi - lo, MAX_SWING) << map << " ambience pumps";
  }
}
