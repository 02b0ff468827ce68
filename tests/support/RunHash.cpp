#include "support/RunHash.h"

#include <bit>
#include <string>

#include "audio/QuietSound.h"
#include "combat/Combat.h"
#include "enemies/Crowd.h"
#include "run/Run.h"

namespace {

// FNV-1a over the values in a fixed order; doubles by their exact bits.
class Hasher {
 public:
  void add(uint64_t v) {
    for (int i = 0; i < 8; ++i) {
      hash_ ^= (v >> (i * 8)) & 0xFFU;
      hash_ *= 1099511628211ULL;
    }
  }
  void add(double v) { add(std::bit_cast<uint64_t>(v)); }
  void add(int v) { add(static_cast<uint64_t>(static_cast<int64_t>(v))); }
  void add(bool v) { add(static_cast<uint64_t>(v)); }
  void add(Vec2 v) {
    add(v.x);
    add(v.y);
  }
  void add(const std::string& s) {
    add(static_cast<uint64_t>(s.size()));
    for (const char c : s) add(static_cast<uint64_t>(static_cast<unsigned char>(c)));
  }
  uint64_t value() const { return hash_; }

 private:
  uint64_t hash_ = 1469598103934665603ULL;
};

}  // namespace

uint64_t run_state_hash(const Run& run) {
  Hasher h;
  h.add(run.map_id);
  for (const auto& b : run.boss_order) h.add(b);
  for (const auto& e : run.elite_order) h.add(e);
  h.add(run.weapon_id);
  h.add(run.difficulty);
  h.add(run.portal_enabled);
  h.add(run.portal_stage);
  h.add(run.portal_at);
  h.add(run.room_kind);
  h.add(static_cast<uint64_t>(run.room_seed));
  h.add(static_cast<int>(run.state));
  h.add(static_cast<int>(run.area_mode));
  h.add(run.rng.state());
  h.add(run.elapsed);
  h.add(run.stage_index);
  h.add(run.stage_elapsed);
  h.add(run.player_pos);
  h.add(run.camera);
  h.add(run.facing);
  h.add(run.move_facing);
  h.add(run.walk_clock);
  h.add(run.hp);
  h.add(run.energy);
  h.add(run.invincible);
  h.add(run.dodge_time);
  h.add(run.dodge_cooldown);
  h.add(run.dodge_dir);
  h.add(run.skill_cooldown);
  h.add(run.attack_buffer);
  h.add(run.dodge_buffer);
  h.add(run.capture_buffer);
  h.add(run.ceasefire);
  h.add(run.kills);
  h.add(run.devoured);
  h.add(run.absorbed_essence);
  for (const auto& unit : run.enemies->units) {
    h.add(unit->id);
    h.add(unit->enemy_id);
    h.add(unit->pos);
    h.add(unit->hp);
  }
  for (const auto& e : run.combat->effects) {
    h.add(static_cast<int>(e.kind));
    h.add(e.pos);
    h.add(e.life);
  }
  return h.value();
}

uint64_t replay_hash(int64_t seed, const std::vector<RunCommand>& script, int steps) {
  QuietSound sound;
  Run run;
  run.sound = &sound;
  run.start(seed, "claw");
  for (int i = 0; i < steps; ++i) {
    run.tick(1.0 / 60.0, script.empty() ? RunCommand{} : script[static_cast<size_t>(i) % script.size()]);
  }
  return run_state_hash(run);
}
