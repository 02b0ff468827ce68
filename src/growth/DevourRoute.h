#pragma once
// One devour-evolution route: its id, display name, the core upgrade a devour sets off and the second upgrade
// that strengthens it (offered once the core has rank 2).

#include <string_view>

struct DevourRoute {
  std::string_view id;
  std::string_view name;
  std::string_view core;
  std::string_view second;
};
