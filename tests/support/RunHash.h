#pragma once
// A fingerprint of a run's simulated state, for determinism tests: the same seed and command script must give
// the same fingerprint. Covers the plan, the clocks, the traveler's body and timers, the generator's state, the
// counters, the traveler's hurts, every enemy unit's body, timers and attack state, and the effect, remnant, bolt
// and blast lists; each part of the game adds what it simulates.

#include <cstdint>
#include <vector>

#include "run/RunCommand.h"

class Run;

uint64_t run_state_hash(const Run& run);

// Starts a run without a profile from a seed and steps it through a command script at 60 Hz (the script
// repeats when it is shorter than `steps`); returns the fingerprint after the last step.
uint64_t replay_hash(int64_t seed, const std::vector<RunCommand>& script, int steps);
