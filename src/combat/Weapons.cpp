#include "combat/Weapons.h"

bool Weapons::is_weapon(std::string_view id) {
  for (const auto& w : IDS) {
    if (w == id) return true;
  }
  return false;
}

int Weapons::form_index(std::string_view id) {
  for (size_t i = 0; i < IDS.size(); ++i) {
    if (IDS[i] == id) return static_cast<int>(i);
  }
  return 0;
}
