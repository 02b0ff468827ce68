#pragma once
// The one object of the run in progress: its per-run record (`RunData`: plan, state and area, clocks, the
// traveler's body, timers and input buffers, counters, rewards and messages) and the gameplay objects it creates
// at every start. The shell creates it once and keeps it for the life of the program; a run ends and the next
// starts on the same object. Every gameplay object receives it as `game` and reads and writes its public fields
// directly. The fixed step `tick` is the only place where run time passes, and the step's `RunCommand` the only
// thing it reads from outside (the time and fresh seeds come from the injected `source`); pages call the other
// operations between steps.

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "base/Rng.h"
#include "base/Signal.h"
#include "base/Vec2.h"
#include "run/CaptureQuery.h"
#include "run/HitContext.h"
#include "run/DamageBreakdown.h"
#include "run/RunCommand.h"
#include "run/RunData.h"

class Arena;
class BuildRuntime;
class ChargedSkill;
class Combat;
class Crowd;
class Events;
class Evolution;
class Forms;
class Manifestations;
class ProcRuntime;
class Profile;
class Progression;
class RelicEngine;
class RunRules;
class SkillAim;
class Sound;
class SystemSource;
struct AttackDefinition;
struct CaptureDefinition;
struct Checkpoint;
struct EffectsSnapshot;
struct EnemyUnit;
struct HitShape;
struct MovementSnapshot;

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

// The elite the director brings next, and the `elite_index` to keep once it has come.
struct EliteSelection {
  std::string id;
  int next_index = 0;
};

// Whether the weapon skill may be cast now, and why not.
struct SkillAvailability {
  bool ready = false;
  std::string reason;
};

class Run : public RunData {
 public:
  Run();
  ~Run();
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;

  // The traveler's body: its radius against walls, and a dodge of 58 px in 0.16 s.
  static constexpr double BODY_RADIUS = 6.0;
  static constexpr double DODGE_LENGTH = 0.16;
  static constexpr double DODGE_SPEED = 58.0 / DODGE_LENGTH;

  static std::string_view state_text(RunState state);
  static std::string_view area_mode_text(AreaMode mode);

  // --- Platform callbacks -------------------------------------------------------------------------------------
  // The run joined the live objects: its generator is seeded at random (from `source`).
  void enter_scene();
  // One fixed step: `tick` with the shell's command, only in "play".
  void physics_step(double delta, const RunCommand& command);
  // One drawn frame: playing seconds grow in "play", "upgrade", "milestone" and "side_offer".
  void frame(double delta);

  // --- Start and step -----------------------------------------------------------------------------------------
  // Starts a run; true when a run is in "play" afterwards. A negative seed is chosen at random (from `source`).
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
  void announce(std::string_view message, double duration);
  // Fraction of the fixed step for drawing between steps (1 outside "play").
  double interpolation() const;
  Vec2 render_player() const;
  Vec2 render_camera() const;

  // The energy a skill cast costs now (the relic engine's price, 100 unless a relic lowers it).
  double skill_energy_cost() const;
  // Whether the weapon skill may be cast now, and the reason shown when not: a cast already running, too little
  // energy, a dodge or a lethal hit under way, a devour not yet confirmed, four wheel fields still out, or no
  // target the smart aim can reach (that answer kept for 0.1 s of run time). For drawing: it reads the charged
  // skill's drawing cache, which the step never reads.
  SkillAvailability skill_availability() const;

  // --- Hurt and dodge -----------------------------------------------------------------------------------------
  DamageSource damage_source(const EnemyUnit& unit, std::string_view attack) const;
  // Offers a hurt; only the strictly largest hurt of a step stays pending.
  void hurt_player(double damage, Vec2 direction, const DamageSource& source = {});
  // The same for a hurt by a unit's attack, with `damage_source(unit, attack)`, which is made only when the offer
  // keeps it or the relics are told of it: a crowd pressing on the traveler offers many hurts that change nothing.
  void hurt_player(double damage, Vec2 direction, const EnemyUnit& unit, std::string_view attack);
  // Applies the step's pending hurt once, after relic mitigation, at least 1.
  void commit_player_hurt();
  // Starts a dodge; false when one cannot start.
  bool dodge(Vec2 direction = {});
  // The dodge cooldown in seconds.
  double dodge_period() const;

  // --- Hits on enemies (RunHits.cpp) ---------------------------------------------------------------------------
  // The one way the traveler's side hurts an enemy: the group's shared data, the relic offense, the enemy's own
  // factor, guard and ward, then the flash, effect, kick and sound, the damage totals, the hooks and the fall.
  // `source` is "attack" (or "debug"); anything else, a fallen unit and one still arriving take nothing. The
  // unit is held by value: a hook may grow the crowd while the hit is resolved.
  HitResult damage_enemy(std::shared_ptr<EnemyUnit> unit, double damage, std::string_view source, Vec2 direction,
                         const HitContext& context = {});
  // Resolves a normal attack's hit capsules against candidate units (default: `attack_candidates` of the step),
  // adding every unit hit to `hit_ids` and to the step's shared budget.
  void resolve_attack_shapes(AttackDefinition& info, std::span<const HitShape> shapes, Vec2 origin, Vec2 direction,
                             std::vector<int>& hit_ids,
                             const std::vector<std::shared_ptr<EnemyUnit>>* candidates = nullptr);
  // The living, arrived units within the step's reach + 40 px of the traveler, nearest first (equal distances by
  // id), into `out` (cleared first).
  void attack_candidates(const AttackDefinition& info, std::vector<std::shared_ptr<EnemyUnit>>& out) const;
  // A named slow on a unit: bosses and durations of 0 or below are ignored, elites slowed at most 0.25.
  void apply_slow(EnemyUnit& unit, double strength, double duration, const std::string& source);
  // A stun from the traveler's side; true when the unit was stunned. Elites only by a native skill, for at most
  // 0.2 s, then immune for 1.5 s after.
  bool apply_player_control(EnemyUnit& unit, double duration, bool native_skill = false);
  // The automatic-attack setting changed: the held, buffered and paused attack are dropped.
  void set_attack_mode();
  // Whether the servant lamps may shoot: as `attack_requested`, and in manual mode also while an attack runs.
  bool lantern_attack_allowed() const;
  // Whether automatic attacks spare a freshly weakened unit (its first second of weakness within devour reach).
  bool auto_grace(EnemyUnit& unit);
  // The heading for a normal attack step (zero when nothing can be hit); keeps the auto-aim target fields.
  Vec2 auto_attack_direction(int form, int step, bool manual = false);

  // --- Defeat, essence and level gain (RunDefeat.cpp) ---------------------------------------------------------
  // Settles a unit's fall once: counts, experience, essence or remnant, elite cores, a boss's clear and loot,
  // the bestiary, the stage event, a burst blast. `source` is "attack" or "capture". A fallen unit is ignored.
  void defeat_enemy(std::shared_ptr<EnemyUnit> unit, std::string_view source, Vec2 direction);
  // Adds essence (and, devoured, shadow energy); `reward_value` below 0 counts all of it for the rewards.
  void absorb(int value, bool elite, std::string_view source = "devour", int reward_value = -1);
  // Adds experience; each level gained heals 1 (not while a lethal hit is pending) and is announced at the step's
  // end.
  void gain_growth(int value);

  // --- Devour (RunDevour.cpp) ----------------------------------------------------------------------------------
  // Whether a body at a position lies in a cone (arc in radians; a full turn or more is a circle).
  static bool in_cone(Vec2 position, Vec2 origin, Vec2 direction, double reach, double arc, double radius = 0.0);
  // The two parts of `in_cone`'s side test, for a caller that tries one body against many headings: the angle a
  // body's radius widens the arc by, seen from a distance (radians), and whether a bearing lies within the arc
  // around a heading so widened (every angle from `Vec2::angle`).
  static double cone_widen(double length, double radius);
  static bool within_arc(double bearing, double heading, double arc, double widen);
  // Whether a unit can be devoured: alive, arrived, not a boss or object, at or below its health threshold.
  bool is_weak(const EnemyUnit& unit) const;
  // A unit's rank for the devour; lower is better (touching first, then elites, then the nearest, then low ids).
  double capture_score(const EnemyUnit& unit) const;
  // The same for a unit at a distance from the traveler already measured.
  static double capture_score(const EnemyUnit& unit, double distance);
  // What a devour with a form toward a direction would take now.
  CaptureQuery capture_query(int form, Vec2 direction);
  // The same into a query that keeps its lists' room (the preview asks every step, the devour at each press).
  void fill_capture_query(CaptureQuery& query, int form, Vec2 direction);
  // Carries out a devour the action machine has begun: takes what of the query still stands, heals, pays essence
  // and energy, and reacts. A query used before gives the zero result.
  CaptureResult confirm_capture(CaptureQuery& query, const CaptureDefinition& info);
  // Starts a devour toward a direction; false when none began.
  bool devour(Vec2 direction);
  // The step's capture preview from the query of the current form along the facing.
  void refresh_capture_preview();

  // --- Rewards, settlement and run end --------------------------------------------------------------------------
  RewardBreakdown reward_breakdown() const;
  // The difficulty's factor on the run's cores: by the growth rules from growth revision 2, by the expedition's
  // older table before.
  double reward_factor() const;
  // Cores times a difficulty factor, rounded half away from zero by the game's one rounding rule (its tolerance
  // makes 50 x 1.15 pay 58, not 57). Every scaled reward, paid or shown, goes through it.
  static int scale_cores(double cores, double factor);
  // The run's damage by source for the result page; a total that is not a number, or is negative, reads 0.
  DamageBreakdown damage_breakdown() const;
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
  // A press on an offered card with the offer token the page was built with. Nothing (false) unless the state is
  // "upgrade", the token is current, the 250 ms guard has passed and the id is offered; the first press selects
  // the card (false), a second press on the selected card takes it (`choose_upgrade`).
  bool activate_upgrade(const std::string& id, int token);
  // Takes an offer: the progression's choice, its heal, back to play (or on to the next choice at once), then the
  // route notice, the growth feedback and the listeners.
  bool choose_upgrade(const std::string& id);
  // New offers with the same guard as a press; true when the progression rerolled.
  bool reroll_upgrades(int token);
  // The growth the run would have with another weapon form: the run's permanent ranks, level and general
  // upgrades, that weapon's training from the profile; a copy of the run's own for its own form.
  Progression progression_for_weapon(int form) const;
  // What the attributes page shows now (RunUpgrades.cpp).
  EffectsSnapshot current_effects_snapshot() const;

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
  // From stage 2 on, until the stage's boss comes, the map strikes on its own every 20 to 25 s: schedules, counts
  // down and resolves the run's `environment_hazards`.
  void update_environment(double delta);

  // --- The spawning director (RunDirector.cpp) ------------------------------------------------------------------
  // Once per step: endless waves or the stage boss on time, boss supply, the stream of normals under the local
  // caps, and the elite on its timer.
  void update_director(double delta);
  // Thins the field and brings the stage boss; tried again by the next step when it finds no place.
  void rules_boss_spawn();
  // A spawn family 0..3 for a mix of four shares (draws from the run's generator).
  int choose_family(const std::array<double, 4>& mix);
  // The next elite in the run's order that the stage allows.
  EliteSelection next_elite_selection() const;
  // The normal to bring for a family: a new kind's introduction (when allowed), a kind of the family, or the first
  // kind of the pool that may come; empty when none may. The text lives as long as the program.
  const std::string& normal_id(int family, bool introductions);
  // `normal_id` spawned at a position; null when none came. Records a new kind's introduction.
  std::shared_ptr<EnemyUnit> spawn_normal(int family, Vec2 position, bool introductions);
  // At the enemy limit, retires and removes the normal farthest from the traveler (never the hunt's target).
  void reserve_enemy_slot();
  // A clear point just outside the view, more than 180 px from the traveler; (-1, -1) after 24 tries.
  Vec2 spawn_position();
  void flush_growth_feedback();
  void show_growth_feedback();
  // --- Hints and feedback (RunHints.cpp) -------------------------------------------------------------------------
  // The first of the first-time hints whose condition holds, unless a notice shows or an event can be started here.
  void update_tutorial();
  // Shows a one-time hint for 3 s; false when the key was shown before (in this run, or ever by the profile).
  bool hint(const std::string& key, std::string_view text);
  // Says on the feedback line why a press of "skill" or "devour" did nothing (for the skill its availability's
  // reason; for the devour the cooldown, the capture preview's reason or the action in progress). A line set less
  // than a second ago stays; the action asked about is kept in `feedback_action`.
  void action_feedback(std::string_view kind);
  // Announces and saves the relics the profile unlocked since the last step.
  void flush_relic_unlocks();
  // The checkpoint of the run as it stands.
  Checkpoint checkpoint() const;
  // Writes the checkpoint into the profile and saves; true when saved (also without a profile).
  bool write_checkpoint();
  // Whether a saved checkpoint can be resumed (`Checkpoint::valid`; the profile's recovery asks the same).
  static bool valid_checkpoint(const nlohmann::json& saved);
  // Whether the profile's saved run can be resumed: storage trusted, a valid checkpoint, receipts that are
  // records with finite rewards, a list of looted stages, and finite paid cores and playing seconds.
  bool can_resume_checkpoint() const;
  // Rebuilds the saved run from its checkpoint at that stage entry or milestone (RunResume.cpp): the plan drawn
  // again from the saved seed, every saved field, the generator where it stood, the cores and receipts already
  // paid; then a new checkpoint. False when the saved run cannot be resumed or the new checkpoint is not saved
  // (the saved run is put back and the run stays at the title).
  bool resume_checkpoint();

  // The serial of the current upgrade offer: raised at every start and every selection reset, never put back, so
  // a page still holding the token of an earlier run's offer can never act on this one.
  int upgrade_token = 0;

  // --- Services, set by the shell -----------------------------------------------------------------------------
  Sound* sound = nullptr;          // always present while the run steps
  Profile* profile = nullptr;      // may be absent: defaults, nothing saved
  SystemSource* source = nullptr;  // the time and random seeds; absent: a fixed source of the run's own
  bool shake_enabled = true;       // the player's screen-shake setting
  bool touch_controls = false;     // the game is played with touch controls (notice texts name them)
  bool allow_foreign_preview = false;
  // The tuning values every run copies at its start; the compiled-in defaults unless the shell loads others.
  std::shared_ptr<const RunRules> tuning;
  // Fraction of the fixed step elapsed since the last step, set by the platform each frame.
  double step_fraction = 1.0;
  bool in_scene = false;
  // The view in drawing units, from the last step's command: the camera clamp and the crowd's view read it.
  Vec2 view_size{640.0, 360.0};

  // Raised at every change of `state` (and of the area within "play"); listeners re-read the run. The shell
  // clears the input router on it.
  Signal state_changed;
  // Raised, right before `state_changed`, when an area transition has finished and when the short rest after
  // coming back ends: touches made before belong to the old screen, and the shell forgets them.
  Signal area_entered;
  // Raised when the automatic-attack setting changes and when an upgrade is taken: the shell drops the router's
  // pending input.
  Signal input_reset;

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
  // `hurt_player` with the source made by `make_source` only where it is used.
  template <typename MakeSource>
  void offer_hurt(double damage, Vec2 direction, const MakeSource& make_source);
  bool running_state() const;
  // Raises `state_changed` after dropping the traveler's held and buffered input and both aims, as every change
  // of state does.
  void notify_state();
  // The same drop, also asked for by a command whose input was cleared.
  void release_input();
  void clear_area();
  void clear_action_state();
  // The devour and dodge presses still waiting are dropped.
  void drop_press_buffers();
  SystemSource& system();
  int64_t clock_ms();
  std::unique_ptr<Progression> title_progression() const;
  std::string resolve_weapon(const std::string& wanted) const;
  // The parts of the step's small tasks with something to do, kept apart so that the common step (nothing to
  // strike, raise, open, show or tell) sets up nothing for them.
  void strike_environment_hazards(double delta);
  void raise_environment_hazard();
  void open_portal();
  void announce_growth(int hero, int tier);
  void try_hints();
  void announce_relic_unlocks();

  std::unique_ptr<SystemSource> own_source_;
  CaptureQuery preview_query_;  // scratch of `refresh_capture_preview`
  // A unit the devour can take, with its score and its handle in the lookup grid: scratch of
  // `fill_capture_query`, kept for its room.
  struct ScoredUnit {
    double score;
    int id;
    const std::shared_ptr<EnemyUnit>* unit;
  };
  std::vector<ScoredUnit> capture_found_;
};
