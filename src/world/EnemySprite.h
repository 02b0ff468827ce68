#pragma once
// One pooled enemy sprite of the sprite layer: what it shows of one enemy this frame (its projected foot point,
// its body picture placed and tinted, its shadows, proximity ring and guard shield), and the inputs it last
// applied (look, frame, height, mirroring, radius), so that a frame only redoes what changed. The layer makes at
// most as many as the run's enemy limit, moves them between shown and spare, and never frees them; a record may
// show another enemy after its own leaves the screen.

#include <string>

#include "base/Color.h"
#include "base/Rect.h"
#include "base/Vec2.h"
#include "world/Art.h"

struct EnemySprite {
  int serial = 0;     // creation order among the layer's sprites (ties of the y order)
  int unit_id = -1;   // the enemy shown, -1 while spare
  bool kept = false;  // the enemy is still on screen this frame

  Vec2 position;                   // projected foot point, layer units
  bool arriving = false;           // body and shadows hidden, the ring may show
  Rect body_rect;                  // the body as drawn this frame, lean and recoil included
  Color tint{1.0, 1.0, 1.0, 0.0};  // transparent until first applied

  // Shadows, sized from the radius last applied.
  double radius = -1.0;
  Vec2 shadow_offset;
  Vec2 shadow_size;
  Vec2 contact_size;
  Color shadow_color;
  Color contact_color;

  // The proximity ring.
  bool ring_shown = false;
  double ring_radius = -1.0;
  Vec2 ring_size;
  Color ring_color;

  // The guard shield, for guarding enemies.
  bool shield_shown = false;
  int shield_region = 0;
  Vec2 shield_position;  // centre, layer units
  double shield_rotation = 0.0;
  Color shield_tint;

  // The body state last applied.
  std::string appearance;
  int frame = -1;
  double height = 0.0;
  ArtLayout layout;
  bool flip = false;
  bool mirror_stale = true;
  Vec2 offset;  // the layout's offset for the current mirroring
};
