#pragma once
// Every field of one run, with its initial value as the member initialiser: the plan, the state and area, the
// clocks, the traveler's body and timers, the input buffers, the counters and rewards, the growth feedback and the
// messages. `Run` is built on it, so that a start puts the whole run back with one assignment and a field added
// here can never be forgotten by it; the operations that reset a part of the run (the return to the title, a new
// stage, leaving an area) name the fields they put back and take the values from `initial`. Read and written
// directly by every gameplay object through `game`.
//
// Not here, because they outlive a run: the services and settings the shell sets, the offer serial
// `upgrade_token`, the step's view size, the generator and the member objects (recreated at every start).

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Numbers.h"
#include "base/Vec2.h"
#include "profile/StageLoot.h"
#include "rooms/logic/RoomResult.h"
#include "run/CapturePreview.h"
#include "run/CaptureResult.h"
#include "run/DamageEvent.h"
#include "run/EnvironmentHazard.h"
#include "run/Portal.h"

class SideRoom;
struct EnemyUnit;

// The run's state; only `Run` changes it.
enum class RunState { title, play, pause, upgrade, milestone, side_offer, win, lose };
// Where the run stands within "play": the map, the cross-over to or from a side room, the side room, or the
// short rest after coming back.
enum class AreaMode { main, transition, side, return_ready };
// Which area is shown, and where a transition leads.
enum class Area { main, side };

struct RunData {
  RunData();
  ~RunData();
  RunData(RunData&&);
  RunData& operator=(RunData&&);

  // A record of a run that has not started: every field at its initial value.
  static const RunData& initial();
  // Puts the named fields back to their initial values.
  template <auto... Fields>
  void restore_initial() {
    const RunData& fresh = initial();
    ((this->*Fields = fresh.*Fields), ...);
  }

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
  double devour_cooldown = 0.0;
  double dodge_time = 0.0;
  double dodge_cooldown = 0.0;
  Vec2 dodge_dir{1.0, 0.0};
  double afterimage_clock = 0.0;
  double dodge_protection = 0.0;
  double ritual_time = 0.0;
  double shake = 0.0;
  double hit_flash = 0.0;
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
  double boss_supply_at = kInfinity;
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
  int64_t upgrade_ready_at = 0;
  std::string notice;
  double notice_time = 0.0;
  std::string feedback;
  double feedback_time = 0.0;
  std::string feedback_action;  // the action whose refusal last asked for the feedback line: "skill", "devour"
  std::map<std::string, bool> tutorial_shown;
  // Which of the basic loop's four hints (in their order) are known to be in `tutorial_shown`, so the step asks
  // the map no more for them; that map only grows within a run.
  std::array<bool, 4> hints_known{};
  std::string result_reason;
  int auto_target_id = -1;
  double auto_target_changed_at = -100.0;
};
