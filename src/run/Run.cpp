// The run object itself: its members, the texts of its states, the input it drops at every change of state, its
// sources of time, and the derived values and step services that belong to no single area. The areas of the run
// live in RunStart, RunTick, RunHurt, RunRewards, RunStages, RunPortal, RunEnvironment and RunCheckpoint.

#include "run/Run.h"

#include "base/FixedSource.h"
#include "base/TextTable.h"
#include "combat/ChargedSkill.h"
#include "combat/Combat.h"
#include "combat/Forms.h"
#include "combat/Manifestations.h"
#include "combat/SkillAim.h"
#include "enemies/Crowd.h"
#include "growth/BuildRuntime.h"
#include "growth/Evolution.h"
#include "growth/ProcRuntime.h"
#include "growth/Progression.h"
#include "growth/RelicRuntime.h"
#include "profile/Profile.h"
#include "rooms/logic/SideRoom.h"
#include "run/Arena.h"
#include "run/Events.h"
#include "run/RunRules.h"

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
      builds(std::make_unique<BuildRuntime>()) {
  preview_query_.units.reserve(256);
  preview_query_.remnants.reserve(128);
  preview_query_.markers.reserve(256);
}

Run::~Run() = default;

std::string_view Run::state_text(RunState s) {
  return text_of(STATE_TEXTS, s);
}

std::string_view Run::area_mode_text(AreaMode mode) {
  return text_of(AREA_MODE_TEXTS, mode);
}

bool Run::running_state() const {
  return state == RunState::play || state == RunState::pause || state == RunState::milestone ||
         state == RunState::upgrade || state == RunState::side_offer;
}

// ---------------------------------------------------------------------------------------------------------------
// Input and sources

void Run::notify_state() {
  // Whatever the traveler held or had buffered belonged to the screen that is gone; the shell's router drops its
  // own side on the signal.
  release_input();
  state_changed.emit();
}

void Run::release_input() {
  attack_buffer = 0.0;
  attack_held = false;
  aim->cancel();
  if (room != nullptr) room->aiming = false;
}

void Run::clear_area() {
  restore_initial<&RunData::area_mode, &RunData::display_area, &RunData::transition_time, &RunData::transition_target,
                  &RunData::transition_switched, &RunData::transition_amount, &RunData::return_ready_left,
                  &RunData::pending_side_entry, &RunData::portal>();
  room.reset();
}

void Run::clear_action_state() {
  forms->cancel();
  ability->cancel(true);
  manifestations->clear();
  evolution->clear_active();
  combat->clear_transients();
  dodge_time = 0.0;
}

void Run::drop_press_buffers() {
  restore_initial<&RunData::capture_buffer, &RunData::dodge_buffer>();
}

SystemSource& Run::system() {
  if (source != nullptr) return *source;
  // No source given (tests, the preview sandbox): a fixed one, so such a run still depends on nothing outside.
  if (own_source_ == nullptr) own_source_ = std::make_unique<FixedSource>();
  return *own_source_;
}

int64_t Run::clock_ms() {
  return system().steady_us() / 1000;
}

// ---------------------------------------------------------------------------------------------------------------
// Derived values

double Run::power() const {
  const double base = progress->stats.power;
  return ritual_time > 0.0 ? base * Events::DEFINITIONS[2].power : base;
}

double Run::skill_energy_cost() const {
  return relics->skill_cost(*this);
}

SkillAvailability Run::skill_availability() const {
  const SkillSolution& answer = ability->shown_availability(*this);
  return {answer.ready, answer.reason};
}

bool Run::automatic_attack() const {
  return profile == nullptr || profile->settings.auto_attack;
}

bool Run::attack_requested() const {
  if (automatic_attack()) return !ceasefire;
  return attack_held || attack_buffer > 0.0;
}
