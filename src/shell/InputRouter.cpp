#include "shell/InputRouter.h"

#include "combat/SkillAim.h"
#include "run/Run.h"

namespace {
size_t index_of(InputKey key) { return static_cast<size_t>(key); }
}  // namespace

RunCommand InputRouter::command() {
  RunCommand c;
  const auto held = [this](InputKey k) { return held_[index_of(k)] ? 1.0 : 0.0; };
  c.move = Vec2(held(InputKey::right) - held(InputKey::left), held(InputKey::down) - held(InputKey::up))
               .limit_length(1.0);
  c.attack_held = held_[index_of(InputKey::attack)];
  c.attack = pressed_[index_of(InputKey::attack)];
  c.devour = pressed_[index_of(InputKey::devour)];
  c.dodge = pressed_[index_of(InputKey::dodge)];
  c.skill = pressed_[index_of(InputKey::skill)];
  c.interact = pressed_[index_of(InputKey::interact)];
  c.skill_cast = pending_cast_;
  pressed_.fill(false);
  pending_cast_.reset();
  return c;
}

void InputRouter::key_down(InputKey key) {
  if (held_[index_of(key)]) return;
  held_[index_of(key)] = true;
  pressed_[index_of(key)] = true;
}

void InputRouter::key_up(InputKey key) { held_[index_of(key)] = false; }

void InputRouter::clear(Run& game) {
  pending_cast_.reset();
  game.attack_buffer = 0.0;
  game.attack_held = false;
  if (game.aim) game.aim->cancel();
  held_.fill(false);
  pressed_.fill(false);
}

void InputRouter::reset_after_resume(Run& game) { clear(game); }
