// Starting a run: the plan drawn from the seed in a fixed order (a resumed run repeats the draws), the member
// objects made fresh, the traveler placed, the opening enemies, and the first checkpoint.

#include <algorithm>

#include "audio/logic/Sound.h"
#include "base/MapValue.h"
#include "base/Numbers.h"
#include "base/SystemSource.h"
#include "combat/ChargedSkill.h"
#include "combat/Combat.h"
#include "combat/Forms.h"
#include "combat/Manifestations.h"
#include "combat/SkillAim.h"
#include "combat/Weapons.h"
#include "enemies/Crowd.h"
#include "enemies/Expedition.h"
#include "enemies/Roster.h"
#include "growth/BuildRuntime.h"
#include "growth/Evolution.h"
#include "growth/GrowthRules.h"
#include "growth/ProcRuntime.h"
#include "growth/Progression.h"
#include "growth/RelicLegacy.h"
#include "growth/RelicRuntime.h"
#include "profile/Profile.h"
#include "rooms/logic/SideRoom.h"
#include "run/Arena.h"
#include "run/Events.h"
#include "run/Run.h"
#include "run/RunRules.h"

void Run::enter_scene() {
  in_scene = true;
  rng.seed(static_cast<uint64_t>(Rng::random_seed(system())));
}

std::string Run::resolve_weapon(const std::string& wanted) const {
  std::string weapon = wanted;
  if (weapon.empty() && profile != nullptr) weapon = profile->selected_weapon;
  if (weapon.empty()) weapon = "claw";
  if (!Weapons::is_weapon(weapon)) return "claw";
  if (profile != nullptr && !profile->weapon_unlocked(weapon)) return "claw";
  return weapon;
}

bool Run::start(int64_t seed, const std::string& selected_weapon, const RunOptions& options) {
  // 1. A profile whose file cannot be trusted blocks every run.
  if (profile != nullptr && !profile->storage_valid) return false;

  // 2. Settle a run still in progress; a failed save of that settlement stops the entry.
  const RunState previous = state;
  if (!options.restoring && running_state()) {
    settle();
    if (profile != nullptr && profile->dirty) {
      abort_entry(previous);
      return false;
    }
  }

  // 3. The whole profile record as it stands, for a failed first checkpoint to put back: the bags the draws below
  // take from, the saved run the checkpoint replaces, and whatever a later rule adds to the profile.
  std::optional<ProfileData> kept;
  if (!options.restoring && profile != nullptr) kept = *profile;

  // 4. Every field of the run back to its initial value, in one assignment; the skill aim is cancelled.
  static_cast<RunData&>(*this) = RunData{};
  aim->cancel();
  // The preview's lists are refreshed every step; their room is taken once here.
  capture_preview.unit_ids.reserve(64);
  capture_preview.remnant_ids.reserve(128);
  capture_preview.markers.reserve(256);

  // 5. A negative seed asks for a random one; random seeds are never negative, so a saved seed replays.
  rng.seed(static_cast<uint64_t>(seed >= 0 ? seed : Rng::random_seed(system())));
  rules = std::make_unique<RunRules>(*tuning);

  // 6. The id's random part comes from the system source, never from the run's generator.
  run_seed = static_cast<int64_t>(rng.seed_value());
  run_id =
      std::to_string(system().wall_ms() / 1000) + ":" + std::to_string(static_cast<uint32_t>(system().random_bits()));

  // 7. The map.
  if (options.map_id) {
    map_id = *options.map_id;
  } else if (profile != nullptr) {
    map_id = profile->draw_map(rng);
  } else {
    const auto index = static_cast<size_t>(((run_seed % 3) + 3) % 3);
    map_id = std::string(Expedition::MAP_IDS[index]);
  }
  if (!Expedition::is_map(map_id)) map_id = "courtyard";

  // 8. The boss draw always takes its draws, so a given order does not shift the generator.
  boss_order = Expedition::boss_order(map_id, rng);
  if (options.boss_order) boss_order = *options.boss_order;

  // 9. The elite order has a generator of its own, independent of the map and boss draws.
  {
    Rng elite_rng(static_cast<uint64_t>(run_seed) ^ 301218ULL);
    elite_order = Expedition::shuffled(Roster::pool(map_id, "elite"), elite_rng);
  }

  // 10.
  difficulty = std::clamp(options.difficulty.value_or(profile != nullptr ? profile->difficulty : 0), 0, 5);

  // 11.
  arena = std::make_unique<Arena>(map_id);

  // 12. The area, the room receipts, the map hazards and the playing seconds are fresh since step 4.

  // 13. The portal plan: the first draw is taken even when the miss count already forces a portal, so the
  // stage, time, room kind and room seed never depend on the profile's count.
  Rng portal_rng(static_cast<uint64_t>(run_seed) ^ 120019ULL);
  const double portal_roll = portal_rng.randf();
  portal_enabled = portal_roll < 0.5 || (profile != nullptr && profile->portal_misses >= 2);
  portal_stage = static_cast<int>(portal_rng.randi_range(0, 1));
  portal_at = portal_rng.randf_range(95.0, 145.0);

  // 14. A first-time player meets a side room early; the room kind and seed follow from the same generator.
  // A restoring start leaves them to the resume.
  if (!options.restoring) {
    if (profile != nullptr && difficulty == 0 && profile->rooms_seen.empty() && profile->room_records.empty()) {
      portal_enabled = true;
      portal_stage = 0;
      portal_at = 90.0;
    }
    // Without a profile the draw is the one a new player's profile makes: one of the three kinds of the profile's
    // order. The rooms' own order (`IDS`) indexes their tables and is never drawn from.
    if (profile != nullptr) {
      room_kind = profile->draw_room(portal_rng);
    } else {
      room_kind = std::string(Profile::ROOM_ORDER[static_cast<size_t>(portal_rng.randi_range(0, 2))]);
    }
    room_seed = portal_rng.randi();
  }

  // 15.
  weapon_id = resolve_weapon(selected_weapon);
  const int form = Weapons::form_index(weapon_id);

  // 16.
  {
    std::map<std::string, int> meta;
    std::map<std::string, int> training;
    std::vector<std::string> routes{"predator"};
    if (profile != nullptr) {
      meta = profile->upgrades;
      training = map_value_or(profile->weapon_upgrades, weapon_id, {});
      routes = profile->devour_mastery.unlocked_routes;
    }
    progress = std::make_unique<Progression>(meta, form, training, routes,
                                             options.growth_revision.value_or(GrowthRules::REVISION));
  }

  // 17.
  if (progress->revision >= 2) {
    relics = std::make_unique<RelicRuntime>(profile);
  } else {
    relics = std::make_unique<RelicLegacy>(profile);
  }
  procs = std::make_unique<ProcRuntime>();
  builds = std::make_unique<BuildRuntime>();

  // 18.
  shown_hero_stage = progress->stats.hero_stage;
  shown_weapon_tier = progress->weapon_tier();

  // 19.
  const bool whip = profile != nullptr && profile->weapon_unlocked("whip");
  forms = std::make_unique<Forms>(whip, form);
  ability = std::make_unique<ChargedSkill>();
  manifestations = std::make_unique<Manifestations>();
  evolution = std::make_unique<Evolution>();
  upgrade_token += 1;

  // 20.
  energy = 2.0 * map_value_or(progress->meta, std::string("reserve"), 0);

  // 21.
  enemies = rules ? std::make_unique<Crowd>(*rules) : std::make_unique<Crowd>();
  combat = std::make_unique<Combat>(rules.get());
  events = std::make_unique<Events>();

  // 22. The traveler's body, at the free point nearest the arena's middle.
  arena->flow_clock = 0.0;
  player_pos = arena->free_point(rules->arena_size * 0.5, BODY_RADIUS);
  camera = player_pos;
  previous_player_pos = player_pos;
  previous_camera = player_pos;
  hp = progress->stats.max_hp;

  // 23. The counters are fresh since step 4.

  // 24. Five basic monsters in a fan to the right of the traveler.
  const std::string basic = Roster::basic(map_id);
  for (int i = 0; i < 5; ++i) {
    const double angle = -0.8 + 0.4 * i;
    enemies->spawn_id(basic, player_pos + Vec2::from_angle(angle) * (108.0 + 9.0 * i), *this);
  }

  // 25.
  enemies->rebuild_grid();
  refresh_capture_preview();

  // 26.
  announce(std::string(Expedition::map_name(map_id)) +
               (automatic_attack() ? " · 自动攻击，点攻击键可停手" : " · 手动攻击，按住连续出招"),
           4.0);

  // 27.
  state = RunState::play;
  if (options.restoring) return true;

  // 28. Without a first checkpoint the run cannot be resumed: the profile goes back to what it was.
  if (!write_checkpoint()) {
    if (kept) static_cast<ProfileData&>(*profile) = std::move(*kept);
    abort_entry(previous);
    return false;
  }

  // 29.
  if (sound != nullptr) sound->begin_run();
  notify_state();
  return true;
}
