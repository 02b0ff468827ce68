#pragma once
// The input of one fixed step, as the input router hands it to the run: the movement vector, the held attack,
// the one-shot presses (true in exactly one command after the key or button went down) and the skill cast left
// by the last release of the skill aim. Built by `InputRouter::command`, read by `Run::tick` and by a side room's
// `update`.

#include <optional>

#include "combat/CastRequest.h"
#include "base/Vec2.h"

struct RunCommand {
  Vec2 move;                              // length 0..1
  bool attack_held = false;               // the attack control is held
  std::optional<CastRequest> skill_cast;  // from the skill aim; taken once
  bool attack = false;
  bool devour = false;
  bool dodge = false;
  bool skill = false;
  bool interact = false;
};
