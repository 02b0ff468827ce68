#include "combat/Combat.h"

#include <algorithm>
#include <array>

#include "run/RunRules.h"

std::string_view effect_kind_text(EffectKind kind) {
  static constexpr std::array<std::string_view, 15> TEXT = {
      "hit",        "erosion_hit",   "lantern_hit", "death",        "afterimage",
      "camera_kick", "absorb",       "pierce",      "wheel_echo",   "capture_pulse",
      "claw_impact", "skill_repeat", "shadow_burst", "predator_burst", "evolution_burst",
  };
  return TEXT[static_cast<size_t>(kind)];
}

Combat::Combat(const RunRules* rules) {
  if (rules != nullptr) {
    effect_limit = rules->effect_limit;
    floater_limit = rules->floater_limit;
  }
}

void Combat::effect(EffectKind kind, Vec2 pos, Vec2 dir, Color color, double life, double size,
                    std::optional<HeroPoseRecord> pose) {
  std::vector<Effect>* list = &effects;
  size_t limit = static_cast<size_t>(std::max(0, effect_limit));
  switch (kind) {
    case EffectKind::capture_pulse:
      list = &capture_feedback;
      limit = 2;
      pose.reset();
      break;
    case EffectKind::claw_impact:
    case EffectKind::skill_repeat:
    case EffectKind::shadow_burst:
    case EffectKind::predator_burst:
    case EffectKind::evolution_burst:
      list = &critical_effects;
      limit = 16;
      break;
    default:
      break;
  }
  if (limit == 0) return;
  if (list->size() >= limit) list->erase(list->begin());
  list->push_back(Effect{kind, pos, dir, color, life, life, size, std::move(pose)});
}

void Combat::floater(std::string text, Vec2 pos, Color color) {
  const auto limit = static_cast<size_t>(std::max(0, floater_limit));
  if (limit == 0) return;
  if (floaters.size() >= limit) floaters.erase(floaters.begin());
  floaters.push_back(Floater{std::move(text), pos, color, 0.75});
}

void Combat::update(double delta, Run& game) {
  (void)game;
  const auto age = [delta](std::vector<Effect>& list) {
    for (auto& e : list) e.life -= delta;
    list.erase(std::remove_if(list.begin(), list.end(), [](const Effect& e) { return e.life <= 0.0; }), list.end());
  };
  age(effects);
  age(critical_effects);
  age(capture_feedback);
  for (auto& f : floaters) f.life -= delta;
  floaters.erase(std::remove_if(floaters.begin(), floaters.end(), [](const Floater& f) { return f.life <= 0.0; }),
                 floaters.end());
}

void Combat::clear_transients() {
  effects.clear();
  critical_effects.clear();
  capture_feedback.clear();
  floaters.clear();
}
