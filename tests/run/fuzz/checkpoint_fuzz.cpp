// Fuzzes the resume of a saved run with hostile saved runs: the input is the profile's `active_run` object (its
// checkpoint, paid cores, receipts, looted stages and playing seconds). Whatever the bytes, judging and resuming
// never crash and never trip a sanitizer; a run that resumes stands in a state it can play from, writes a
// checkpoint that is valid and resumes to itself, and plays a few steps.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "audio/logic/QuietSound.h"
#include "base/JsonReader.h"
#include "combat/Weapons.h"
#include "growth/Progression.h"
#include "growth/RelicLegacy.h"
#include "growth/RelicRuntime.h"
#include "profile/Checkpoint.h"
#include "profile/Profile.h"
#include "run/DamageBreakdown.h"
#include "run/Run.h"

namespace {

void check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "checkpoint fuzz: %s\n", what);
  std::abort();
}

// The relic engine's restored timers lie between the run's start and the longest wait or length past the clock
// (12 s, the embryo's), its counts and damage within their limits, and every damage figure of the report too.
void check_relics(const Run& run) {
  const double latest = run.elapsed + 12.0;
  const auto timer = [&](double t) { return t >= 0.0 && t <= latest; };
  if (const auto* r = dynamic_cast<const RelicRuntime*>(run.relics.get())) {
    for (const double t :
         {r->fang_until, r->fang_active, r->fang_next, r->embryo_until, r->embryo_next, r->boots_until, r->heal_next,
          r->cinder_next, r->armor_next, r->breach_next, r->breach_until, r->drift_next, r->mirror_next,
          r->hourglass_next, r->wax_last_hurt, r->wax_tail, r->decoy_next, r->return_next}) {
      check(timer(t), "a relic timer out of reach");
    }
    check(r->wax_last_hurt <= run.elapsed, "a hurt after the clock");
    check(r->natural_hits >= 0.0 && r->natural_hits <= RelicRuntime::COUNT_LIMIT, "lamp hits out of range");
    check(r->capture_heal >= 0.0 && r->capture_heal <= RelicRuntime::COUNT_LIMIT, "devour healing out of range");
    check(r->move_dodges >= 0 && r->overflow >= 0.0 && r->overflow <= r->overflow_cap(), "a relic count out of range");
  } else if (const auto* l = dynamic_cast<const RelicLegacy*>(run.relics.get())) {
    for (const double t :
         {l->fang_until, l->embryo_until, l->boots_until, l->heal_next, l->cinder_next, l->armor_next}) {
      check(timer(t), "an older relic timer out of reach");
    }
    check(l->three_lamps >= 0.0 && l->three_lamps <= run.elapsed, "a lamp stretch longer than the run");
    for (const CinderField& f : l->fields) check(timer(f.ends) && f.damage >= 0.0, "a cinder field out of reach");
  }
  const DamageBreakdown d = run.damage_breakdown();
  for (const double v : {d.attack, d.skill, d.predator, d.corrosion, d.servant, d.relic, d.linked}) {
    check(v >= 0.0 && v <= Checkpoint::LARGEST_DAMAGE, "a damage figure out of range");
  }
}

struct Game {
  QuietSound sound;
  Profile profile;
  Run run;
  Game() {
    run.sound = &sound;
    run.profile = &profile;
    profile.unlocked_weapons = {Weapons::IDS.begin(), Weapons::IDS.end()};
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto parsed = JsonReader::parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!parsed || !parsed->is_object()) return 0;
  // A const document's operator[] is undefined for an absent key: look it up instead.
  const auto checkpoint = parsed->find("checkpoint");
  const bool valid = checkpoint != parsed->end() && Checkpoint::valid(*checkpoint);

  auto game = std::make_unique<Game>();
  Run& run = game->run;
  game->profile.active_run = ActiveRun::from_json(*parsed);
  const bool offered = run.can_resume_checkpoint();
  check(!offered || valid, "a saved run is offered with an invalid checkpoint");
  if (!run.resume_checkpoint()) {
    check(!offered, "an offered saved run did not resume");
    check(run.state == RunState::title, "a refused resume left the title");
    return 0;
  }
  check(offered, "a saved run that is not offered resumed");
  check(run.state == RunState::play || run.state == RunState::milestone, "resumed into another state");
  check(run.hp > 0.0 && run.hp <= run.progress->stats.max_hp, "health out of range");
  check(run.energy >= 0.0 && run.energy <= 100.0, "energy out of range");
  check(run.elite_index >= 0 && run.elite_index <= static_cast<int>(run.elite_order.size()), "elite position");
  check(run.banked_cores >= 0 && run.side_core_rewards >= 0 && run.kills >= 0, "a negative count");
  check(run.progress->pending_choices >= 0 && run.progress->rerolls >= 0, "negative choices");
  check(run.environment_cycle >= 0, "a negative hazard cycle");
  check_relics(run);
  // Every clock still moves with a step and every countdown still runs down.
  constexpr double kStep = 1.0 / 60.0;
  check(run.elapsed + kStep > run.elapsed && run.session_seconds + kStep > run.session_seconds, "a clock stands still");
  for (const double countdown : {run.devour_cooldown, run.dodge_cooldown, run.invincible, run.ritual_time}) {
    check(countdown - kStep < countdown, "a countdown that never ends");
  }

  // The new checkpoint is valid and resumes to itself.
  const nlohmann::json written = game->profile.active_run->checkpoint;
  check(Checkpoint::valid(written), "the resumed run wrote an invalid checkpoint");
  Game again;
  again.profile.active_run = game->profile.active_run;
  check(again.run.resume_checkpoint(), "the resumed run's checkpoint does not resume");
  check(again.profile.active_run->checkpoint == written, "a second resume wrote another checkpoint");

  // And it plays.
  if (run.state == RunState::milestone) run.continue_stage();
  for (int i = 0; i < 4; ++i) run.tick(1.0 / 60.0);
  check(run.earned_cores() >= 0, "negative earnings");
  return 0;
}
