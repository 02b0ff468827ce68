#include "run/Run.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <ctime>
#include <numbers>
#include <random>

#include "audio/logic/Sound.h"
#include "combat/ChargedSkill.h"
#include "combat/Combat.h"
#include "combat/Forms.h"
#include "combat/Manifestations.h"
#include "combat/SkillAim.h"
#include "combat/Weapons.h"
#include "enemies/Crowd.h"
#include "enemies/EnemyTraits.h"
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
#include "run/Depth.h"
#include "run/Events.h"
#include "base/Format.h"
#include "base/Numbers.h"
#include "run/RunRules.h"
#include "base/TextTable.h"
#include "shell/logic/InputRouter.h"
#include "world/logic/HeroPose.h"

namespace {

// The ritual event's power factor while its time lasts.
constexpr double kRitualPower = 1.2;
// A dodge covers 58 px in 0.16 s.
constexpr double kDodgeLength = 0.16;
constexpr double kDodgeSpeed = 58.0 / kDodgeLength;
constexpr double kBodyRadius = 6.0;

template <typename T>
T value_or(const std::map<std::string, T>& map, const std::string& key, T fallback) {
  const auto it = map.find(key);
  return it == map.end() ? fallback : it->second;
}

}  // namespace

Run::Run()
    : tuning(std::make_shared<RunRules>()),
      rules(std::make_unique<RunRules>(*tuning)),
      arena(std::make_unique<Arena>()),
      progress(std::make_unique<Progression>()),
      forms(std::make_unique<Forms>()),
      ability(std::make_unique<ChargedSkill>()),
      aim(std::make_unique<SkillAim>()),
      manifestations(std::make_unique<Manifestations>()),
      enemies(std::make_unique<Crowd>()),
      combat(std::make_unique<Combat>(rules.get())),
      events(std::make_unique<Events>()),
      evolution(std::make_unique<Evolution>()),
      relics(std::make_unique<RelicRuntime>()),
      procs(std::make_unique<ProcRuntime>()),
      builds(std::make_unique<BuildRuntime>()) {}

Run::~Run() = default;

namespace {

constexpr TextTable<RunState, 8> STATE_TEXTS = {{
    {RunState::title, "title"},
    {RunState::play, "play"},
    {RunState::pause, "pause"},
    {RunState::upgrade, "upgrade"},
    {RunState::milestone, "milestone"},
    {RunState::side_offer, "side_offer"},
    {RunState::win, "win"},
    {RunState::lose, "lose"},
}};

constexpr TextTable<AreaMode, 4> AREA_MODE_TEXTS = {{
    {AreaMode::main, "main"},
    {AreaMode::transition, "transition"},
    {AreaMode::side, "side"},
    {AreaMode::return_ready, "return_ready"},
}};

}  // namespace

std::string_view Run::state_text(RunState s) { return text_of(STATE_TEXTS, s); }

std::string_view Run::area_mode_text(AreaMode mode) { return text_of(AREA_MODE_TEXTS, mode); }

bool Run::running_state() const {
  return state == RunState::play || state == RunState::pause || state == RunState::milestone ||
         state == RunState::upgrade || state == RunState::side_offer;
}

int64_t Run::clock_ms() const {
  if (now_ms != nullptr) return now_ms();
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}

// ---------------------------------------------------------------------------------------------------------------
// Platform callbacks

void Run::enter_scene() {
  in_scene = true;
  rng.seed(static_cast<uint64_t>(Rng::random_seed()));
}

void Run::physics_step(double delta) {
  if (state != RunState::play) return;
  tick(delta, input_router != nullptr ? input_router->command() : RunCommand{});
}

void Run::frame(double delta) {
  if (state == RunState::play || state == RunState::upgrade || state == RunState::milestone ||
      state == RunState::side_offer) {
    session_seconds += delta;
  }
}

// ---------------------------------------------------------------------------------------------------------------
// Start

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

  // 3. What the first checkpoint's failure must put back.
  std::optional<ActiveRun> kept_run;
  std::vector<std::string> kept_map_bag;
  std::vector<std::string> kept_room_bag;
  std::string kept_last_map;
  const bool keep = !options.restoring && profile != nullptr;
  if (keep) {
    kept_run = profile->active_run;
    kept_map_bag = profile->map_bag;
    kept_room_bag = profile->room_bag;
    kept_last_map = profile->last_map;
  }

  // 4.
  aim->cancel();
  growth_visual_time = 0.0;

  // 5. A negative seed asks for a random one; random seeds are never negative, so a saved seed replays.
  rng.seed(static_cast<uint64_t>(seed >= 0 ? seed : Rng::random_seed()));
  rules = std::make_unique<RunRules>(*tuning);

  // 6. The id's random part comes from the operating system, never from the run's generator.
  run_seed = static_cast<int64_t>(rng.seed_value());
  {
    std::random_device device;
    run_id = std::to_string(static_cast<long long>(std::time(nullptr))) + ":" + std::to_string(device());
  }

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

  // 12.
  clear_area();
  portal_seen = false;
  portal_used = false;
  room_receipts.clear();
  looted_stages.clear();
  side_core_rewards = 0;
  environment_clock = 0.0;
  environment_cycle = 0;
  environment_hazards.clear();
  session_seconds = 0.0;

  // 13. The portal plan: the first draw is taken even when the miss count already forces a portal, so the
  // stage, time, room kind and room seed never depend on the profile's count.
  Rng portal_rng(static_cast<uint64_t>(run_seed) ^ 120019ULL);
  const double portal_roll = portal_rng.randf();
  portal_enabled = portal_roll < 0.5 || (profile != nullptr && profile->portal_misses >= 2);
  portal_stage = static_cast<int>(portal_rng.randi_range(0, 1));
  portal_at = portal_rng.randf_range(95.0, 145.0);

  // 14. A first-time player meets a side room early; the room kind and seed follow from the same generator.
  if (!options.restoring) {
    if (profile != nullptr && difficulty == 0 && profile->rooms_seen.empty() && profile->room_records.empty()) {
      portal_enabled = true;
      portal_stage = 0;
      portal_at = 90.0;
    }
    if (profile != nullptr) {
      room_kind = profile->draw_room(portal_rng);
    } else {
      room_kind = std::string(SideRoom::IDS[static_cast<size_t>(portal_rng.randi_range(0, 2))]);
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
      training = value_or(profile->weapon_upgrades, weapon_id, std::map<std::string, int>{});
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
  elite_core_total = 0;
  dodge_protection = 0.0;
  linked_damage_partial = false;

  // 18.
  shown_hero_stage = progress->stats.hero_stage;
  shown_weapon_tier = progress->weapon_tier();

  // 19.
  const bool whip = profile != nullptr && profile->weapon_unlocked("whip");
  forms = std::make_unique<Forms>(whip, form);
  ability = std::make_unique<ChargedSkill>();
  manifestations = std::make_unique<Manifestations>();
  evolution = std::make_unique<Evolution>();
  upgrade_selected.clear();
  upgrade_token += 1;
  boss_supply_at = kInfinity;
  boss_supply_left = 0;

  // 20.
  energy = 2.0 * value_or(progress->meta, std::string("reserve"), 0);

  // 21.
  loot_result = StageLoot{};
  enemies = std::make_unique<Crowd>();
  combat = std::make_unique<Combat>(rules.get());
  events = std::make_unique<Events>();

  // 22. Clocks and body.
  elapsed = 0.0;
  stage_index = 0;
  stage_elapsed = 0.0;
  cleared_bosses.clear();
  auto_target_id = -1;
  pause_origin = RunState::play;
  arena->flow_clock = 0.0;
  player_pos = arena->free_point(rules->arena_size * 0.5, kBodyRadius);
  camera = player_pos;
  previous_player_pos = player_pos;
  previous_camera = player_pos;
  facing = {1.0, 0.0};
  move_facing = {1.0, 0.0};
  moving = false;
  walk_clock = 0.0;
  hp = progress->stats.max_hp;
  invincible = 0.0;
  skill_cooldown = 0.0;
  dodge_time = 0.0;
  dodge_cooldown = 0.0;
  shake = 0.0;
  hit_flash = 0.0;
  pending_damage = 0.0;
  ritual_time = 0.0;
  lethal_pending = false;

  // 23. Counters.
  kills = 0;
  devoured = 0;
  absorbed_essence = 0;
  reward_kills = 0;
  reward_essence = 0;
  elite_kills = 0;
  spawn_clock = 0.0;
  elite_next = 60.0;
  elite_index = 0;
  boss_spawned = false;
  boss_defeated = false;
  milestone_shown = false;
  keeper_echo_due = false;
  run_recorded = false;
  boss_unit.reset();
  endless_start = -1.0;
  endless_wave = 0;
  banked_cores = 0;
  pending_event.reset();
  damage_history.clear();
  capture_buffer = 0.0;
  attack_buffer = 0.0;
  dodge_buffer = 0.0;
  attack_held = false;
  ceasefire = false;
  last_capture_result = CaptureResult{};
  tutorial_shown.clear();
  growth_levels_pending = 0;
  feedback.clear();
  result_reason.clear();
  feedback_time = 0.0;
  introduced.clear();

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

  // 28. Without a first checkpoint the run cannot be resumed: undo the draws it made in the profile.
  if (!write_checkpoint()) {
    if (keep) {
      profile->active_run = kept_run;
      profile->map_bag = kept_map_bag;
      profile->last_map = kept_last_map;
      profile->room_bag = kept_room_bag;
      profile->mirror_growth_receipts();
    }
    abort_entry(previous);
    return false;
  }

  // 29.
  if (sound != nullptr) sound->begin_run();
  state_changed.emit();
  return true;
}

// ---------------------------------------------------------------------------------------------------------------
// The fixed step

void Run::tick(double d, const RunCommand& c) {
  if (state != RunState::play) return;

  // 1-3. Outside the main area nothing of the map moves.
  if (area_mode == AreaMode::transition) {
    update_transition(std::min(d, 0.05));
    return;
  }
  if (area_mode == AreaMode::return_ready) {
    return_ready_left = std::max(0.0, return_ready_left - d);
    if (return_ready_left <= 0.0) {
      area_mode = AreaMode::main;
      if (input_router != nullptr) input_router->reset_after_resume(*this);
      state_changed.emit();
    }
    return;
  }
  if (area_mode == AreaMode::side) {
    if (room) {
      room->update(d, c);
      for (const CueName cue : room->sound_events) {
        if (sound != nullptr) sound->play(cue);
      }
      room->sound_events.clear();
      if (room->phase == RoomPhase::result && !room->settled) settle_room();
      if (room->ready_to_return) begin_transition(Area::main);
    }
    return;
  }

  // 4.
  previous_player_pos = player_pos;
  previous_camera = camera;
  for (const auto& unit : enemies->units) unit->previous_pos = unit->pos;

  // 5.
  elapsed += d;
  growth_visual_time = count_down(growth_visual_time, d);
  if (!boss_spawned && endless_start < 0.0) stage_elapsed = std::min(rules->boss_time, stage_elapsed + d);

  // 6. A hurt in the step in which a dodge ends is still avoided.
  dodge_protection = dodge_time;

  // 7.
  invincible = count_down(invincible, d);
  dodge_cooldown = count_down(dodge_cooldown, d);
  skill_cooldown = count_down(skill_cooldown, d);
  ritual_time = count_down(ritual_time, d);
  hit_flash = count_down(hit_flash, d);
  notice_time = count_down(notice_time, d);
  feedback_time = count_down(feedback_time, d);
  capture_buffer = count_down(capture_buffer, d);
  dodge_buffer = count_down(dodge_buffer, d);
  attack_buffer = count_down(attack_buffer, d);
  shake = count_down(shake, 18.0 * d);

  // 8. In automatic mode the attack key pauses and resumes attacking; in manual mode it buffers one attack.
  attack_held = c.attack_held;
  if (c.attack) {
    if (automatic_attack()) {
      ceasefire = !ceasefire;
      if (ceasefire && forms->action == FormAction::attack && !forms->attack_committed) {
        forms->cancel();
        forms->recovery = 0.0;
      }
      announce(ceasefire ? "已停手 · 旅人与影灯等待" : "继续自动攻击", 1.6);
    } else {
      attack_buffer = 0.15;
    }
  }

  // 9. From here on the step collects its largest hurt.
  pending_damage = 0.0;
  pending_event.reset();

  // 10.
  const Vec2 m = c.move;
  if (m.length_squared() > 0.01) {
    move_facing = m.normalized();
    facing = move_facing;
  }

  // 11. A dodge press drops a waiting devour.
  if (c.dodge) {
    dodge_buffer = 0.1;
    buffered_dodge_dir = m.length_squared() > 0.01 ? m.normalized() : facing;
    capture_buffer = 0.0;
  } else if (c.devour) {
    evolution->attempts += 1;
    capture_buffer = 0.1;
    buffered_capture_dir = facing;
  }

  // 12. A press that fails stays buffered until its time runs out.
  if (dodge_buffer > 0.0) {
    if (dodge(buffered_dodge_dir)) dodge_buffer = 0.0;
  } else if (capture_buffer > 0.0) {
    if (devour(buffered_capture_dir)) capture_buffer = 0.0;
  }

  // 13.
  const bool buffers_idle = dodge_buffer <= 0.0 && capture_buffer <= 0.0;
  if (c.skill && buffers_idle) ability->begin(*this);
  if (c.skill_cast && buffers_idle) ability->begin(*this, c.skill_cast);

  // 14.
  if (c.interact) interact();

  // 15. Movement.
  if (dodge_time > 0.0) {
    player_pos = arena->move(player_pos, dodge_dir * (kDodgeSpeed * std::min(d, dodge_time)), kBodyRadius);
    dodge_time = count_down(dodge_time, d);
    afterimage_clock -= d;
    if (afterimage_clock <= 0.0) {
      afterimage_clock = 0.04;
      combat->effect(EffectKind::afterimage, player_pos, dodge_dir, Color{0.65, 0.9, 0.86, 0.32}, 0.16, 8.0,
                     HeroPose::for_game(*this));
    }
  } else {
    player_pos = arena->move(player_pos, m.limit_length(1.0) * (movement_snapshot().final * d), kBodyRadius);
  }

  // 16.
  moving = previous_player_pos.distance_squared_to(player_pos) > 0.0001;
  if (moving && dodge_time <= 0.0) walk_clock += 8.0 * d;

  // 17. The camera keeps the view inside the arena; an axis the view is wider than stays centred.
  {
    const Vec2 h = Depth::half_world_view();
    const Vec2 size = rules->arena_size;
    camera.x = size.x - h.x >= h.x ? std::clamp(player_pos.x, h.x, size.x - h.x) : size.x * 0.5;
    camera.y = size.y - h.y >= h.y ? std::clamp(player_pos.y, h.y, size.y - h.y) : size.y * 0.5;
  }

  // 18-20. The grid is rebuilt right after the director so the rest of the step finds the new arrivals.
  arena->update(player_pos, d);
  update_director(d);
  enemies->rebuild_grid();

  // 21.
  ability->update(d, *this);

  // 22.
  {
    const int serial = forms->action_serial;
    const bool want = !ability->active && !aim->active && buffers_idle && attack_requested();
    forms->update(d, want, *this);
    if (!automatic_attack() && forms->action_serial != serial) attack_buffer = 0.0;
  }

  // 23.
  manifestations->update(d, *this);
  builds->prepare_fields(*this);
  evolution->update(d, *this);
  relics->update(d, *this);
  builds->update(d, *this);
  procs->update(*this);

  // 24. The actions may have ended in the steps above: try a waiting devour again.
  if (capture_buffer > 0.0 && dodge_buffer <= 0.0) {
    if (devour(buffered_capture_dir)) capture_buffer = 0.0;
  }

  // 25.
  enemies->update(d, *this);

  // 26. Drawing velocity: a jump (teleport, dash) shows no motion blend.
  for (const auto& unit : enemies->units) {
    const Vec2 v = (unit->pos - unit->previous_pos) / std::max(d, 0.0001);
    if (v.length() > 180.0 || unit->dash > 0.0) {
      unit->motion_velocity = {};
    } else {
      unit->motion_velocity = unit->motion_velocity.lerp(v, 0.65);
    }
  }

  // 27.
  aim->update(d, *this);

  // 28.
  combat->update(d, *this);
  events->update(d, *this);
  update_environment(d);
  update_portal(d);
  commit_player_hurt();

  // 29-31.
  refresh_capture_preview();
  update_tutorial();
  flush_growth_feedback();
  flush_relic_unlocks();
  if (c.skill && !ability->running()) action_feedback("skill");
  if (c.devour && capture_buffer > 0.0) action_feedback("devour");

  // 32. Outcome: a boss's fall wins over pending choices; the traveler falling with it is a defeat.
  if (boss_defeated && !milestone_shown) {
    milestone_shown = true;
    if (hp <= 0.0 || lethal_pending) {
      finish(false, "首领已倒下。");
    } else {
      bank_rewards(false);
      forms->cancel();
      ability->cancel(true);
      manifestations->clear();
      evolution->clear_active();
      procs->pending.clear();
      builds->patches.clear();
      builds->marks.clear();
      if (relics->has_clear_active()) relics->clear_active(*this);
      dodge_time = 0.0;
      combat->clear_transients();
      enemies->retire_all();
      enemies->rebuild_grid();
      events->cancel();
      hp = std::min(progress->stats.max_hp, hp + 0.2 * progress->stats.max_hp);
      state = RunState::milestone;
      write_checkpoint();
      if (sound != nullptr) sound->play(CueName::win);
      state_changed.emit();
    }
  } else if (hp <= 0.0 || lethal_pending) {
    finish(false, "");
  } else if (progress->pending_choices > 0) {
    open_upgrades();
  }

  // 33.
  show_growth_feedback();

  // 34. A boss that arrived, or a portal that closed, since the press drops the request silently.
  if (pending_side_entry && state == RunState::play) {
    pending_side_entry = false;
    if (!boss_spawned && portal) {
      state = RunState::side_offer;
      aim->cancel();
      if (input_router != nullptr) input_router->clear(*this);
      state_changed.emit();
    }
  }
}

// ---------------------------------------------------------------------------------------------------------------
// Derived values

double Run::power() const {
  const double base = progress->stats.power;
  return ritual_time > 0.0 ? base * kRitualPower : base;
}

bool Run::automatic_attack() const { return profile == nullptr || profile->settings.auto_attack; }

bool Run::attack_requested() const {
  if (automatic_attack()) return !ceasefire;
  return attack_held || attack_buffer > 0.0;
}

MovementSnapshot Run::movement_snapshot() const {
  return progress->movement_snapshot(evolution->speed_factor(), relics->speed(*this));
}

double Run::journey_time() const { return stage_index * rules->boss_time + stage_elapsed; }

std::string Run::map_title() const {
  return format("%s · 第%d阶段", std::string(Expedition::map_name(map_id)).c_str(), stage_index + 1);
}

void Run::announce(const std::string& message, double duration) {
  notice = message;
  notice_time = duration;
}

double Run::interpolation() const {
  if (state != RunState::play || !in_scene) return 1.0;
  return std::clamp(step_fraction, 0.0, 1.0);
}

Vec2 Run::render_player() const { return previous_player_pos.lerp(player_pos, interpolation()); }

Vec2 Run::render_camera() const { return previous_camera.lerp(camera, interpolation()); }

// ---------------------------------------------------------------------------------------------------------------
// Hurt and dodge

DamageSource Run::damage_source(const EnemyUnit& unit, const std::string& attack) const {
  DamageSource source;
  source.unit_id = unit.id;
  source.enemy_id = unit.enemy_id;
  source.tier = std::string(EnemyTraits::tier_text(unit.tier));
  source.attack = attack;
  source.origin = unit.pos;
  source.has_origin = true;
  if (unit.kind >= 0 && static_cast<size_t>(unit.kind) < rules->enemy_specs.size()) {
    const EnemySpec& spec = rules->enemy_specs[static_cast<size_t>(unit.kind)];
    source.name = spec.name;
    source.appearance_id = spec.appearance;
  }
  return source;
}

void Run::hurt_player(double damage, Vec2 direction, const DamageSource& source) {
  if (state != RunState::play || lethal_pending) return;
  if (dodge_protection > 0.0 || dodge_time > 0.0) {
    if (relics->has_avoided_move()) relics->avoided_move(source, *this);
    return;
  }
  if (invincible > 0.0) return;
  // Only a strictly larger hurt replaces the pending one, so of equal hurts the first stays.
  if (damage > pending_damage) {
    pending_damage = damage;
    pending_direction = direction;
    pending_event = source;
  }
}

void Run::commit_player_hurt() {
  if (pending_damage <= 0.0 || invincible > 0.0 || lethal_pending) return;
  const double lost = std::min(hp, std::max(1.0, relics->mitigate(pending_damage, *this)));
  hp = std::max(0.0, hp - lost);

  DamageEvent event;
  event.source = pending_event.value_or(DamageSource{});
  if (event.source.name.empty()) event.source.name = "敌影";
  if (event.source.attack.empty()) event.source.attack = "接触";
  if (!event.source.has_origin) {
    event.source.origin = player_pos - pending_direction.normalized() * 24.0;
    event.source.has_origin = true;
  }
  event.damage = lost;
  event.time = elapsed;
  event.direction = pending_direction;
  damage_history.push_back(event);
  if (damage_history.size() > 4) damage_history.erase(damage_history.begin());

  for (const auto& unit : enemies->units) {
    if (unit->id == event.source.unit_id) unit->source_flash = 0.35;
  }
  invincible = 0.55;
  shake = 2.0;
  hit_flash = 0.35;
  combat->floater("−" + Progression::number(lost), player_pos - Vec2{0.0, 49.0},
                  Color::hex("ed906c"));
  if (sound != nullptr) sound->play(CueName::hurt);
  pending_damage = 0.0;
  if (hp <= 0.0) lethal_pending = true;
}

bool Run::dodge(Vec2 direction) {
  if (state != RunState::play || lethal_pending || dodge_cooldown > 0.0 || dodge_time > 0.0) return false;
  forms->cancel();
  ability->cancel();
  dodge_dir = direction.length() < 0.1 ? facing : direction.normalized();
  dodge_time = kDodgeLength;
  dodge_cooldown = dodge_period();
  relics->on_dodge(*this);
  afterimage_clock = 0.0;
  invincible = std::max(invincible, kDodgeLength);
  if (sound != nullptr) sound->play(CueName::dash);
  return true;
}

double Run::dodge_period() const {
  const int agility = value_or(progress->meta, std::string("agility"), 0);
  return 2.5 - agility * (progress->revision >= 2 ? 0.04 : 0.025);
}

// ---------------------------------------------------------------------------------------------------------------
// Devour

bool Run::devour(Vec2 direction) {
  (void)direction;
  // Devouring arrives with the capture query; until then nothing can be taken.
  return false;
}

void Run::refresh_capture_preview() { capture_preview = CapturePreview{}; }

// ---------------------------------------------------------------------------------------------------------------
// Rewards, settlement and run end

RewardBreakdown Run::reward_breakdown() const {
  const auto factors = progress->revision >= 2 ? GrowthRules::DIFFICULTY_REWARD : Expedition::DIFFICULTY_REWARD;
  const double f = factors[static_cast<size_t>(std::clamp(difficulty, 0, 5))];
  const auto scaled = [f](double v) { return static_cast<int>(round_to_int(v * f)); };
  RewardBreakdown r;
  r.kills = scaled(std::floor(reward_kills / 20.0));
  r.essence = scaled(std::floor(reward_essence / 10.0));
  r.elites = scaled(elite_core_total);
  r.events = scaled(events->core_rewards);
  r.bosses = scaled(boss_reward_total());
  r.side = side_core_rewards;
  const bool nothing = r.kills == 0 && r.essence == 0 && r.elites == 0 && r.events == 0 && r.bosses == 0 && r.side == 0;
  r.floor = nothing && (reward_kills > 0 || reward_essence > 0) ? 1 : 0;
  return r;
}

int Run::earned_cores() const { return reward_breakdown().total(); }

int Run::boss_reward_total() const {
  const size_t stages = std::min<size_t>(cleared_bosses.size(), 3);
  int total = 0;
  for (size_t i = 0; i < stages && i < rules->boss_rewards.size(); ++i) total += rules->boss_rewards[i];
  return total;
}

int Run::bank_rewards(bool persist) {
  const int gain = std::max(0, earned_cores() - banked_cores);
  banked_cores += gain;
  if (profile != nullptr) {
    profile->cores += gain;
    profile->records.best_time = std::max(profile->records.best_time, elapsed);
    profile->records.best_wave = std::max<double>(profile->records.best_wave, endless_wave);
    if (profile->active_run) {
      profile->active_run->session_seconds = session_seconds;
      profile->active_run->paid = banked_cores;
      profile->active_run->receipts = room_receipts;
      profile->active_run->looted_stages = looted_stages;
    }
    profile->dirty = true;
    if (persist) profile->save();
  }
  if (gain > 0 && sound != nullptr) sound->play(CueName::ui_reward);
  return gain;
}

void Run::settle() {
  if (run_recorded) {
    if (profile != nullptr && profile->dirty) profile->save();
    return;
  }
  bank_rewards(false);
  run_recorded = true;
  if (profile == nullptr) return;
  profile->records.runs += 1;
  profile->record_portal_run(!cleared_bosses.empty(), portal_seen);
  if (session_seconds >= 30.0) {
    EconomySample sample;
    sample.cores = earned_cores();
    sample.seconds = session_seconds;
    sample.combat_seconds = elapsed;
    sample.map = map_id;
    sample.weapon = weapon_id;
    sample.difficulty = difficulty;
    sample.stages = static_cast<int>(cleared_bosses.size());
    sample.level = progress->level;
    sample.side_cores = side_core_rewards;
    sample.dead = hp <= 0.0;
    profile->economy_samples.push_back(sample);
    if (profile->economy_samples.size() > 100) profile->economy_samples.erase(profile->economy_samples.begin());
  }
  profile->active_run.reset();
  profile->save();
}

void Run::clear_area() {
  area_mode = AreaMode::main;
  display_area = Area::main;
  transition_amount = 0.0;
  room.reset();
  portal.reset();
  pending_side_entry = false;
}

void Run::clear_action_state() {
  forms->cancel();
  ability->cancel(true);
  manifestations->clear();
  evolution->clear_active();
  combat->clear_transients();
  dodge_time = 0.0;
}

void Run::finish(bool victory, const std::string& reason) {
  if (!running_state()) return;
  if (!run_recorded && profile != nullptr) profile->arm_meta_intro();
  settle();
  state = victory ? RunState::win : RunState::lose;
  result_reason = reason;
  clear_area();
  clear_action_state();
  if (sound != nullptr) sound->play(victory ? CueName::win : CueName::lose);
  state_changed.emit();
}

void Run::toggle_pause() {
  if (state == RunState::play || state == RunState::upgrade) {
    pause_origin = state;
    state = RunState::pause;
  } else if (state == RunState::pause) {
    state = pause_origin;
  } else {
    return;
  }
  reset_upgrade_selection();
  capture_buffer = 0.0;
  dodge_buffer = 0.0;
  state_changed.emit();
}

void Run::to_title(bool notify) {
  if (running_state()) settle();
  state = RunState::title;
  clear_area();
  enemies = std::make_unique<Crowd>();
  combat = std::make_unique<Combat>(rules.get());
  forms = std::make_unique<Forms>(profile != nullptr && profile->weapon_unlocked("whip"));
  ability = std::make_unique<ChargedSkill>();
  manifestations = std::make_unique<Manifestations>();
  evolution = std::make_unique<Evolution>();
  events = std::make_unique<Events>();
  refresh_title_progression();
  boss_unit.reset();
  last_capture_result = CaptureResult{};
  notice_time = 0.0;
  introduced.clear();
  capture_preview = CapturePreview{};
  dodge_time = 0.0;
  pending_damage = 0.0;
  pending_event.reset();
  damage_history.clear();
  capture_buffer = 0.0;
  dodge_buffer = 0.0;
  if (notify) state_changed.emit();
}

void Run::abort_entry(RunState previous) {
  state = RunState::title;
  to_title(previous != RunState::title);
}

std::unique_ptr<Progression> Run::title_progression() const {
  const int form = Weapons::form_index(weapon_id);
  std::map<std::string, int> meta;
  std::map<std::string, int> training;
  if (profile != nullptr) {
    meta = profile->upgrades;
    training = value_or(profile->weapon_upgrades, weapon_id, std::map<std::string, int>{});
  }
  return std::make_unique<Progression>(meta, form, training);
}

void Run::refresh_title_progression() {
  if (state != RunState::title) return;
  weapon_id = resolve_weapon(profile != nullptr ? profile->selected_weapon : "claw");
  forms->form = Weapons::form_index(weapon_id);
  progress = title_progression();
  hp = progress->stats.max_hp;
}

// ---------------------------------------------------------------------------------------------------------------
// Stages and choices

void Run::continue_stage() {
  if (state != RunState::milestone || stage_index >= 2) return;
  stage_index += 1;
  stage_elapsed = 0.0;
  boss_spawned = false;
  boss_defeated = false;
  milestone_shown = false;
  boss_unit.reset();
  spawn_clock = 1.2;
  elite_next = elapsed + 60.0;
  auto_target_id = -1;
  capture_buffer = 0.0;
  dodge_buffer = 0.0;
  state = RunState::play;
  portal.reset();
  environment_hazards.clear();
  announce(format("%s · 第%d阶段", std::string(Expedition::map_name(map_id)).c_str(), stage_index + 1), 3.0);
  write_checkpoint();
  if (progress->pending_choices > 0) open_upgrades();
  state_changed.emit();
}

void Run::continue_endless() {
  if (state != RunState::milestone || stage_index != 2) return;
  endless_start = elapsed;
  endless_wave = 1;
  elite_next = elapsed + 30.0;
  events->next_at = elapsed + 60.0;
  boss_unit.reset();
  state = RunState::play;
  announce("无尽 · 第 1 波", 2.5);
  if (progress->pending_choices > 0) open_upgrades();
  state_changed.emit();
}

void Run::open_upgrades() {
  if (state != RunState::play || progress->pending_choices <= 0) return;
  if (progress->available().empty()) {
    // Nothing left to offer: each pending choice becomes a heal and energy.
    const double choices = progress->pending_choices;
    const double max_hp = progress->stats.max_hp;
    hp = std::min(max_hp, hp + 0.1 * max_hp * choices);
    energy = std::min(100.0, energy + 20.0 * choices);
    progress->pending_choices = 0;
    announce("影武已成 · 生命恢复", 2.0);
    return;
  }
  reset_upgrade_selection();
  capture_buffer = 0.0;
  dodge_buffer = 0.0;
  state = RunState::upgrade;
  state_changed.emit();
}

void Run::reset_upgrade_selection() {
  upgrade_selected.clear();
  upgrade_token += 1;
  upgrade_ready_at = clock_ms() + 250;
}

// ---------------------------------------------------------------------------------------------------------------
// Portal, transition and side room

void Run::update_portal(double delta) {
  if (boss_spawned || stage_index > 1) {
    portal.reset();
    return;
  }
  if (portal) {
    portal->left -= delta;
    if (portal->left <= 0.0) portal.reset();
  }
  if (!portal_enabled || portal_seen || portal_used || stage_index != portal_stage || stage_elapsed < portal_at) {
    return;
  }
  // The entrance depends only on the room seed and the traveler's position, so a resumed run places it alike.
  Rng place(room_seed);
  const double angle = place.randf() * 2.0 * std::numbers::pi;
  const Vec2 at = arena->free_point(player_pos + Vec2::from_angle(angle) * 220.0, 24.0, player_pos, 140.0);
  if (at.x < 0.0) return;
  portal = Portal{at, 45.0};
  portal_seen = true;
  if (profile != nullptr) {
    profile->record_portal(room_kind);
    profile->save();
  }
  announce(std::string(SideRoom::name_of(room_kind)) + "入口出现 · 靠近可进入", 4.0);
}

bool Run::can_enter_portal() const {
  return area_mode == AreaMode::main && state == RunState::play && portal && !portal_used &&
         player_pos.distance_to(portal->pos) < 36.0;
}

bool Run::can_interact() const {
  if (area_mode == AreaMode::transition || area_mode == AreaMode::return_ready) return false;
  if (area_mode == AreaMode::side) {
    return room && (room->phase == RoomPhase::intro || room->phase == RoomPhase::result || room->can_finish_early());
  }
  return can_enter_portal() || events->can_start(*this);
}

void Run::interact() {
  if (can_enter_portal()) {
    pending_side_entry = true;
  } else {
    events->interact(*this);
  }
}

void Run::accept_side_offer() {
  if (state != RunState::side_offer) return;
  if (!portal || portal_used) {
    decline_side_offer();
    return;
  }
  state = RunState::play;
  begin_transition(Area::side);
}

void Run::decline_side_offer() {
  if (state != RunState::side_offer) return;
  state = RunState::play;
  invincible = std::max(invincible, 0.3);
  state_changed.emit();
}

void Run::begin_transition(Area target) {
  if (area_mode == AreaMode::transition) return;
  if (target == Area::side && (portal_used || !portal)) return;
  area_mode = AreaMode::transition;
  transition_target = target;
  transition_time = 0.0;
  transition_amount = 0.0;
  transition_switched = false;
  aim->cancel();
  capture_buffer = 0.0;
  dodge_buffer = 0.0;
  feedback.clear();
  feedback_time = 0.0;
  if (input_router != nullptr) input_router->clear(*this);
  if (sound != nullptr) sound->play(CueName::skill_prepare);
  state_changed.emit();
}

void Run::update_transition(double delta) {
  transition_time += delta;
  const double t = transition_time;
  // Cover rises over 0.25 s, holds until 0.35 s, falls to 0 at 0.6 s.
  if (t < 0.25) {
    transition_amount = t / 0.25;
  } else if (t < 0.35) {
    transition_amount = 1.0;
  } else {
    transition_amount = std::max(0.0, 1.0 - (t - 0.35) / 0.25);
  }
  if (t >= 0.25 && !transition_switched) {
    transition_switched = true;
    if (transition_target == Area::side) {
      room = std::make_unique<SideRoom>(room_kind, room_seed, run_id + ":side0");
      display_area = Area::side;
      portal_used = true;
    } else {
      display_area = Area::main;
      portal.reset();
      invincible = std::max(invincible, 0.8);
    }
  }
  if (t >= 0.6) {
    transition_amount = 0.0;
    if (transition_target == Area::side) {
      area_mode = AreaMode::side;
      if (room) room->begin();
    } else {
      room.reset();
      area_mode = AreaMode::return_ready;
      return_ready_left = 0.6;
      announce("准备 · 即将继续远征", 1.0);
    }
    if (input_router != nullptr) input_router->reset_after_resume(*this);
    state_changed.emit();
  }
}

void Run::settle_room() {
  if (!room || room->settled) return;
  room->settled = true;
  const RoomResult result = room->result();
  if (room_receipts.count(result.uid) > 0) return;
  room_receipts[result.uid] = result;
  side_core_rewards += result.reward;
  if (profile != nullptr) {
    const std::string relic(SideRoom::reward_of(room->id));
    const int before = value_or(profile->relic_ranks, relic, 0);
    RoomRecord& record = profile->room_records[room->id];
    record.attempts += 1;
    if (result.grade > 0) record.clears += 1;
    record.best_score = std::max(record.best_score, result.score);
    record.best_grade = std::max(record.best_grade, result.grade);
    profile->dirty = true;
    profile->refresh_relic_blueprints();
    if (before == 0 && value_or(profile->relic_ranks, relic, 0) > 0) room->reward_relic = relic;
  }
  bank_rewards(true);
}

// ---------------------------------------------------------------------------------------------------------------
// Step services whose rules arrive with their own parts

void Run::update_environment(double delta) { environment_clock += delta; }

void Run::update_director(double delta) { (void)delta; }

void Run::update_tutorial() {}

void Run::flush_growth_feedback() {}

void Run::show_growth_feedback() {}

void Run::flush_relic_unlocks() {}

void Run::action_feedback(std::string_view kind) { (void)kind; }

// ---------------------------------------------------------------------------------------------------------------
// Checkpoint

bool Run::write_checkpoint() {
  if (profile == nullptr) return true;
  nlohmann::json cp = nlohmann::json::object();
  cp["run_id"] = run_id;
  cp["seed"] = std::to_string(run_seed);
  cp["rng_state"] = std::to_string(rng.state());
  cp["map_id"] = map_id;
  cp["boss_order"] = boss_order;
  cp["weapon"] = weapon_id;
  cp["difficulty"] = difficulty;
  cp["state"] = state == RunState::milestone ? "milestone" : "play";
  cp["stage"] = stage_index;
  cp["session_seconds"] = session_seconds;
  cp["environment_cycle"] = environment_cycle;
  cp["elite_index"] = elite_index;
  cp["elapsed"] = elapsed;
  cp["stage_elapsed"] = stage_elapsed;
  cp["level"] = progress->level;
  cp["xp"] = progress->xp;
  cp["total_value"] = progress->total_value;
  cp["ranks"] = progress->ranks;
  cp["pending_choices"] = progress->pending_choices;
  cp["choices_taken"] = progress->choices_taken;
  cp["rerolls"] = progress->rerolls;
  cp["meta"] = progress->meta;
  cp["training"] = progress->training;
  cp["routes"] = progress->unlocked_routes;
  cp["relics"] = relics->ranks;
  cp["skill_cooldown"] = skill_cooldown;
  cp["dodge_cooldown"] = dodge_cooldown;
  cp["invincible"] = invincible;
  cp["ritual_time"] = ritual_time;
  cp["relic_runtime"] = nlohmann::json::object();
  cp["ability_casts"] = ability->casts;
  cp["attack_serial"] = forms->action_serial;
  cp["evolution_totals"] = {{"attempts", evolution->attempts}};
  cp["hp"] = hp;
  cp["energy"] = energy;
  cp["kills"] = kills;
  cp["devoured"] = devoured;
  cp["absorbed"] = absorbed_essence;
  cp["elite_kills"] = elite_kills;
  cp["cleared_bosses"] = cleared_bosses;
  cp["event_cores"] = events->core_rewards;
  cp["event_next"] = events->next_index;
  cp["event_completed"] = events->completed;
  cp["side_cores"] = side_core_rewards;
  cp["portal_enabled"] = portal_enabled;
  cp["portal_stage"] = portal_stage;
  cp["portal_at"] = portal_at;
  cp["portal_seen"] = portal_seen;
  cp["portal_used"] = portal_used;
  cp["room_kind"] = room_kind;
  cp["room_seed"] = room_seed;
  cp["elite_order"] = elite_order;
  cp["introduced"] = introduced;
  cp["content_revision"] = std::string(Roster::REVISION);
  cp["balance_revision"] = Progression::BALANCE_REVISION;
  cp["reward_kills"] = reward_kills;
  cp["reward_essence"] = reward_essence;
  cp["evolution_serial"] = evolution->serial;
  cp["linked_damage"] = {{"amount", builds->damage_total}, {"partial", linked_damage_partial}};
  cp["growth_revision"] = progress->revision;
  cp["elite_core_total"] = elite_core_total;
  cp["advanced_queue"] = nlohmann::json::array();
  cp["advanced_seen"] = nlohmann::json::array();
  cp["advanced_wait"] = nlohmann::json::object();
  cp["ceasefire"] = ceasefire;
  cp["fleet_seen"] = false;
  cp["route_misses"] = nlohmann::json::object();
  cp["new_routes"] = nlohmann::json::array();

  ActiveRun saved;
  saved.checkpoint = std::move(cp);
  saved.paid = banked_cores;
  saved.receipts = room_receipts;
  saved.looted_stages = looted_stages;
  profile->active_run = std::move(saved);
  return profile->save();
}
