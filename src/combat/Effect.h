#pragma once
// A short-lived visual effect of the run (a hit spark, a death puff, a dodge afterimage, a burst), kept in the
// effect lists of `Combat` for the world view to draw. `life` counts down from `total`.

#include <optional>
#include <string>
#include <string_view>

#include "base/Color.h"
#include "base/Vec2.h"
#include "world/logic/HeroPose.h"

enum class EffectKind {
  hit,
  erosion_hit,
  lantern_hit,
  death,
  afterimage,
  camera_kick,
  absorb,
  pierce,
  wheel_echo,
  capture_pulse,
  claw_impact,
  skill_repeat,
  shadow_burst,
  predator_burst,
  evolution_burst,
};

// The text of an effect kind ("afterimage", "capture_pulse", ...).
std::string_view effect_kind_text(EffectKind kind);

struct Effect {
  EffectKind kind = EffectKind::hit;
  Vec2 pos;
  Vec2 dir;
  Color color;
  double life = 0.0;
  double total = 0.0;
  double size = 1.0;
  std::optional<HeroPoseRecord> pose;  // "afterimage": the traveler's pose when it was made
};

// A rising text over the field.
struct Floater {
  std::string text;
  Vec2 pos;
  Color color = Color::hex("e6dcca");
  double life = 0.75;
};
