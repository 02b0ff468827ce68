#include "AudioJobs.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>

#include "OggWriter.h"
#include "Synth.h"
#include "audio/logic/Cues.h"

namespace {

constexpr int RATE = Synth::RATE;

// ---------------------------------------------------------------------------------------------------------------
// Pitch: everything sits on one pentatonic scale (D major pentatonic), so cues never clash with the music.

double note(int degree, int octave = 0) {
  static const int steps[5] = {0, 2, 4, 7, 9};
  const int d = ((degree % 5) + 5) % 5;
  const int o = octave + (degree - d) / 5;
  return 293.66 * std::pow(2.0, (steps[d] + 12 * o) / 12.0);
}

uint64_t seed_of(const std::string& s, int k = 0) {
  uint64_t h = 1469598103934665603ull;
  for (char c : s) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return h ^ (static_cast<uint64_t>(k) * 0x9e3779b97f4a7c15ull);
}

// A cue being built: mono, with helpers that place each instrument.
struct Cue {
  Stereo s;
  Rng rng;
  double pitch;  // the variant's small pitch shift

  Cue(double seconds, const std::string& name, int variant, int variants)
      : s(seconds), rng(seed_of(name, variant)), pitch(1.0 + 0.045 * (variant - (variants - 1) / 2.0)) {}
  void pluck(double f, double at, double gain, double dur = 0.8, double bright = 0.7, double decay = 0.5) {
    s.add(Synth::pluck(f * pitch, dur, bright, decay, rng), at, gain, -1);
  }
  void tone(double f0, double f1, double at, double dur, double gain, double attack = 0.005, double shape = 0) {
    s.add(Synth::tone(f0 * pitch, f1 * pitch, dur, attack, shape), at, gain, -1);
  }
  void bell(double f, double at, double dur, double gain, double ratio = 1.4, double index = 2.0) {
    s.add(Synth::bell(f * pitch, ratio, index, dur), at, gain, -1);
  }
  void noise(double c0, double c1, double at, double dur, double gain, double q = 1.5, double attack = 0.003) {
    s.add(Synth::noise(c0 * pitch, c1 * pitch, q, dur, attack, rng), at, gain, -1);
  }
  void thump(double f0, double f1, double at, double dur, double gain) {
    s.add(Synth::thump(f0 * pitch, f1 * pitch, dur), at, gain, -1);
  }
};

bool starts(const std::string& s, const char* p) {
  return s.rfind(p, 0) == 0;
}

// A distinct little figure per name for the families that share one recipe (warnings, boss warnings).
int motif(const std::string& name, int k) {
  return static_cast<int>(seed_of(name, k) % 5);
}

// What each cue sounds like. Short and clear: the attack tells the event, the pitch tells its weight.
void compose_cue(Cue& c, const std::string& n) {
  if (n == "claw" || n == "claw_heavy") {
    const bool heavy = n == "claw_heavy";
    for (int i = 0; i < (heavy ? 3 : 2); ++i) c.noise(5000, 1400, 0.03 * i, 0.16, 0.5, 2.0);
    c.thump(heavy ? 180 : 260, 90, 0.0, 0.18, heavy ? 0.6 : 0.35);
  } else if (n == "whip") {
    c.noise(900, 6000, 0.0, 0.12, 0.45, 3.0, 0.05);
    c.noise(7000, 3000, 0.11, 0.06, 0.7, 1.2);
  } else if (n == "arrow") {
    c.pluck(note(2, 1), 0.0, 0.6, 0.35, 0.9, 0.2);
    c.noise(3000, 8000, 0.01, 0.18, 0.3, 2.0, 0.02);
  } else if (n == "wheel") {
    for (int i = 0; i < 4; ++i) c.noise(1200 + 500 * i, 2500 + 400 * i, 0.05 * i, 0.12, 0.3, 4.0, 0.02);
    c.tone(300, 500, 0.0, 0.25, 0.2, 0.02, 0.5);
  } else if (n == "hit" || n == "hit_heavy") {
    const bool heavy = n == "hit_heavy";
    c.thump(heavy ? 150 : 220, heavy ? 50 : 80, 0.0, heavy ? 0.3 : 0.16, 0.9);
    c.noise(heavy ? 1800 : 3000, 600, 0.0, heavy ? 0.18 : 0.09, 0.5, 1.0);
  } else if (n == "shield") {
    c.bell(880, 0.0, 0.35, 0.45, 2.76, 3.0);
    c.bell(1320, 0.005, 0.25, 0.25, 3.1, 2.0);
    c.thump(300, 200, 0.0, 0.08, 0.4);
  } else if (n == "shield_break") {
    for (int i = 0; i < 6; ++i) c.bell(900 + 310 * i, 0.02 * i, 0.4, 0.22, 2.9, 4.0);
    c.noise(6000, 1500, 0.0, 0.4, 0.5, 1.0);
    c.thump(200, 60, 0.0, 0.25, 0.6);
  } else if (n == "grasp" || n == "bind") {
    const bool g = n == "grasp";
    c.thump(g ? 140 : 110, 60, 0.0, 0.25, 0.7);
    c.noise(400, g ? 2000 : 1200, 0.02, 0.25, 0.3, 2.0, 0.05);
    c.pluck(note(g ? 0 : 3, -1), 0.08, 0.5, 0.6, 0.5, 0.4);
  } else if (n == "harvest") {
    for (int i = 0; i < 4; ++i) c.pluck(note(i * 2, 0), 0.07 * i, 0.45, 0.7, 0.8, 0.6);
    c.bell(note(3, 2), 0.25, 0.6, 0.2);
  } else if (n == "dash") {
    c.noise(500, 3500, 0.0, 0.22, 0.6, 1.2, 0.04);
  } else if (n == "charged") {
    for (int i = 0; i < 5; ++i) c.bell(note(i, 1), 0.06 * i, 0.5, 0.18, 2.0, 1.5);
  } else if (n == "skill_prepare") {
    c.noise(200, 1600, 0.0, 0.55, 0.35, 2.0, 0.4);
    c.tone(note(0, -1), note(0, 0), 0.0, 0.6, 0.35, 0.3, 0.3);
  } else if (starts(n, "skill_")) {
    const int d = motif(n, 1);
    c.thump(120, 45, 0.0, 0.4, 0.8);
    c.noise(n == "skill_whip" ? 800 : 4000, n == "skill_arrow" ? 9000 : 700, 0.0, 0.45, 0.45, 1.5, 0.01);
    c.pluck(note(d, -1), 0.02, 0.5, 1.0, 0.6, 0.6);
    c.pluck(note(d + 2, 0), 0.06, 0.35, 0.8, 0.8, 0.5);
    if (n == "skill_echo") c.bell(note(d + 4, 1), 0.1, 0.5, 0.25);
  } else if (n == "level") {
    for (int i = 0; i < 5; ++i) c.pluck(note(i + 5, 0), 0.08 * i, 0.5, 0.9, 0.8, 0.7);
    c.bell(note(0, 2), 0.4, 0.8, 0.25);
  } else if (n == "hurt") {
    c.thump(160, 50, 0.0, 0.25, 0.9);
    c.tone(240, 170, 0.0, 0.3, 0.3, 0.005, 0.6);
    c.noise(1200, 300, 0.0, 0.2, 0.4, 1.0);
  } else if (n == "boss") {
    c.bell(note(0, -2), 0.0, 2.2, 0.6, 1.41, 3.0);
    c.thump(80, 35, 0.0, 0.8, 0.9);
    c.thump(80, 35, 0.5, 0.8, 0.7);
    c.pluck(note(0, -1), 0.9, 0.5, 1.2, 0.4, 0.8);
  } else if (n == "warning") {
    c.tone(note(3, 1), note(3, 1), 0.0, 0.14, 0.5, 0.005, 0.3);
    c.tone(note(1, 1), note(1, 1), 0.16, 0.18, 0.5, 0.005, 0.3);
  } else if (n == "win") {
    const int line[6] = {0, 2, 4, 5, 7, 10};
    for (int i = 0; i < 6; ++i) c.pluck(note(line[i], 0), 0.12 * i, 0.45, 1.4, 0.8, 0.8);
    c.bell(note(0, 1), 0.7, 1.2, 0.3);
    c.bell(note(2, 1), 0.72, 1.2, 0.2);
  } else if (n == "lose") {
    for (int i = 0; i < 4; ++i) c.pluck(note(4 - i * 2, -1), 0.2 * i, 0.45, 1.3, 0.4, 0.8);
    c.tone(note(0, -2), note(0, -2) * 0.97, 0.0, 1.6, 0.2, 0.2);
  } else if (n == "unlock") {
    for (int i = 0; i < 6; ++i) c.bell(note(i * 2, 1), 0.06 * i, 0.7, 0.2, 3.0, 1.0);
  } else if (n == "ui_reward" || n == "ui_purchase") {
    c.bell(note(4, 1), 0.0, 0.35, 0.35, 3.5, 1.2);
    c.bell(note(2, 2), 0.07, 0.45, 0.3, 3.5, 1.2);
  } else if (n == "warn_area") {
    c.tone(note(0, -1), note(0, -1), 0.0, 0.5, 0.4, 0.05, 0.2);
    c.tone(note(0, -1) * 1.01, note(0, -1), 0.0, 0.5, 0.3, 0.05, 0.2);
  } else if (n == "lamp_ignite") {
    c.noise(300, 2500, 0.0, 0.35, 0.5, 1.0, 0.03);
    c.pluck(note(4, 0), 0.05, 0.3, 0.5, 0.9, 0.3);
  } else if (n == "stone_line") {
    c.noise(200, 600, 0.0, 0.5, 0.6, 0.8, 0.02);
    c.thump(90, 50, 0.0, 0.3, 0.6);
  } else if (n == "tide_outer" || n == "tide_inner" || n == "tide_lane") {
    const bool inner = n == "tide_inner";
    c.noise(inner ? 900 : 500, inner ? 300 : 200, 0.0, 0.7, 0.5, 0.7, 0.15);
    c.tone(note(inner ? 3 : 1, -1), note(0, -1), 0.0, 0.6, 0.2, 0.1);
  } else if (n == "enemy_ground" || n == "burrow_erupt" || n == "colossus_crash" || n == "enemy_slam" ||
             n == "executioner_slam" || n == "abyss_dive") {
    const double low = n == "colossus_crash" ? 55 : (n == "executioner_slam" ? 70 : 90);
    c.thump(low * 2, low * 0.6, 0.0, 0.5, 0.9);
    c.noise(800, 150, 0.0, 0.45, 0.5, 0.7);
    if (n == "executioner_slam") c.bell(300, 0.0, 0.6, 0.3, 2.3, 4.0);
  } else if (starts(n, "step")) {
    if (n == "step_leaves")
      c.noise(3000 + 800 * c.rng.randf(), 1500, 0.0, 0.09, 0.6, 0.9, 0.01);
    else if (n == "step_stone") {
      c.thump(320, 180, 0.0, 0.05, 0.5);
      c.noise(2500, 1200, 0.0, 0.04, 0.3, 2.0);
    } else if (n == "step_water") {
      c.noise(1200, 3000, 0.0, 0.14, 0.5, 3.0, 0.02);
      c.tone(600, 1100, 0.03, 0.06, 0.12);
    } else {
      c.thump(250, 150, 0.0, 0.06, 0.5);
    }
  } else if (n == "room_start" || n == "room_medal") {
    c.bell(note(0, 0), 0.0, 1.4, 0.45, 1.41, 2.5);
    for (int i = 0; i < 3; ++i) c.pluck(note(i * 2 + 5, 0), 0.25 + 0.1 * i, 0.35, 0.9);
    if (n == "room_medal") c.bell(note(0, 2), 0.6, 1.0, 0.3, 3.0, 1.0);
  } else if (n == "room_countdown") {
    c.bell(note(3, 1), 0.0, 0.25, 0.5, 2.0, 1.0);
  } else if (n == "room_miss" || n == "ui_reject") {
    c.tone(note(1, 0), note(0, 0) * 0.9, 0.0, 0.22, 0.45, 0.005, 0.7);
    c.tone(note(1, 0) * 1.06, note(0, 0) * 0.92, 0.0, 0.22, 0.25, 0.005, 0.7);
  } else if (n == "room_checkpoint") {
    c.pluck(note(2, 1), 0.0, 0.5, 0.6);
    c.pluck(note(4, 1), 0.08, 0.5, 0.7);
  } else if (n == "room_collect") {
    c.pluck(note(5 + c.rng.randi() % 3, 0), 0.0, 0.55, 0.4, 0.9, 0.3);
  } else if (n == "room_bonus") {
    for (int i = 0; i < 3; ++i) c.bell(note(i * 2, 1), 0.07 * i, 0.5, 0.3, 2.0, 1.0);
  } else if (n == "pinball_shoot") {
    c.tone(200, 900, 0.0, 0.25, 0.4, 0.01, 0.6);
    c.noise(1500, 4000, 0.0, 0.15, 0.3, 2.0);
  } else if (n == "pinball_bounce") {
    c.bell(note(c.rng.randi() % 5, 0), 0.0, 0.2, 0.5, 1.0, 1.5);
    c.thump(300, 200, 0.0, 0.05, 0.3);
  } else if (n == "pinball_target") {
    c.bell(note(4, 1), 0.0, 0.4, 0.45, 3.0, 1.5);
  } else if (n == "pinball_gold") {
    for (int i = 0; i < 5; ++i) c.bell(note(i + 5, 1), 0.05 * i, 0.5, 0.2, 3.0, 1.0);
  } else if (n == "ui") {
    c.pluck(note(2, 1), 0.0, 0.35, 0.12, 0.8, 0.1);
  } else if (n == "ui_select") {
    c.pluck(note(4, 0), 0.0, 0.45, 0.3, 0.8, 0.3);
  } else if (n == "ui_confirm") {
    c.pluck(note(2, 0), 0.0, 0.45, 0.4, 0.8, 0.4);
    c.pluck(note(5, 0), 0.06, 0.45, 0.5, 0.8, 0.4);
  } else if (n == "ui_back") {
    c.pluck(note(5, 0), 0.0, 0.4, 0.4, 0.6, 0.4);
    c.pluck(note(2, 0), 0.06, 0.4, 0.5, 0.6, 0.4);
  } else if (n == "ui_page") {
    c.noise(2500, 5000, 0.0, 0.12, 0.35, 1.0, 0.03);
  } else if (starts(n, "warn_")) {
    // Enemy wind-ups: a quick two-note figure whose interval and timbre name the attack family.
    const int a = motif(n, 2);
    const int b = a + 1 + motif(n, 3) % 3;
    const double shape = n == "warn_melee" ? 0.8 : (n == "warn_shot" ? 0.0 : 0.4);
    c.tone(note(a, 1), note(a, 1), 0.0, 0.1, 0.4, 0.003, shape);
    c.tone(note(b, 1), note(b, 1), 0.1, 0.12, 0.4, 0.003, shape);
    if (n == "warn_dash") c.noise(600, 2500, 0.0, 0.2, 0.2, 1.5, 0.05);
    if (n == "warn_guard") c.bell(note(a, 2), 0.0, 0.3, 0.2, 2.76, 2.0);
  } else if (starts(n, "boss_warn_")) {
    // Each boss has its own call: a low drum and a three-note figure drawn from its name.
    c.thump(100, 45, 0.0, 0.4, 0.7);
    for (int i = 0; i < 3; ++i) c.pluck(note(motif(n, 10 + i) + i, -1), 0.12 + 0.11 * i, 0.45, 0.7, 0.5, 0.5);
    c.bell(note(motif(n, 20), 0), 0.42, 0.6, 0.2, 1.41, 2.0);
  } else if (n == "bell_wave") {
    c.bell(note(0, -1), 0.0, 1.2, 0.6, 1.41, 3.0);
    c.bell(note(2, 0), 0.0, 1.0, 0.25, 2.76, 2.0);
  } else if (n == "maw_pull" || n == "hunter_lunge" || n == "enemy_dash") {
    c.noise(n == "maw_pull" ? 3000 : 400, n == "maw_pull" ? 300 : 3000, 0.0, 0.5, 0.5, 1.5, 0.1);
    c.thump(120, 60, n == "maw_pull" ? 0.4 : 0.0, 0.2, 0.5);
  } else if (n == "thorn_erupt" || n == "poison_bloom" || n == "brood_spawn") {
    for (int i = 0; i < 3; ++i) c.noise(2000 + 700 * i, 900, 0.06 * i, 0.15, 0.4, 2.0);
    c.pluck(note(n == "poison_bloom" ? 1 : 3, -1), 0.0, 0.4, 0.6, 0.3, 0.3);
  } else if (n == "candle_link" || n == "enemy_summon") {
    c.bell(note(4, 0), 0.0, 0.6, 0.3, 2.0, 1.0);
    c.bell(note(1, 1), 0.12, 0.6, 0.25, 2.0, 1.0);
  } else if (n == "chain_throw" || n == "enemy_chain") {
    for (int i = 0; i < 5; ++i) c.bell(1400 + 200 * (i % 2), 0.04 * i, 0.12, 0.25, 3.3, 3.0);
    c.noise(2000, 5000, 0.0, 0.2, 0.2, 2.0);
  } else if (n == "mirror_guard" || n == "enemy_guard") {
    c.bell(note(0, 1), 0.0, 0.5, 0.4, 2.76, 2.5);
    c.thump(220, 160, 0.0, 0.1, 0.4);
  } else if (n == "eye_beam") {
    c.tone(note(0, 1), note(3, 1), 0.0, 0.7, 0.3, 0.1, 0.3);
    c.noise(4000, 6000, 0.0, 0.7, 0.2, 4.0, 0.2);
  } else if (n == "enemy_ring") {
    for (int i = 0; i < 4; ++i) c.pluck(note(i, 1), 0.03 * i, 0.35, 0.4, 0.9, 0.2);
  } else if (n == "enemy_shot") {
    c.tone(700, 300, 0.0, 0.15, 0.4, 0.002, 0.3);
    c.noise(2000, 800, 0.0, 0.1, 0.2, 1.0);
  } else if (n == "enemy_steal") {
    c.tone(note(4, 1), note(0, 0), 0.0, 0.3, 0.35, 0.01, 0.2);
    c.noise(3000, 800, 0.0, 0.25, 0.2, 2.0, 0.05);
  } else if (n == "enemy_sweep") {
    c.noise(700, 2500, 0.0, 0.25, 0.55, 1.5, 0.05);
  } else {
    c.pluck(note(0, 0), 0.0, 0.4, 0.5);
  }
}

int variants_of(const std::string& n) {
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

double length_of(const std::string& n) {
  if (n == "boss" || n == "win" || n == "lose" || n == "room_start" || n == "room_medal" || n == "bell_wave")
    return 2.4;
  if (starts(n, "skill_") || n == "level" || n == "unlock" || starts(n, "boss_warn_") || n == "charged" ||
      n == "harvest") {
    return 1.4;
  }
  if (starts(n, "step") || n == "ui" || n == "ui_page") return 0.25;
  return 0.8;
}

bool interface_cue(const std::string& n) {
  return starts(n, "ui");
}

std::string sfx_path(const std::string& cue, int v) {
  return "audio/sfx/" + cue + "_" + std::to_string(v) + ".ogg";
}

// ---------------------------------------------------------------------------------------------------------------
// Music: plucked strings over soft drones, on the pentatonic scale. Each track is an intro and a loop body; the
// body is rendered as a circle (every note's tail folds back to the loop's start), so the end flows into the loop
// point without a seam.

struct Track {
  const char* key;
  const char* file;
  int root;    // semitones from D
  bool minor;  // the minor pentatonic mode
  double bpm;
  int bars;     // loop body
  int density;  // 1 calm .. 4 boss
  double bright;
  bool drums;
  bool echo;  // the well's drowned echo
};

const Track TRACKS[13] = {
    {"title", "title", -2, true, 64, 8, 1, 0.55, false, true},
    {"courtyard_early", "early", 5, false, 76, 12, 1, 0.7, false, false},
    {"courtyard_late", "late", 5, false, 76, 12, 2, 0.75, true, false},
    {"courtyard_boss", "boss", 0, true, 112, 16, 4, 0.8, true, false},
    {"corridor_early", "corridor_early", -5, true, 72, 12, 1, 0.55, false, false},
    {"corridor_late", "corridor_late", -5, true, 72, 12, 2, 0.6, true, false},
    {"corridor_boss", "corridor_boss", -3, true, 116, 16, 4, 0.7, true, false},
    {"well_early", "well_early", 2, true, 70, 12, 1, 0.5, false, true},
    {"well_late", "well_late", 2, true, 70, 12, 2, 0.55, true, true},
    {"well_boss", "well_boss", 4, true, 108, 16, 4, 0.65, true, true},
    {"side_parkour", "side_parkour", 7, false, 124, 12, 3, 0.85, true, false},
    {"side_catch", "side_catch", 2, false, 100, 12, 2, 0.8, true, false},
    {"side_pinball", "side_pinball", 9, false, 128, 12, 3, 0.9, true, false},
};

double track_note(const Track& t, int degree, int octave) {
  static const int major[5] = {0, 2, 4, 7, 9};
  static const int minor[5] = {0, 3, 5, 7, 10};
  const int d = ((degree % 5) + 5) % 5;
  const int o = octave + (degree - d) / 5;
  const int step = (t.minor ? minor : major)[d];
  return 146.83 * std::pow(2.0, (t.root + step + 12 * o) / 12.0);
}

double beat_of(const Track& t) {
  return 60.0 / t.bpm;
}
double intro_of(const Track& t) {
  return 2 * 4 * beat_of(t);
}
double body_of(const Track& t) {
  return t.bars * 4 * beat_of(t);
}

Stereo compose_track(const Track& t) {
  const double beat = beat_of(t);
  const double intro = intro_of(t);
  const double body = body_of(t);
  Stereo s(intro + body);
  Rng rng(seed_of(t.key));
  const size_t loop_at = static_cast<size_t>(std::lround(intro * RATE));
  const size_t n = s.size();

  // The drone: partials whose frequencies complete whole cycles over the body, so it is periodic with the loop.
  // It swells in over the intro and breathes on a slow cycle that also fits the body.
  const double roots[2] = {track_note(t, 0, -1), track_note(t, 3, -1)};
  for (size_t i = 0; i < n; ++i) {
    const double time = static_cast<double>(i) / RATE;
    const double tb = time < intro ? time - intro + body : time - intro;  // position on the body's circle
    double v = 0.0;
    for (int k = 0; k < 2; ++k) {
      for (int h = 1; h <= 3; ++h) {
        const double f = std::round(roots[k] * h * body) / body;
        v += std::sin(2 * M_PI * f * tb + k) * (0.5 / h) * (k == 0 ? 1.0 : 0.55);
      }
    }
    const double breathe = 0.75 + 0.25 * std::sin(2 * M_PI * 2.0 * tb / body);
    const double swell = time < intro ? std::min(1.0, time / (intro * 0.8)) : 1.0;
    const float d = static_cast<float>(v * breathe * swell * (0.05 + 0.012 * t.density));
    s.left[i] += d;
    s.right[i] += d * 0.96f;
  }

  // Harmony: one pentatonic degree per bar; the phrase repeats every four bars with a varied answer.
  const int progression[4] = {0, 3, 2, 4};
  const auto place = [&](double at, double f, double gain, double pan, double dur, double bright) {
    const auto v = Synth::pluck(f, dur, bright, 0.55, rng);
    if (at >= intro)
      s.add(v, at, gain, pan, true, loop_at);
    else
      s.add(v, at, gain, pan);
  };

  // The intro: a few low plucks that end well before the loop point.
  for (int i = 0; i < 3; ++i)
    place(i * 2 * beat, track_note(t, progression[i % 4], -1), 0.35, -0.3 + 0.3 * i, 2.2, t.bright * 0.7);

  int melody = 2;
  std::vector<int> phrase;
  for (int bar = 0; bar < t.bars; ++bar) {
    const double bar_at = intro + bar * 4 * beat;
    const int chord = progression[bar % 4];
    // Bass pluck on the bar, a fifth on beat three.
    place(bar_at, track_note(t, chord, -1), 0.5, -0.2, 2.5, t.bright * 0.6);
    if (t.density >= 2) place(bar_at + 2 * beat, track_note(t, chord + 3, -1), 0.3, 0.2, 2.0, t.bright * 0.6);
    // Melody: eighths at the boss, quarters later, sparse early; a walk on the scale that keeps near the chord.
    const int steps = t.density >= 4 ? 8 : (t.density >= 2 ? 4 : 2);
    const bool repeat = bar % 4 >= 2 && !phrase.empty();
    for (int k = 0; k < steps; ++k) {
      const double at = bar_at + k * 4 * beat / steps;
      int degree;
      if (repeat && k < static_cast<int>(phrase.size()) / 2) {
        degree = phrase[static_cast<size_t>(k)] + ((bar % 8) >= 6 ? 1 : 0);
      } else {
        const int move = static_cast<int>(rng.randi() % 5) - 2;
        melody = std::clamp(melody + move, chord, chord + 7);
        degree = melody;
        if (!repeat) phrase.push_back(degree);
      }
      if (phrase.size() > 16) phrase.erase(phrase.begin());
      const bool rest = t.density == 1 && rng.randf() < 0.25;
      if (rest) continue;
      place(at, track_note(t, degree, 1), 0.32 + 0.04 * (k == 0), 0.35 * std::sin(k + bar), 1.6, t.bright);
    }
    // A high shimmer of two notes at phrase ends.
    if (bar % 4 == 3) {
      place(bar_at + 3 * beat, track_note(t, chord + 4, 2), 0.16, 0.5, 1.5, t.bright);
      place(bar_at + 3.5 * beat, track_note(t, chord + 5, 2), 0.14, -0.5, 1.5, t.bright);
    }
    // Soft frame drum and wood clicks: later in a stage and at the boss.
    if (t.drums) {
      for (int b = 0; b < 4; ++b) {
        const double at = bar_at + b * beat;
        if (b == 0 || (t.density >= 3 && b == 2) || t.density >= 4) {
          const auto k = Synth::thump(110, 48, 0.35);
          s.add(k, at, b == 0 ? 0.55 : 0.35, 0, true, loop_at);
        }
        if (t.density >= 2) {
          const auto tick = Synth::noise(2500, 1800, 3.0, 0.05, 0.001, rng);
          s.add(tick, at + beat / 2, 0.25, 0.4, true, loop_at);
          if (t.density >= 4) s.add(tick, at + beat * 0.75, 0.18, -0.4, true, loop_at);
        }
      }
    }
  }

  // The well's echo: a soft delayed copy, folded on the body's circle like everything else.
  if (t.echo) {
    const auto delay = static_cast<size_t>(beat * 0.75 * RATE);
    const size_t span = n - loop_at;
    const std::vector<float> l = s.left, r = s.right;
    for (size_t i = loop_at; i < n; ++i) {
      const size_t from = i >= loop_at + delay ? i - delay : i + span - delay;
      s.left[i] += 0.22f * r[from];
      s.right[i] += 0.22f * l[from];
    }
  }
  s.normalise(0.8f);
  return s;
}

// Ambience: a filtered-noise bed with the map's small sounds, cross-faded end into start for a seamless loop.
Stereo compose_ambience(const std::string& map) {
  const double seconds = 24.0;
  const double overlap = 2.0;
  Stereo raw(seconds + overlap);
  Rng rng(seed_of("ambience_" + map));
  const double total = seconds + overlap;
  if (map == "courtyard") {
    raw.add(Synth::noise(300, 500, 0.6, total, 1.0, rng), 0, 0.25, -0.4);
    raw.add(Synth::noise(500, 300, 0.6, total, 1.0, rng), 0, 0.25, 0.4);
    for (int i = 0; i < 40; ++i) {  // crickets
      const double at = rng.randf() * seconds;
      for (int k = 0; k < 3; ++k)
        raw.add(Synth::tone(4200, 4150, 0.03, 0.005), at + k * 0.05, 0.05, rng.randf() * 2 - 1);
    }
    for (int i = 0; i < 10; ++i)
      raw.add(Synth::noise(2500, 1500, 0.8, 0.5, 0.2, rng), rng.randf() * seconds, 0.12, rng.randf() * 2 - 1);
  } else if (map == "corridor") {
    raw.add(Synth::noise(90, 120, 0.5, total, 1.0, rng), 0, 0.6, -0.2);
    raw.add(Synth::noise(150, 100, 0.5, total, 1.0, rng), 0, 0.4, 0.2);
    for (int i = 0; i < 14; ++i)
      raw.add(Synth::tone(1800, 1200, 0.08, 0.002), rng.randf() * seconds, 0.1, rng.randf() * 2 - 1);
    for (int i = 0; i < 4; ++i)
      raw.add(Synth::noise(300, 200, 2.0, 1.2, 0.3, rng), rng.randf() * seconds, 0.15, rng.randf() * 2 - 1);
  } else {
    raw.add(Synth::noise(400, 250, 0.7, total, 1.0, rng), 0, 0.35, -0.3);
    raw.add(Synth::noise(250, 400, 0.7, total, 1.0, rng), 0, 0.35, 0.3);
    for (int i = 0; i < 24; ++i) {  // drips with a cave echo
      const double at = rng.randf() * seconds;
      const double pan = rng.randf() * 2 - 1;
      const double f = 900 + 700 * rng.randf();
      for (int k = 0; k < 3; ++k)
        raw.add(Synth::tone(f, f * 1.6, 0.07, 0.002), at + 0.21 * k, 0.12 / (1 + k * 1.5), -pan * (k % 2 ? 1 : -1));
    }
  }
  // Long noise beds carry a slow swell; even them out, then fold the overlap over the start.
  Stereo out(seconds);
  const size_t n = out.size();
  const size_t x = static_cast<size_t>(overlap * RATE);
  for (size_t i = 0; i < n; ++i) {
    out.left[i] = raw.left[i];
    out.right[i] = raw.right[i];
  }
  for (size_t i = 0; i < x && n + i < raw.size(); ++i) {
    const double u = static_cast<double>(i) / x;
    const float in = static_cast<float>(std::sin(u * M_PI / 2));
    const float fade = static_cast<float>(std::cos(u * M_PI / 2));
    out.left[i] = raw.left[i] * in + raw.left[n + i] * fade;
    out.right[i] = raw.right[i] * in + raw.right[n + i] * fade;
  }
  out.normalise(0.5f);
  return out;
}

bool write_text(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

std::string credits_json() {
  std::string j = "{\n  \"sfx\": [\n";
  const auto names = Cues::names();
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string n(names[i]);
    j += "    {\"id\": \"" + n + "\", \"files\": [";
    for (int v = 0; v < variants_of(n); ++v) {
      j += std::string(v ? ", " : "") + "{\"file\": \"assets/" + sfx_path(n, v) + "\"}";
    }
    j += "]";
    if (interface_cue(n)) j += ", \"bus\": \"UI\"";
    j += std::string("}") + (i + 1 < names.size() ? ",\n" : "\n");
  }
  j += "  ],\n  \"credits\": [\n"
       "    {\"title\": \"音乐与音效\", \"author\": \"项目制作\", \"license\": \"项目制作\","
       " \"note\": \"由项目的素材生成程序合成\"}\n  ]\n}\n";
  return j;
}

std::string loops_json() {
  std::string j = "{\n";
  for (size_t i = 0; i < 13; ++i) {
    char line[128];
    std::snprintf(line, sizeof line, "  \"%s\": {\"loop_offset\": %.6f}%s\n", TRACKS[i].key,
                  std::lround(intro_of(TRACKS[i]) * RATE) / static_cast<double>(RATE), i + 1 < 13 ? "," : "");
    j += line;
  }
  return j + "}\n";
}

}  // namespace

void AudioJobs::add(std::vector<Job>& jobs) {
  for (const auto name : Cues::names()) {
    const std::string n(name);
    const int count = variants_of(n);
    for (int v = 0; v < count; ++v) {
      jobs.push_back({sfx_path(n, v),
                      [n, v, count](const std::string& full) {
                        Cue c(length_of(n), n, v, count);
                        compose_cue(c, n);
                        c.s.normalise(interface_cue(n) ? 0.6f : 0.75f);
                        return OggWriter::write(full, c.s.left, {}, RATE, 0.4f);
                      },
                      0.5});
    }
  }
  for (const auto& t : TRACKS) {
    jobs.push_back({std::string("audio/music/") + t.file + ".ogg",
                    [&t](const std::string& full) {
                      const Stereo s = compose_track(t);
                      return OggWriter::write(full, s.left, s.right, RATE, 0.25f);
                    },
                    20.0});
  }
  for (const char* map : {"courtyard", "corridor", "well"}) {
    jobs.push_back({std::string("audio/ambience/") + map + ".ogg",
                    [map](const std::string& full) {
                      const Stereo s = compose_ambience(map);
                      return OggWriter::write(full, s.left, s.right, RATE, 0.15f);
                    },
                    10.0});
  }
  jobs.push_back({"audio/credits.json", [](const std::string& f) { return write_text(f, credits_json()); }});
  jobs.push_back({"audio/music/loops.json", [](const std::string& f) { return write_text(f, loops_json()); }});
}
