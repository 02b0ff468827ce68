#pragma once
// One ruin prop of a map's dressing: a region of a prop sheet standing upright with its bottom centre on a world
// foot point, at a drawn size in view units. Made by `MapArtLayout` from the map's obstacles; the sprite layer
// makes it a y-sorted picture and the map guide draws it on its miniature map.

#include <string_view>

#include "base/Vec2.h"

struct MapArtItem {
  static constexpr std::string_view PROPS = "ruins_props_experience_r2";
  static constexpr std::string_view VERTICAL = "ruins_vertical_experience_r2";

  int index = 0;                 // region of the sheet
  Vec2 pos;                      // world foot point
  Vec2 dimensions;               // drawn width and height, view units
  std::string_view key = PROPS;  // sheet key
  int z = 0;                     // drawing depth: 0 among the actors, -2 under the ground pass

  bool operator==(const MapArtItem&) const = default;
};
