#pragma once
// The short-lived state of one run's fighting: visual effects, floating texts and, as they arrive, remnants,
// enemy bolts and delayed blasts. Every list is capped. Gameplay code adds records through the operations below;
// the world view draws the lists; the fixed step advances them once per step through `update`. The run builds a
// new one, with its tuning values, at every start and at the return to the title.

#include <string>
#include <vector>

#include "combat/Effect.h"

class Run;
class RunRules;

class Combat {
 public:
  explicit Combat(const RunRules* rules = nullptr);

  // Adds an effect to the list its kind selects, dropping that list's oldest entry when it is full.
  void effect(EffectKind kind, Vec2 pos, Vec2 dir, Color color, double life, double size = 1.0,
              std::optional<HeroPoseRecord> pose = std::nullopt);
  // Adds a rising text (0.75 s), dropping the oldest when the list is full.
  void floater(std::string text, Vec2 pos, Color color = Color::hex("e6dcca"));
  // The per-step advance: effects and texts age and fade.
  void update(double delta, Run& game);
  // Empties the transient lists (effects, texts) at a milestone and at a run's end.
  void clear_transients();

  std::vector<Effect> effects;
  std::vector<Effect> critical_effects;
  std::vector<Effect> capture_feedback;
  std::vector<Floater> floaters;
  int effect_limit = 48;
  int floater_limit = 12;
};
