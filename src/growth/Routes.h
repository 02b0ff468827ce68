#pragma once
// The three devour-evolution routes as constant data: their ids, names, core and second upgrades, one number
// table per effect indexed by the upgrade's rank (entry 0: not taken), and the text that describes a route
// upgrade at a rank. Route ids are their own id space: the route `corrosion` and the upgrade `corrosion` (its
// core) share a spelling only. Static data and operations only; the devour evolution, the progression, the
// build effects, the relics and the pages read it.

#include <array>
#include <string>
#include <string_view>

#include "growth/DevourRoute.h"

class Routes {
 public:
  static constexpr std::array<DevourRoute, 3> ROUTES = {{
      {"predator", "猎食", "bloodthirst", "feast"},
      {"corrosion", "蚀域", "corrosion", "surge"},
      {"servant", "役影", "servitude", "hunt"},
  }};

  // `bloodthirst`, ranks 0..6: damage bonus of a charged attack, charges per devour.
  static constexpr std::array<double, 7> BLOOD_BONUS = {0.0, 0.15, 0.2, 0.25, 0.3, 0.35, 0.4};
  static constexpr std::array<int, 7> BLOOD_CHARGES = {0, 3, 3, 4, 4, 5, 5};
  // `feast`, ranks 0..4: shock radius, base damage and most enemies.
  static constexpr std::array<double, 5> FEAST_RADIUS = {0.0, 64.0, 72.0, 80.0, 96.0};
  static constexpr std::array<double, 5> FEAST_DAMAGE = {0.0, 8.0, 12.0, 16.0, 20.0};
  static constexpr std::array<int, 5> FEAST_TARGETS = {0, 8, 8, 10, 12};
  // `corrosion`, ranks 0..6: field radius, life (s), base damage per 0.5 s tick and enemies per tick.
  static constexpr std::array<double, 7> FIELD_RADIUS = {0.0, 56.0, 64.0, 72.0, 80.0, 88.0, 96.0};
  static constexpr std::array<double, 7> FIELD_DURATION = {0.0, 2.0, 2.5, 3.0, 3.5, 4.0, 4.5};
  static constexpr std::array<double, 7> FIELD_DAMAGE = {0.0, 2.0, 2.5, 3.0, 3.5, 4.0, 4.5};
  static constexpr std::array<int, 7> FIELD_TARGETS = {0, 6, 6, 8, 8, 10, 10};
  // `surge`, ranks 0..4: slow inside the field and the end burst's base damage.
  static constexpr std::array<double, 5> SURGE_SLOW = {0.0, 0.1, 0.15, 0.2, 0.25};
  static constexpr std::array<double, 5> SURGE_DAMAGE = {0.0, 6.0, 9.0, 12.0, 16.0};
  // `servitude`, ranks 0..6: lamps at once, lamp life (s), base damage per shot.
  static constexpr std::array<int, 7> SERVANT_LIMIT = {0, 1, 1, 2, 2, 3, 3};
  static constexpr std::array<double, 7> SERVANT_DURATION = {0.0, 6.0, 8.0, 8.0, 10.0, 10.0, 12.0};
  static constexpr std::array<double, 7> SERVANT_DAMAGE = {0.0, 3.0, 4.0, 4.0, 5.0, 5.0, 6.0};
  // `hunt`, ranks 0..4: base damage of a co-shot and the time between co-shots (s).
  static constexpr std::array<double, 5> HUNT_DAMAGE = {0.0, 2.0, 3.0, 4.0, 5.0};
  static constexpr std::array<double, 5> HUNT_INTERVAL = {0.0, 1.2, 1.0, 0.8, 0.8};

  // Whether an id names a route.
  static bool is_route(std::string_view id);
  // The display name of a route ("" for an unknown id).
  static std::string_view name(std::string_view route);
  // The core upgrade of a route ("" for an unknown id).
  static std::string_view core(std::string_view route);
  // Corrosion fields kept at once at a `corrosion` rank: 1 up to rank 3, 2 from rank 4.
  static int field_limit(int rank);
  // The lines describing a route upgrade at a rank (clamped to 1..its maximum), joined by `separator`; an id that
  // is not one of the six route upgrades gives "".
  static std::string summary(std::string_view id, int rank, std::string_view separator = " · ");
};
