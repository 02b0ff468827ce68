#pragma once
// A short-lived visual effect of the run (a hit spark, a death puff, a dodge afterimage, a burst), kept in the
// effect lists of `Combat` for the world view to draw. `life` counts down from `total`. Some kinds carry what
// their drawing needs besides: the traveler's pose of an afterimage, the clipped fan of the claw skill's impact,
// the shape of a delayed effect's burst.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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

// The shapes of a delayed effect.
enum class ProcShape { circle, line, fan };

// The text of a shape ("circle", "line", "fan").
std::string_view proc_shape_text(ProcShape shape);

// How a delayed effect struck, for the burst drawn where it resolved.
struct ProcPayload {
  ProcShape shape = ProcShape::circle;
  double reach = 0.0;   // px: length of a line or fan
  double radius = 0.0;  // px: radius of a circle, half-width of a line
  double arc = 2.44;    // radians: width of a fan

  bool operator==(const ProcPayload&) const = default;
};

// What a caller may add to an effect for its drawing; each kind reads only its own part.
struct EffectPayload {
  EffectPayload() = default;
  // The afterimage's payload is the pose alone.
  EffectPayload(HeroPoseRecord traveler) : pose(traveler) {}  // NOLINT(google-explicit-constructor)

  std::optional<HeroPoseRecord> pose;  // "afterimage": the traveler's pose when it was made
  std::optional<double> arc;           // "claw_impact": width of the impact fan, degrees
  // "claw_impact": the wall-clipped fan relative to `pos`, its origin first; the caller's points, copied into
  // room the effect lists keep, so a claw skill's impact allocates nothing.
  std::span<const Vec2> footprint;
  std::optional<ProcPayload> proc;  // "evolution_burst" of a delayed effect
};

struct Effect {
  EffectKind kind = EffectKind::hit;
  Vec2 pos;
  Vec2 dir;
  Color color;
  double life = 0.0;
  double total = 0.0;
  double size = 1.0;
  std::optional<HeroPoseRecord> pose;
  std::optional<double> arc;
  std::vector<Vec2> footprint;
  std::optional<ProcPayload> proc;
};

// A rising text over the field.
struct Floater {
  std::string text;
  Vec2 pos;
  Color color = Color::hex("e6dcca");
  double life = 0.75;
};
