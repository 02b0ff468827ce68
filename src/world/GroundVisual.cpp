/*
 * Paints in layers, later marks over earlier ones: the lines of the well or corridor, then the
 * obstacles' shadows, then the courtyard's glow and motes. World points go through the host's
 * `screen`, and offsets added after that call are in view units. Nothing is kept between calls, as
 * the motes' places are worked out from the run's elapsed time. The dressing table is only handed
 * out, not drawn here.
 */
#include "world/GroundVisual.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "enemies/Obstacle.h"
#include "platform/Canvas.h"
#include "run/Arena.h"
#include "run/Depth.h"
#include "run/Run.h"
#include "world/Art.h"
#include "world/GroundPaint.h"
#include "world/World.h"

namespace {

constexpr Color tint(double r, double g, double b, double a = 1.0) {
  return {r, g, b, a};
}

// The lamp (part 3) by the centre and at the edges, candle stubs and stones (parts 4 and 5) about the yard.
constexpr std::array<DressingRow, 23> DRESSING = {{
    {3, {620, 350}, 76, tint(0.96, 0.98, 1.0)},   {4, {343, 302}, 15, tint(0.92, 0.95, 0.98)},
    {5, {392, 302}, 20, tint(0.92, 0.96, 0.95)},  {4, {918, 682}, 16, tint(0.92, 0.95, 0.98)},
    {5, {970, 683}, 22, tint(0.92, 0.96, 0.95)},  {5, {680, 386}, 18, tint(0.92, 0.96, 0.95)},
    {5, {180, 185}, 12, tint(0.82, 0.88, 0.93)},  {5, {1040, 190}, 13, tint(0.82, 0.88, 0.93)},
    {5, {240, 730}, 19, tint(0.95, 0.97, 0.95)},  {5, {1070, 760}, 20, tint(0.95, 0.97, 0.95)},
    {5, {430, 510}, 18, tint(0.92, 0.96, 0.95)},  {5, {416, 518}, 12, tint(0.89, 0.94, 0.95)},
    {5, {443, 519}, 11, tint(0.89, 0.94, 0.95)},  {5, {840, 280}, 13, tint(0.82, 0.88, 0.93)},
    {5, {380, 810}, 22, tint(0.95, 0.97, 0.95)},  {5, {450, 700}, 26, tint(0.96, 0.99, 0.95)},
    {5, {469, 710}, 16, tint(0.91, 0.96, 0.95)},  {5, {920, 720}, 28, tint(0.96, 0.99, 0.95)},
    {5, {941, 730}, 17, tint(0.91, 0.96, 0.95)},  {3, {10, 70}, 46, tint(0.8, 0.87, 0.94, 0.9)},
    {3, {1270, 260}, 54, tint(0.88, 0.93, 0.98)}, {3, {10, 800}, 72, tint(0.96, 0.98, 1.0)},
    {3, {1270, 900}, 78, tint(0.96, 0.98, 1.0)},
}};

}  // namespace

void GroundVisual::props(Canvas& canvas, const World& host) {
  const Run& game = host.game;
  Art& art = host.art;
  constexpr std::string_view kSheet = "threat_ground_v1";
  if (game.map_id == "well") {
    // Ripples round the well's mouth.
    for (const double r : {126.0, 216.0, 306.0}) {
      GroundPaint::ground_circle(canvas, host.screen({640, 480}), r, {0.42, 0.7, 0.68, 0.13}, 1.2);
    }
  } else if (game.map_id == "corridor") {
    // Scratches along both wall lines.
    for (const double x : {350.0, 850.0}) {
      // From 130 to 850 in steps of 60 gives 13 scratches a wall, the last exactly at 850.
      for (double y = 130.0; y <= 850.0; y += 60.0) {
        canvas.draw_line(host.screen({x + 36.0, y}), host.screen({x + 54.0, y + 8.0}), {0.74, 0.66, 0.47, 0.12}, 1.0,
                         true);
      }
    }
  }
  if (game.arena) {
    for (const Obstacle& o : game.arena->obstacles) {
      const Vec2 base = host.screen(o.pos);
      // Only the width is capped: an obstacle 160 wide casts a shadow 114 wide, as one of 100
      // does, while the height still counts in full.
      const double w = std::min(100.0, o.width);
      const double h = o.height;
      // The shadow leans right with height: 60 high shifts it 10.8. The offset is projected
      // because it runs along the ground.
      art.atlas_piece(canvas, kSheet, 5, base + Depth::project({h * 0.18, 4.0}), {w * 1.14, h * 0.68}, 0.16,
                      {0.3, 0.34, 0.43, 0.7}, true);
      art.atlas_piece(canvas, kSheet, 4, base - Vec2{0.0, 2.0}, {w * 0.85, 14.0}, 0.0, {0.24, 0.27, 0.34, 0.76}, true);
      art.atlas_piece(canvas, kSheet, 7, base + Vec2{-w * 0.4, 5.0}, {31.0, 14.0}, 0.3, {0.86, 0.91, 0.96, 0.64}, true);
    }
  }
  // Marks meant for other maps must be painted above this return.
  if (game.map_id != "courtyard") return;
  art.atlas_piece(canvas, kSheet, 6, host.screen({612, 350}), {96.0, 42.0}, 0.0, {0.4, 0.86, 1.05, 0.13}, true);
  const double s = host.stage_light;
  if (s <= 0.01) return;
  art.fx(canvas, 5, host.screen({640, 360}), {100.0 + s * 18.0, 55.0 + s * 8.0}, game.elapsed * 0.04,
         {0.55, 0.46, 0.78, 0.04 * s}, true);
  // More motes rise from the yard as the stages advance: three, then five, then seven.
  const int motes = 3 + 2 * static_cast<int>(std::lround(s));
  // The stage light is rounded, so the count jumps half way between stages: 0.4 gives three motes,
  // 0.6 gives five.
  for (int i = 0; i < motes; ++i) {
    // The remainder scatters the rows yet keeps y from 210 to 829: mote 4 has 692 % 620 = 72, so y
    // is 282.
    const Vec2 from{220.0 + i * 127.0, 210.0 + (i * 173) % 620};
    // Each mote climbs from 8 to 36 units above its place, then starts again, about every 9.3 s.
    // The 7 per index staggers them.
    const Vec2 drift{std::sin(game.elapsed * 0.45 + i) * 5.0, -8.0 - std::fmod(game.elapsed * 3.0 + i * 7.0, 28.0)};
    art.fx(canvas, 5, host.screen(from) + drift, {3.0, 5.0}, 0.0, {0.54, 0.76, 0.88, 0.14 * s});
  }
}

// The table is a constant of static lifetime, so the span stays valid for as long as the program
// runs.
std::span<const DressingRow> GroundVisual::dressing() {
  return DRESSING;
}
