#pragma once
// The sprite layer of the world view: the enemies, the traveler and the map's props as figures standing on the
// ground, drawn so that whatever stands lower on the screen covers what stands higher. The world view makes it
// once, places it every frame at the view point of the world's origin (so the layer works in projected world
// units and the camera and shake move it as a whole) and calls `sync` every frame; it then draws the layer in
// three passes at their depths: what lies under the ground marks (the traveler's faint light, the well's
// puddles), every shadow and proximity ring, and the y-sorted bodies.
//
// Enemies are shown by pooled records (`EnemySprite`) reused from frame to frame, never more than the run's enemy
// limit; an enemy off screen has none. The layer also keeps the on-screen enemies (`visible_units`) that the world
// view's passes mark, warn and debug. Map props are built once per map; a prop that hides the traveler or an
// enemy winding up turns see-through.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/Color.h"
#include "base/Rect.h"
#include "base/Vec2.h"
#include "platform/Canvas.h"
#include "platform/Picture.h"
#include "world/ActorHost.h"
#include "world/EnemySprite.h"
#include "world/logic/PropFade.h"
#include "world/logic/SpriteOrder.h"

class Art;
class Run;
struct EnemyUnit;

class Actors {
 public:
  // How far beyond the view's left and right edges, and its top and bottom, an enemy still gets a sprite.
  static constexpr Vec2 CULL_MARGIN{90.0, 100.0};

  // A map prop or courtyard dressing piece: its picture, its full colour and the colour it shows now, its world
  // foot point, the rectangle it covers in layer units and its depth (0 among the bodies, -2 under the ground).
  struct DressingEntry {
    Picture picture;
    Color tint;
    Color color;
    Vec2 pos;
    Rect bounds;
    int z = 0;
  };

  Actors(const Run& game, Art& art, ActorHost& host);

  // The per-frame update: props for a new map, what is on screen, every enemy record, the traveler, the props'
  // fading.
  void sync(double delta = 1.0 / 60.0);
  // Rebuilds the props and dressing for the run's map.
  void build_map();
  // A free record, a new one while fewer than the enemy limit exist, else none (the enemy is not drawn).
  std::optional<uint32_t> acquire();

  // The three passes, in layer units (the caller has moved the canvas to `position`).
  void draw_under(Canvas& canvas);
  void draw_shadows(Canvas& canvas);
  void draw_bodies(Canvas& canvas);

  // The living enemies inside the cull rectangle this frame, in the crowd's order.
  const std::vector<std::shared_ptr<const EnemyUnit>>& visible_units() const { return visible_; }
  // Records ever made.
  int created() const { return static_cast<int>(records_.size()); }
  // The record showing a unit, or none.
  const EnemySprite* sprite_of(int unit_id) const;
  const std::vector<DressingEntry>& dressing() const { return dressing_; }
  // The number of picture changes along the last body pass.
  int body_changes() const { return body_changes_; }

  Vec2 position;         // the view point of the world's origin
  bool visible = false;  // not in "title", and the run shows the main area
  Vec2 hero_position;    // the traveler's projected drawn foot point
  std::string rendered_map;

 private:
  enum class BodyKind : uint8_t { enemy, shield, hero, prop, bolt, lamp, lamp_bolt };
  struct Body {
    BodyKind kind;
    uint32_t index;
  };

  void sync_enemy(EnemySprite& record, const EnemyUnit& unit, double interpolation);
  void fade_dressing(double delta);
  // The traveler's arrows: where each is drawn this frame.
  void sync_bolts();
  // The lamps and their shots: where each is drawn this frame.
  void sync_lamps();
  void add_body(BodyKind kind, uint32_t index, double foot_y, int serial, int part, const Rect& bounds,
                const TexturePtr& picture);
  void draw_ring(Canvas& canvas, Vec2 center, Vec2 size, Color color);
  // The rectangle the traveler's drawing covers, in layer units.
  Rect hero_bounds() const;

  const Run& game_;
  Art& art_;
  ActorHost& host_;
  Picture shadow_;           // the soft oval under every figure
  Picture light_;            // the traveler's faint light
  Picture shields_[2];       // a guard's shield, whole and broken
  TexturePtr lamp_picture_;  // the page lamps and their shots draw from, when it is one
  int next_serial_ = 0;
  int hero_serial_ = 0;

  std::vector<EnemySprite> records_;
  std::unordered_map<int, uint32_t> actors_;  // unit id to the record showing it
  std::vector<uint32_t> spare_;               // free records, reused last in first out
  std::vector<std::shared_ptr<const EnemyUnit>> visible_;
  std::vector<DressingEntry> dressing_;
  std::vector<int> dressing_serials_;
  std::vector<FadeMark> marks_;
  std::vector<Vec2> bolt_positions_;  // projected, interpolated
  std::vector<int> bolt_serials_;     // one per arrow sprite ever needed, kept
  // The devour evolution's lamps (then the mirror lantern's lamp) and their shots, the same way: projected ground
  // points and kept serials.
  std::vector<Vec2> lamp_positions_;
  std::vector<int> lamp_serials_;
  std::vector<Vec2> lamp_bolt_positions_;
  std::vector<int> lamp_bolt_serials_;

  std::vector<SpriteSlot> slots_;
  std::vector<Body> bodies_;
  SpriteOrder order_;
  int body_changes_ = 0;
  std::vector<Vertex> ring_vertices_;
  std::vector<uint32_t> ring_indices_;
};
