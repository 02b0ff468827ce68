#include "world/Actors.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "combat/Manifestations.h"
#include "enemies/Crowd.h"
#include "enemies/EnemyActions.h"
#include "enemies/EnemyUnit.h"
#include "growth/Evolution.h"
#include "growth/RelicRuntime.h"
#include "run/Arena.h"
#include "run/Depth.h"
#include "run/EnemySpec.h"
#include "run/Run.h"
#include "run/RunRules.h"
#include "world/Art.h"
#include "world/GroundVisual.h"
#include "world/RelicArt.h"
#include "world/logic/HeroPose.h"
#include "world/logic/MapArtLayout.h"
#include "world/logic/Motion.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr Color kWhite{1.0, 1.0, 1.0, 1.0};
constexpr Color kFlashTint{1.9, 1.8, 1.7, 1.0};
constexpr Color kShieldFlash{1.65, 1.45, 1.15, 1.0};
constexpr Color kRingHit = Color::hex("ffe0a5");
constexpr Color kRing{0.976, 0.627, 0.47, 0.8};
// The traveler's light, shadow and contact shadow: size, offset from the foot and colour.
constexpr Vec2 kLightSize{62.0, 19.0};
constexpr Vec2 kLightOffset{0.0, 1.0};
constexpr Color kLight{1.0, 1.0, 1.0, 0.07};
constexpr Vec2 kHeroShadowSize{28.0, 10.0};
constexpr Vec2 kHeroShadowOffset{4.0, 2.0};
constexpr Color kHeroShadow{0.28, 0.32, 0.4, 0.66};
constexpr Vec2 kHeroContactSize{14.0, 4.0};
constexpr Color kHeroContact{0.22, 0.25, 0.3, 0.78};
// The rectangle that must stay visible around the traveler (props in front of it fade), from its foot.
constexpr Rect kHeroMark{-12.0, -40.0, 24.0, 42.0};
// How far the traveler's drawing reaches beyond its figure (its growth flash, the dodge arc): other bodies never
// move across it when the layer regroups its drawing by picture. Whatever else the traveler's painter draws (its
// weapon) must widen these bounds by its own reach.
constexpr double kHeroMargin = 10.0;
// A guard shield's drawn half-diagonal, for its bounds.
constexpr double kShieldReach = 13.5;
// The square an arrow sprite may cover about its point: a skill arrow trails 88 units behind it, larger grown.
constexpr double kBoltReach = 240.0;
// A lamp (at most about 30 units square at the highest rank) or a lamp shot with its glow, around the point 20
// units over its foot.
constexpr double kLampLift = 20.0;
constexpr double kLampReach = 48.0;

Color lerp(Color a, Color b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A picture centred on a point.
Rect centred(Vec2 point, Vec2 size) {
  return Rect::from(point - size * 0.5, size);
}

bool burrowing(const EnemyUnit& unit) {
  return unit.warn > 0.0 && (unit.attack.special == "burrow" || unit.attack.special == "roster_burrow");
}

}  // namespace

Actors::Actors(const Run& game, Art& art, ActorHost& host) : game_(game), art_(art), host_(host) {
  shadow_ = art_.part("threat_ground_v1", 4);
  light_ = art_.part("threat_ground_v1", 6);
  shields_[0] = art_.part("shield_parts", 0);
  shields_[1] = art_.part("shield_parts", 1);
  // Lamps and their shots draw from the lamp sheet and the shadow pieces: where both lie on one packed page they
  // regroup with that page's other pictures, else with nothing.
  const TexturePtr lamp = art_.part("shadow_lantern_v1", 0).texture;
  if (lamp != nullptr && lamp == art_.part("shadow_fx", 0).texture) lamp_picture_ = lamp;
  hero_serial_ = next_serial_++;
  build_map();
}

const EnemySprite* Actors::sprite_of(int unit_id) const {
  const auto found = actors_.find(unit_id);
  return found == actors_.end() ? nullptr : &records_[found->second];
}

std::optional<uint32_t> Actors::acquire() {
  if (!spare_.empty()) {
    const uint32_t i = spare_.back();
    spare_.pop_back();
    return i;
  }
  const int limit = game_.rules ? game_.rules->enemy_limit : 0;
  if (created() >= limit) return std::nullopt;
  EnemySprite& record = records_.emplace_back();
  record.serial = next_serial_++;
  return static_cast<uint32_t>(records_.size() - 1);
}

void Actors::build_map() {
  dressing_.clear();
  dressing_serials_.clear();
  rendered_map = game_.map_id;
  const auto add = [this](Picture picture, Color tint, Vec2 pos, Vec2 size, int z) {
    const Vec2 foot = Depth::project(pos);
    dressing_.push_back({std::move(picture), tint, tint, pos, Rect::from(foot - Vec2{size.x / 2.0, size.y}, size), z});
    dressing_serials_.push_back(next_serial_++);
  };
  if (game_.arena) {
    for (const MapArtItem& item : MapArtLayout::items(game_.map_id, game_.arena->obstacles)) {
      add(art_.part(item.key, item.index), kWhite, item.pos, item.dimensions, item.z);
    }
  }
  if (game_.map_id == "courtyard") {
    for (const DressingRow& row : GroundVisual::dressing()) {
      const Picture picture = art_.part("arena_props", row.part);
      const double aspect = picture.region.h > 0.0 ? picture.region.w / picture.region.h : 1.0;
      add(picture, row.tint, row.pos, {row.height * aspect, row.height}, 0);
    }
  }
}

void Actors::sync(double delta) {
  if (rendered_map != game_.map_id) build_map();
  visible = game_.state != RunState::title && game_.display_area == Area::main;
  visible_.clear();
  const double t = game_.interpolation();

  // What is on screen: living units whose current point lies within the view grown by the cull margins.
  if (visible && game_.enemies) {
    const Rect cull = Rect::from(-CULL_MARGIN, host_.view() + CULL_MARGIN * 2.0);
    for (const auto& unit : game_.enemies->units) {
      if (unit->alive && cull.contains(position + Depth::project(unit->pos))) visible_.push_back(unit);
    }
  }
  // Records of units that left the screen go back to the spare list.
  for (auto& [id, index] : actors_) records_[index].kept = false;
  for (const auto& unit : visible_) {
    if (const auto found = actors_.find(unit->id); found != actors_.end()) records_[found->second].kept = true;
  }
  for (auto it = actors_.begin(); it != actors_.end();) {
    if (!records_[it->second].kept) {
      records_[it->second].unit_id = -1;
      spare_.push_back(it->second);
      it = actors_.erase(it);
    } else {
      ++it;
    }
  }
  for (const auto& unit : visible_) {
    uint32_t index = 0;
    if (const auto found = actors_.find(unit->id); found != actors_.end()) {
      index = found->second;
    } else if (const std::optional<uint32_t> free = acquire()) {
      index = *free;
      actors_.emplace(unit->id, index);
      records_[index].unit_id = unit->id;
    } else {
      continue;  // every record is in use: this one goes undrawn until one frees up
    }
    records_[index].kept = true;
    sync_enemy(records_[index], *unit, t);
  }
  hero_position = Depth::project(game_.render_player());
  fade_dressing(delta);
  sync_bolts();
  sync_lamps();
}

void Actors::sync_enemy(EnemySprite& r, const EnemyUnit& unit, double interpolation) {
  const EnemySpec& spec = game_.rules->enemy_specs[static_cast<size_t>(unit.kind)];
  r.position = Depth::project(unit.previous_pos.lerp(unit.pos, interpolation));
  r.arriving = unit.arrival > 0.0;

  // Shadows follow the body's radius; a pouncer's are lighter, so its leaps read.
  if (unit.radius != r.radius) {
    r.radius = unit.radius;
    r.shadow_size = {(unit.radius + 4.0) * 2.3, (unit.radius + 4.0) * 0.85};
    r.contact_size = {std::max(8.0, unit.radius * 1.5), std::max(3.0, unit.radius * 0.4)};
  }
  const bool pounce = unit.behavior == Behavior::pounce;
  r.shadow_offset = {spec.height * 0.1, 2.0};
  r.shadow_color = {0.28, 0.32, 0.4, pounce ? 0.48 : 0.62};
  r.contact_color = {0.22, 0.25, 0.3, pounce ? 0.28 : 0.66};

  // The ring shows when the traveler is close, when the unit just hit it, and while it arrives.
  const double reach = 36.0 + unit.radius;
  r.ring_shown =
      game_.player_pos.distance_squared_to(unit.pos) <= reach * reach || unit.source_flash > 0.0 || r.arriving;
  const double ring = r.arriving ? unit.radius + 10.0 : unit.radius;
  if (ring != r.ring_radius) {
    r.ring_radius = ring;
    r.ring_size = {2.0 * ring, 2.0 * ring * Depth::GROUND_Y};
  }
  r.ring_color = unit.source_flash > 0.0 ? kRingHit : kRing;

  // The body: its walk cycle while it walks (or floats), else its pose frame.
  const std::string_view walk = Motion::run_appearance(spec, unit);
  const std::string_view look =
      !walk.empty() ? walk : (unit.appearance_id.empty() ? std::string_view(spec.appearance) : unit.appearance_id);
  const int frame = walk.empty() ? EnemyActions::body_frame(spec, unit) : Motion::frame(spec, unit);
  const double height = unit.height_override.value_or(spec.height);
  if (look != r.appearance || frame != r.frame || height != r.height) {
    r.layout = art_.sprite_layout(look, frame, height);
    r.appearance.assign(look);
    r.frame = frame;
    r.height = height;
    r.mirror_stale = true;
  }
  const bool flip = EnemyActions::visual_flip(unit);
  if (r.mirror_stale || flip != r.flip) {
    r.flip = flip;
    r.offset = r.layout.layout.offset_for(flip);
    r.mirror_stale = false;
  }
  // A hit knocks the body back for a tenth of a second; a windup leans it back and squashes it about its foot.
  const Vec2 recoil = Depth::project(unit.visual_hit_dir) *
                      (std::sin(std::clamp(unit.visual_hit_left / 0.1, 0.0, 1.0) * kPi) * unit.visual_hit_scale);
  const WindupLean lean = EnemyActions::anticipation(unit);
  const Vec2 body = recoil + lean.offset - Vec2{0.0, unit.air_height};
  const Vec2 scale = lean.scale;
  r.body_rect = Rect::from(r.position + body + Vec2{r.offset.x * scale.x, r.offset.y * scale.y},
                           {r.layout.layout.size.x * scale.x, r.layout.layout.size.y * scale.y});

  // A fresh hit flashes the body bright; a burrower winding up shows only half of itself.
  const double brightness = std::clamp(unit.flash / 0.04, 0.0, 1.0) * unit.flash_strength;
  Color tint = lerp(kWhite, kFlashTint, brightness);
  if (burrowing(unit)) tint.a = 0.5;
  r.tint = tint;

  r.shield_shown = spec.behavior == "guard" && !r.arriving;
  if (r.shield_shown) {
    r.shield_region = unit.broken > 0.0 ? 1 : 0;
    r.shield_position =
        r.position + Vec2{0.0, -spec.height * 0.5} + Depth::project(unit.guard_dir * 6.0) + recoil + lean.offset;
    r.shield_rotation = Depth::project(unit.guard_dir).angle() - kPi / 2.0;
    r.shield_tint = unit.guard_flash > 0.0 ? kShieldFlash : tint;
  }
}

void Actors::fade_dressing(double delta) {
  // What must stay visible: the traveler, and every enemy on screen that winds up an attack.
  marks_.clear();
  marks_.push_back({Rect::from(hero_position + kHeroMark.position(), kHeroMark.size()), hero_position.y});
  for (const auto& unit : visible_) {
    if (unit->warn <= 0.0) continue;
    const EnemySprite* r = sprite_of(unit->id);
    const Vec2 foot = r != nullptr ? r->position : Depth::project(unit->pos);
    const double height = game_.rules->enemy_specs[static_cast<size_t>(unit->kind)].height;
    const double half = unit->radius + 5.0;
    marks_.push_back({Rect{foot.x - half, foot.y - height, half * 2.0, height + 3.0}, foot.y});
  }
  for (DressingEntry& e : dressing_) {
    Color target = e.tint;
    target.a *= PropFade::target(Depth::project(e.pos).y, e.bounds, marks_);
    e.color = PropFade::ease(e.color, target, delta);
  }
}

void Actors::draw_under(Canvas& canvas) {
  if (!visible) return;
  canvas.draw_picture(light_, centred(hero_position + kLightOffset, kLightSize), kLight);
  for (const DressingEntry& e : dressing_) {
    if (e.z < 0) canvas.draw_picture(e.picture, e.bounds, e.color);
  }
}

void Actors::draw_shadows(Canvas& canvas) {
  if (!visible) return;
  canvas.draw_picture(shadow_, centred(hero_position + kHeroShadowOffset, kHeroShadowSize), kHeroShadow);
  canvas.draw_picture(shadow_, centred(hero_position, kHeroContactSize), kHeroContact);
  for (const auto& [id, index] : actors_) {
    const EnemySprite& r = records_[index];
    if (r.arriving) continue;
    canvas.draw_picture(shadow_, centred(r.position + r.shadow_offset, r.shadow_size), r.shadow_color);
    canvas.draw_picture(shadow_, centred(r.position, r.contact_size), r.contact_color);
  }
  // The rings after every shadow, so they batch together rather than one picture switch per enemy.
  for (const auto& [id, index] : actors_) {
    const EnemySprite& r = records_[index];
    if (r.ring_shown) draw_ring(canvas, r.position, r.ring_size, r.ring_color);
  }
}

void Actors::draw_ring(Canvas& canvas, Vec2 center, Vec2 size, Color color) {
  // The ground ring: a band at the rim of the squashed disc, brightest in its middle and fading to nothing on
  // both sides.
  constexpr int kSegments = 28;
  constexpr double kBands[3] = {0.74, 0.87, 1.0};
  ring_vertices_.clear();
  ring_indices_.clear();
  for (int i = 0; i < kSegments; ++i) {
    const double a = 2.0 * kPi * i / kSegments;
    const Vec2 dir{std::cos(a) * size.x / 2.0, std::sin(a) * size.y / 2.0};
    for (int k = 0; k < 3; ++k) {
      Color c = color;
      if (k != 1) c.a = 0.0;
      ring_vertices_.push_back({center + dir * kBands[k], c, {}});
    }
  }
  for (int i = 0; i < kSegments; ++i) {
    const auto at = [&](int segment, int band) { return static_cast<uint32_t>((segment % kSegments) * 3 + band); };
    for (int k = 0; k < 2; ++k) {
      const uint32_t a = at(i, k), b = at(i + 1, k), c = at(i + 1, k + 1), d = at(i, k + 1);
      ring_indices_.insert(ring_indices_.end(), {a, b, c, a, c, d});
    }
  }
  canvas.draw_mesh(ring_vertices_, ring_indices_);
}

void Actors::sync_bolts() {
  bolt_positions_.clear();
  if (!visible || !game_.manifestations) return;
  // Each arrow drawn between its last two steps, like every other figure; a sprite for each, kept once made.
  const double t = game_.interpolation();
  for (const PlayerBolt& bolt : game_.manifestations->bolts) {
    bolt_positions_.push_back(Depth::project(bolt.previous.lerp(bolt.pos, t)));
    if (bolt_serials_.size() < bolt_positions_.size()) bolt_serials_.push_back(next_serial_++);
  }
}

void Actors::sync_lamps() {
  lamp_positions_.clear();
  lamp_bolt_positions_.clear();
  if (!visible || !game_.evolution) return;
  for (const Lamp& lamp : game_.evolution->servants) {
    lamp_positions_.push_back(Depth::project(lamp.pos));
    if (lamp_serials_.size() < lamp_positions_.size()) lamp_serials_.push_back(next_serial_++);
  }
  // The mirror lantern's lamp stands last among the lamps.
  if (const MirrorLamp* mirror = RelicArt::mirror_lamp(game_)) {
    lamp_positions_.push_back(Depth::project(mirror->pos));
    if (lamp_serials_.size() < lamp_positions_.size()) lamp_serials_.push_back(next_serial_++);
  }
  const double t = game_.interpolation();
  for (const LampBolt& shot : game_.evolution->bolts) {
    lamp_bolt_positions_.push_back(Depth::project(shot.previous.lerp(shot.pos, t)));
    if (lamp_bolt_serials_.size() < lamp_bolt_positions_.size()) lamp_bolt_serials_.push_back(next_serial_++);
  }
}

void Actors::add_body(BodyKind kind, uint32_t index, double foot_y, int serial, int part, const Rect& bounds,
                      const TexturePtr& picture) {
  slots_.push_back({foot_y, serial, part, bounds, reinterpret_cast<uintptr_t>(picture.get())});
  bodies_.push_back({kind, index});
}

Rect Actors::hero_bounds() const {
  const HeroPoseRecord pose = HeroPose::for_game(game_);
  const ArtLayout figure = art_.sprite_layout(art_.hero_look(pose.stage), pose.frame, 39.0);
  const Rect drawn = Rect::from(hero_position + figure.layout.offset_for(pose.flip), figure.layout.size);
  return drawn.grown(kHeroMargin);
}

void Actors::draw_bodies(Canvas& canvas) {
  if (!visible) return;
  slots_.clear();
  bodies_.clear();
  for (const auto& [id, index] : actors_) {
    const EnemySprite& r = records_[index];
    if (r.arriving) continue;
    add_body(BodyKind::enemy, index, r.position.y, r.serial, 0, r.body_rect, r.layout.picture.texture);
    if (r.shield_shown) {
      const Rect bounds = centred(r.shield_position, {kShieldReach * 2.0, kShieldReach * 2.0});
      add_body(BodyKind::shield, index, r.position.y, r.serial, 1, bounds, shields_[r.shield_region].texture);
    }
  }
  // The traveler draws from several pictures (its figure, glows, arcs): it batches with nothing.
  add_body(BodyKind::hero, 0, hero_position.y, hero_serial_, 0, hero_bounds(), nullptr);
  for (uint32_t i = 0; i < dressing_.size(); ++i) {
    const DressingEntry& e = dressing_[i];
    if (e.z != 0) continue;
    add_body(BodyKind::prop, i, e.bounds.y + e.bounds.h, dressing_serials_[i], 0, e.bounds, e.picture.texture);
  }
  for (uint32_t i = 0; i < bolt_positions_.size(); ++i) {
    add_body(BodyKind::bolt, i, bolt_positions_[i].y, bolt_serials_[i], 0,
             centred(bolt_positions_[i], {kBoltReach, kBoltReach}), nullptr);
  }
  for (uint32_t i = 0; i < lamp_positions_.size(); ++i) {
    add_body(BodyKind::lamp, i, lamp_positions_[i].y, lamp_serials_[i], 0,
             centred(lamp_positions_[i] - Vec2{0.0, kLampLift}, {kLampReach, kLampReach}), lamp_picture_);
  }
  for (uint32_t i = 0; i < lamp_bolt_positions_.size(); ++i) {
    add_body(BodyKind::lamp_bolt, i, lamp_bolt_positions_[i].y, lamp_bolt_serials_[i], 0,
             centred(lamp_bolt_positions_[i] - Vec2{0.0, kLampLift}, {kLampReach, kLampReach}), lamp_picture_);
  }

  const std::vector<uint32_t>& order = order_.arrange(slots_);
  body_changes_ = SpriteOrder::changes(slots_, order);
  for (const uint32_t i : order) {
    const Body& b = bodies_[i];
    switch (b.kind) {
      case BodyKind::enemy: {
        const EnemySprite& r = records_[b.index];
        canvas.draw_picture(r.layout.picture, r.body_rect, r.tint, r.flip);
        break;
      }
      case BodyKind::shield: {
        const EnemySprite& r = records_[b.index];
        canvas.save();
        canvas.translate(r.shield_position);
        canvas.rotate(r.shield_rotation);
        canvas.draw_picture(shields_[r.shield_region], {-7.0, -11.0, 14.0, 22.0}, r.shield_tint);
        canvas.restore();
        break;
      }
      case BodyKind::hero:
        canvas.save();
        canvas.translate(hero_position);
        host_.paint_hero(canvas);
        canvas.restore();
        break;
      case BodyKind::prop: {
        const DressingEntry& e = dressing_[b.index];
        canvas.draw_picture(e.picture, e.bounds, e.color);
        break;
      }
      case BodyKind::bolt:
        if (b.index >= game_.manifestations->bolts.size()) break;
        canvas.save();
        canvas.translate(bolt_positions_[b.index]);
        host_.paint_player_bolt(canvas, game_.manifestations->bolts[b.index]);
        canvas.restore();
        break;
      case BodyKind::lamp:
        canvas.save();
        canvas.translate(lamp_positions_[b.index]);
        if (b.index < game_.evolution->servants.size()) {
          host_.paint_lamp(canvas, game_.evolution->servants[b.index], static_cast<int>(b.index));
        } else if (RelicArt::mirror_lamp(game_) != nullptr) {
          RelicArt::mirror(canvas, art_);
        }
        canvas.restore();
        break;
      case BodyKind::lamp_bolt:
        if (b.index >= game_.evolution->bolts.size()) break;
        canvas.save();
        canvas.translate(lamp_bolt_positions_[b.index]);
        host_.paint_lamp_bolt(canvas, game_.evolution->bolts[b.index]);
        canvas.restore();
        break;
    }
  }
}
