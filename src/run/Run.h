#pragma once
// The one object of the run in progress: its plan (seed, map, bosses, elite order, portal plan, weapon,
// difficulty), its state and area mode, its clocks, the traveler's body, timers and input buffers, its counters
// and rewards, and the gameplay objects it creates at every start. The shell creates it once and keeps it for the
// life of the program; a run ends and the next starts on the same object. Every gameplay object receives it as
// `game` and reads and writes its public fields directly. The fixed step `tick` is the only place where run time
// passes; pages call the other operations between steps.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "combat/CastRequest.h"
#include "profile/StageLoot.h"
#include "rooms/logic/RoomResult.h"
#include "run/CapturePreview.h"
#include "run/CaptureResult.h"
#include "run/DamageEvent.h"
#include "run/EnvironmentHazard.h"
#include "run/Portal.h"
#include "base/Rng.h"
#include "base/Signal.h"
#include "base/Vec2.h"
#include "run/RunCommand.h"

class Arena;
class BuildRuntime;
class ChargedSkill;
class Combat;
class Crowd;
class Events;
class Evolution;
class Forms;
class InputRouter;
class Manifestations;
class ProcRuntime;
class Profile;
class Progression;
class RelicEngine;
class RunRules;
class SideRoom;
class SkillAim;
class Sound;
struct EnemyUnit;
struct MovementSnapshot;

// The run's state; only `Run` changes it.
enum class RunState { title, play, pause, upgrade, milestone, side_offer, win, lose };
// Where the run stands within "play": the map, the cross-over to or from a side room, the side room, or the
// short rest after coming back.
enum class AreaMode { main, transition, side, return_ready };
// Which area is shown, and where a transition leads.
enum class Area { main, side };

// What a caller may fix when starting a run; absent entries take the run's own choice.
struct RunOptions {
  bool restoring = false;
  std::optional<std::string> map_id;
  std::optional<std::vector<std::string>> boss_order;
  std::optional<int> difficulty;
  std::optional<int> growth_revision;
};

// The cores of a run by category, in the result page's order.
struct RewardBreakdown {
  int kills = 0;    // "击杀"
  int essence = 0;  // "吸收"
  int elites = 0;   // "精英"
  int events = 0;   // "事件"
  int bosses = 0;   // "首领"
  int side = 0;     // "副本"
  int floor = 0;    // "保底"
  int total() const { return kills + essence + elites + events + bosses + side + floor; }
};

class Run {
 public:
  Run();
  ~Run();
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;

  static std::string_view state_text(RunState state);
  static std::string_view area_mode_text(AreaMode mode);

  // --- Platform callbacks -------------------------------------------------------------------------------------
  // The run joined the live objects: its generator is seeded at random.
  void enter_scene();
  // One fixed step: `tick` with the input router's command, only in "play".
  void physics_step(double delta);
  // One drawn frame: playing seconds grow in "play", "upgrade", "milestone" and "side_offer".
  void frame(double delta);

  // --- Start and step -----------------------------------------------------------------------------------------
  // Starts a run; true when a run is in "play" afterwards. A negative seed is chosen at random.
  bool start(int64_t seed = -1, const std::string& weapon_id = "", const RunOptions& options = {});
  // Advances the run by one fixed step; does nothing unless the state is "play".
  void tick(double delta, const RunCommand& command = {});

  // --- Derived values -----------------------------------------------------------------------------------------
  // The traveler's power: the statistics' power, times 1.2 while the ritual lasts.
  double power() const;
  // True without a profile or when the profile's automatic attack is on.
  bool automatic_attack() const;
  // Whether the step's attack control asks for an attack.
  bool attack_requested() const;
  MovementSnapshot movement_snapshot() const;
  // Stage index times the stage length plus the stage time.
  double journey_time() const;
  // "残灯庭院 · 第1阶段".
  std::string map_title() const;
  // Shows a notice line for a duration.
  void announce(const std::string& message, double duration);
  // Fraction of the fixed step for drawing between steps (1 outside "play").
  double interpolation() const;
  Vec2 render_player() const;
  Vec2 render_camera() const;

  // --- Hurt and dodge -----------------------------------------------------------------------------------------
  DamageSource damage_source(const EnemyUnit& unit, const std::string& attack) const;
  // Offers a hurt; only the strictly largest hurt of a step stays pending.
  void hurt_player(double damage, Vec2 direction, const DamageSource& source = {});
  // Applies the step's pending hurt once, after relic mitigation, at least 1.
  void commit_player_hurt();
  // Starts a dodge; false when one cannot start.
  bool dodge(Vec2 direction = {});
  // The dodge cooldown in seconds.
  double dodge_period() const;

  // --- Devour ---------------------------------------------------------------------------------------------------
  // Starts a devour toward a direction; false when nothing can be devoured.
  bool devour(Vec2 direction);
  void refresh_capture_preview();

  // --- Rewards, settlement and run end --------------------------------------------------------------------------
  RewardBreakdown reward_breakdown() const;
  int earned_cores() const;
  int boss_reward_total() const;
  // Pays the cores earned since the last banking into the profile; returns them.
  int bank_rewards(bool persist = true);
  // Settles the run once (records, economy sample, saved run cleared) and saves.
  void settle();
  // Ends the run as won or lost with a reason for the result page.
  void finish(bool victory, const std::string& reason = "");
  void toggle_pause();
  void to_title(bool notify = true);
  void abort_entry(RunState previous);
  void refresh_title_progression();

  // --- Stages and choices ---------------------------------------------------------------------------------------
  void continue_stage();
  void continue_endless();
  void open_upgrades();
  void reset_upgrade_selection();

  // --- Portal, transition and side room -------------------------------------------------------------------------
  void update_portal(double delta);
  bool can_enter_portal() const;
  bool can_interact() const;
  void interact();
  void accept_side_offer();
  void decline_side_offer();
  void begin_transition(Area target);
  void update_transition(double delta);
  void settle_room();

  // --- Step services of other parts -----------------------------------------------------------------------------
  void update_environment(double delta);
  void update_director(double delta);
  void update_tutorial();
  void flush_growth_feedback();
  void show_growth_feedback();
  void flush_relic_unlocks();
  void action_feedback(std::string_view kind);
  // Writes the checkpoint into the profile and saves; true when saved (also without a profile).
  bool write_checkpoint();

  // --- Plan ---------------------------------------------------------------------------------------------------
  std::string map_id = "courtyard";
  std::vector<std::string> boss_order{"binder", "colossus", "keeper"};
  int difficulty = 0;
  int64_t run_seed = 1;
  std::string run_id;
  std::string weapon_id = "claw";
  std::vector<std::string> elite_order;
  int elite_index = 0;
  bool portal_enabled = false;
  int portal_stage = 0;
  double portal_at = 110.0;
  std::string room_kind = "parkour";
  uint32_t room_seed = 1;

  // --- State and area -----------------------------------------------------------------------------------------
  RunState state = RunState::title;
  RunState pause_origin = RunState::play;
  AreaMode area_mode = AreaMode::main;
  Area display_area = Area::main;
  double transition_time = 0.0;
  Area transition_target = Area::side;
  bool transition_switched = false;
  double transition_amount = 0.0;
  double return_ready_left = 0.0;
  bool pending_side_entry = false;
  std::unique_ptr<SideRoom> room;
  std::optional<Portal> portal;
  bool portal_seen = false;
  bool portal_used = false;

  // --- Clocks -------------------------------------------------------------------------------------------------
  double elapsed = 0.0;
  int stage_index = 0;
  double stage_elapsed = 0.0;
  double session_seconds = 0.0;
  double environment_clock = 0.0;
  int environment_cycle = 0;
  std::vector<EnvironmentHazard> environment_hazards;

  // --- The traveler -------------------------------------------------------------------------------------------
  Vec2 player_pos{640.0, 480.0};
  Vec2 previous_player_pos{640.0, 480.0};
  Vec2 camera{640.0, 480.0};
  Vec2 previous_camera{640.0, 480.0};
  Vec2 facing{1.0, 0.0};
  Vec2 move_facing{1.0, 0.0};
  bool moving = false;
  double walk_clock = 0.0;
  double hp = 100.0;
  double energy = 0.0;
  double invincible = 0.0;
  double skill_cooldown = 0.0;
  double dodge_time = 0.0;
  double dodge_cooldown = 0.0;
  Vec2 dodge_dir{1.0, 0.0};
  double afterimage_clock = 0.0;
  double dodge_protection = 0.0;
  double ritual_time = 0.0;
  double shake = 0.0;
  double hit_flash = 0.0;
  bool shake_enabled = true;
  bool lethal_pending = false;
  double pending_damage = 0.0;
  Vec2 pending_direction;
  std::optional<DamageSource> pending_event;
  std::vector<DamageEvent> damage_history;

  // --- Input buffers and modes --------------------------------------------------------------------------------
  double attack_buffer = 0.0;
  bool attack_held = false;
  bool ceasefire = false;
  double dodge_buffer = 0.0;
  double capture_buffer = 0.0;
  Vec2 buffered_dodge_dir{1.0, 0.0};
  Vec2 buffered_capture_dir{1.0, 0.0};

  // --- Devour, director, counters and rewards -----------------------------------------------------------------
  CapturePreview capture_preview;
  CaptureResult last_capture_result;
  double spawn_clock = 0.0;
  double elite_next = 60.0;
  bool boss_spawned = false;
  bool boss_defeated = false;
  std::shared_ptr<EnemyUnit> boss_unit;
  double boss_supply_at = 0.0;
  int boss_supply_left = 0;
  bool milestone_shown = false;
  double endless_start = -1.0;
  int endless_wave = 0;
  bool keeper_echo_due = false;
  std::map<std::string, double> introduced;
  std::vector<std::string> cleared_bosses;
  int kills = 0;
  int devoured = 0;
  int absorbed_essence = 0;
  int reward_kills = 0;
  int reward_essence = 0;
  int elite_kills = 0;
  int elite_core_total = 0;
  int banked_cores = 0;
  bool run_recorded = false;
  int side_core_rewards = 0;
  std::map<std::string, RoomResult> room_receipts;
  std::vector<int> looted_stages;
  StageLoot loot_result;
  bool linked_damage_partial = false;

  // --- Growth feedback, choice, messages and aim --------------------------------------------------------------
  int growth_levels_pending = 0;
  double growth_visual_time = 0.0;
  int shown_hero_stage = 0;
  int shown_weapon_tier = 0;
  std::string upgrade_selected;
  int upgrade_token = 0;
  int64_t upgrade_ready_at = 0;
  std::string notice;
  double notice_time = 0.0;
  std::string feedback;
  double feedback_time = 0.0;
  std::map<std::string, bool> tutorial_shown;
  std::string result_reason;
  int auto_target_id = -1;
  double auto_target_changed_at = -100.0;

  // --- Services, set by the shell -----------------------------------------------------------------------------
  Sound* sound = nullptr;               // always present while the run steps
  Profile* profile = nullptr;           // may be absent: defaults, nothing saved
  InputRouter* input_router = nullptr;  // may be absent: empty commands
  bool allow_foreign_preview = false;
  // The tuning values every run copies at its start; the compiled-in defaults unless the shell loads others.
  std::shared_ptr<const RunRules> tuning;
  // Milliseconds of the platform's monotonic clock; the upgrade page's input delay is measured on it.
  int64_t (*now_ms)() = nullptr;
  // Fraction of the fixed step elapsed since the last step, set by the platform each frame.
  double step_fraction = 1.0;
  bool in_scene = false;

  Signal state_changed;

  // --- Members, fresh at every start --------------------------------------------------------------------------
  Rng rng;
  std::unique_ptr<RunRules> rules;
  std::unique_ptr<Arena> arena;
  std::unique_ptr<Progression> progress;
  std::unique_ptr<Forms> forms;
  std::unique_ptr<ChargedSkill> ability;
  std::unique_ptr<SkillAim> aim;
  std::unique_ptr<Manifestations> manifestations;
  std::unique_ptr<Crowd> enemies;
  std::unique_ptr<Combat> combat;
  std::unique_ptr<Events> events;
  std::unique_ptr<Evolution> evolution;
  std::unique_ptr<RelicEngine> relics;
  std::unique_ptr<ProcRuntime> procs;
  std::unique_ptr<BuildRuntime> builds;

 private:
  bool running_state() const;
  void clear_area();
  void clear_action_state();
  int64_t clock_ms() const;
  std::unique_ptr<Progression> title_progression() const;
  std::string resolve_weapon(const std::string& wanted) const;
};
