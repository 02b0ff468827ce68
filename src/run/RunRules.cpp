#include "run/RunRules.h"

int RunRules::spec_index(std::string_view enemy_id) const {
  for (size_t i = 0; i < enemy_specs.size(); ++i) {
    if (enemy_specs[i].id == enemy_id) return static_cast<int>(i);
  }
  return 0;
}
