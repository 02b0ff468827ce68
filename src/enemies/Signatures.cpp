#include "enemies/Signatures.h"

// The shared moves stand as they are until the bosses' own variants are written.
EnemyAction& Signatures::apply(std::string_view boss_id, EnemyAction& move, int stage_index) {
  (void)boss_id;
  (void)stage_index;
  return move;
}
