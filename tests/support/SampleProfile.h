#pragma once
// A profile with every part in use and a run in progress (a checkpoint of the size the run writes), for the
// tests and benchmarks of saving and loading.

#include <nlohmann/json.hpp>

class Profile;

// A checkpoint with the keys and kinds of values the run writes.
nlohmann::json sample_checkpoint(const char* run_id = "run-7");
// A minimal current document (every revision 2, the unlock rules applied) with `extra` merged over it.
nlohmann::json minimal_document(const nlohmann::json& extra = nlohmann::json::object());
// Fills every saved field of `profile` with plausible values, without saving.
void fill_sample_profile(Profile& profile);
