#include "world/RelicArt.h"

#include <string_view>

#include "growth/RelicRuntime.h"
#include "run/Run.h"
#include "world/Art.h"
#include "world/World.h"

namespace {

constexpr std::string_view kCombatSheet = "combat_fx_v0120";
constexpr int kFieldPiece = 7;
constexpr Color kFieldTint{0.9, 0.9, 1.0, 0.6};
// The lantern's picture stands over its foot point, tinted the mirror's pale cyan.
constexpr Rect kMirrorRect{-11.0, -37.0, 22.0, 29.0};
constexpr Color kMirrorTint{0.7, 1.0, 1.0, 0.85};

}  // namespace

const MirrorLamp* RelicArt::mirror_lamp(const Run& game) {
  // The older engine has neither the lamp nor the lamp timing it needs; only the current one is asked.
  const auto* current = dynamic_cast<const RelicRuntime*>(game.relics.get());
  if (current == nullptr || !current->mirror) return nullptr;
  return &*current->mirror;
}

void RelicArt::fields(Canvas& canvas, const World& world) {
  if (!world.game.relics) return;
  for (const CinderField& field : world.game.relics->fields) {
    // A field of no size (or a radius that is not a number) covers nothing.
    if (!(field.radius > 0.0)) continue;
    const double side = field.radius * 2.0;
    world.art.atlas_piece(canvas, kCombatSheet, kFieldPiece, world.screen(field.pos), {side, side}, 0.0, kFieldTint,
                          true);
  }
}

void RelicArt::mirror(Canvas& canvas, Art& art) {
  canvas.draw_picture(art.relic_icon("mirror_lantern"), kMirrorRect, kMirrorTint);
}
