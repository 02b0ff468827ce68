#pragma once
// The determinism harness. A fingerprint of a run's simulated state: the same seed and command stream must give
// the same fingerprint. It covers the plan, the state and area, the clocks, the traveler's body and timers, the
// generator's state, the counters, the traveler's hurts, the skill aim and the side room, every enemy unit's body,
// timers, attack state and hits taken, the effect, remnant, bolt and blast lists, the traveler's action machine
// with its arrows and fronts, the devour's preview and last result, levels and experience, the advanced upgrades'
// cooldowns, marks and trails and the delayed effects waiting; each part of the game adds what it simulates. A
// recording keeps what a run was started with and every step's whole command (movement, presses, both aims, the
// mouse's ground point, cleared input, the view size), so a run replays from it alone.

#include <cstdint>
#include <string>
#include <vector>

#include "run/RunCommand.h"

class Run;

uint64_t run_state_hash(const Run& run);

// A run's inputs: its start and the command of every fixed step, in order.
struct RunRecording {
  int64_t seed = 0;
  std::string weapon = "claw";
  std::vector<RunCommand> commands;
};

// Steps a run at 60 Hz and records each command it is given.
class RunRecorder {
 public:
  explicit RunRecorder(Run& run, RunRecording& recording) : run_(run), recording_(recording) {}
  void step(const RunCommand& command);

 private:
  Run& run_;
  RunRecording& recording_;
};

// Starts a fresh run without a profile from the recording and replays every command at 60 Hz; returns the
// fingerprint after the last. `energy` is the shadow energy the run starts with (as a full reserve would give).
uint64_t replay(const RunRecording& recording, double energy = 0.0);

// Starts a run without a profile from a seed and steps it through a command script at 60 Hz (the script
// repeats when it is shorter than `steps`); returns the fingerprint after the last step.
uint64_t replay_hash(int64_t seed, const std::vector<RunCommand>& script, int steps, double energy = 0.0);
