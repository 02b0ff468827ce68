#pragma once
// The line-up pictures of the review folder: for each map, every creature that belongs to it standing at its
// drawn height on that map's floor, as the world view shows them (the floor stretched over the arena and
// squashed onto the ground plane, the sprite layer's shadows under each foot), in rows of normals, elites and
// bosses beside the traveler for scale; once at desktop scale (two pixels a view unit) and once at phone scale
// (one). Built from the pictures just written, so it shows exactly what ships.

#include <string>

class LineUp {
 public:
  // Writes lineup_<map>_desktop.png and lineup_<map>_phone.png into `review_dir` from the pictures under
  // `assets_dir`/art; false when a picture is missing or a line-up cannot be written.
  static bool write(const std::string& assets_dir, const std::string& review_dir);
};
