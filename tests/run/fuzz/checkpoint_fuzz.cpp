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
#include "profile/Checkpoint.h"
#include "profile/Profile.h"
#include "run/Run.h"

namespace {

void check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "checkpoint fuzz: %s\n", what);
  std::abort();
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
