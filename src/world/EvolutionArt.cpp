#include "world/EvolutionArt.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "combat/Forms.h"
#include "growth/Evolution.h"
#include "growth/Progression.h"
#include "growth/RelicRuntime.h"
#include "run/Depth.h"
#include "run/Run.h"
#include "world/Art.h"
#include "world/RelicArt.h"
#include "world/World.h"
#include "world/logic/HeroPose.h"
#include "world/logic/LampLook.h"

namespace {

constexpr std::string_view kFieldSheet = "devour_evolution_v1";
constexpr std::string_view kLampSheet = "shadow_lantern_v1";
constexpr double kLampLift = 20.0;  // units a lamp and its shots float above their ground point

}  // namespace

void EvolutionArt::hero(Canvas& canvas, const Run& game, Art& art, const HeroPoseRecord& pose) {
  if (!game.progress) return;
  const int rank = game.progress->effective_rank("bloodthirst");
  if (rank <= 0) return;
  const Forms* forms = game.forms.get();
  const bool striking = forms != nullptr && forms->action == FormAction::attack && forms->age >= 0.0 && forms->frame &&
                        forms->info.blood_bonus > 0.0;
  // The evolution keeps no blood charges yet: the glow shows charged only while a charged strike runs.
  const bool charged = false;
  const double swell = striking ? 1.0 + 0.2 * std::sin(forms->frame->progress * std::numbers::pi) : 1.0;
  const Vec2 size = Vec2{9.0 + rank * 1.25, 6.0 + rank * 0.8} * swell;
  const double alpha = striking ? 0.92 : charged ? 0.58 : 0.24;
  for (const double side : {-1.0, 1.0}) {
    art.fx(canvas, 1, side < 0.0 ? pose.left_hand : pose.right_hand, size, side * 0.75, {1.0, 1.0, 1.0, alpha});
  }
}

void EvolutionArt::ground(Canvas& canvas, const World& world) {
  const Evolution* evolution = world.game.evolution.get();
  if (evolution == nullptr) return;
  const double c = evolution->clock;
  for (size_t i = 0; i < evolution->fields.size(); ++i) {
    const DevourField& field = evolution->fields[i];
    const double fade = std::min(1.0, (c - field.start) / 0.16) * std::clamp((field.ends - c) / 0.3, 0.0, 1.0);
    if (fade <= 0.0) continue;
    const int frame = static_cast<int>(static_cast<long long>(std::floor(c * 5.0)) % 4 + 4) % 4;
    // A sharp pulse every half second, matching the field's ticks.
    const double pulse = std::pow(1.0 - std::fmod(std::max(0.0, c - field.start), 0.5) / 0.5, 5.0);
    const bool newest = i + 1 == evolution->fields.size();
    const double opacity = (newest ? 0.29 : 0.22) + pulse * 0.11;
    world.art.atlas_piece(canvas, kFieldSheet, frame, world.screen(field.pos), {field.radius * 2.0, field.radius * 2.0},
                          0.0, {0.84, 0.88, 0.98, opacity * fade}, true);
  }
  // Every lamp the sprite layer stands up casts the same soft shadow under its foot point: the evolution's lamps,
  // then the mirror lantern's, so that each floating light reads as standing at its place on the ground.
  const auto shadow = [&](Vec2 foot) {
    world.art.fx(canvas, 5, world.screen(foot) + Vec2{0.0, 1.0}, {17.0, 7.0}, 0.0, {0.32, 0.35, 0.45, 0.2}, true);
  };
  for (const Lamp& lamp : evolution->servants) shadow(lamp.pos);
  if (const MirrorLamp* mirror = RelicArt::mirror_lamp(world.game)) shadow(mirror->pos);
}

void EvolutionArt::servant(Canvas& canvas, const Run& game, Art& art, const Lamp& lamp, int index) {
  const double clock = game.evolution ? game.evolution->clock : 0.0;
  const LampLook look = LampLook::at(clock, lamp.born, lamp.ends, lamp.last_shot, lamp.shot_dir, lamp.id, index);
  if (look.fade <= 0.0) return;
  const double side = (21.0 + lamp.rank * 0.65) / 0.88;
  const Color tint{1.0 + look.flash * 0.16, 1.0 + look.flash * 0.14, 1.0 + look.flash * 0.1, 0.96 * look.fade};
  art.atlas_piece(canvas, kLampSheet, look.frame, {0.0, -kLampLift + look.bob}, {side, side}, look.lean, tint, false,
                  look.mirrored);
}

void EvolutionArt::bolt(Canvas& canvas, Art& art, const LampBolt& shot) {
  const Vec2 projected = Depth::project(shot.dir);
  const Vec2 heading = projected.length_squared() > 0.0 ? projected.normalized() : Vec2{1.0, 0.0};
  const double angle = heading.angle();
  const Vec2 point{0.0, -kLampLift};
  art.fx(canvas, 5, point - heading * 9.0, {22.0, 7.0}, angle, {0.38, 1.05, 1.2, 0.28});
  art.atlas_piece(canvas, kLampSheet, 8, point, {19.0, 12.0}, angle);
}
