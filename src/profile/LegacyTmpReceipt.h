#pragma once
// What an older build left in an interrupted temporary file: cores that a run had banked in its last save which
// never replaced the profile. `between` compares the profile document with that temporary one and finds the
// receipt only when the two differ by nothing but a higher banked total of the same run, matched by an equal
// rise of the cores. The profile credits it once and keeps it in `tutorials` under "legacy_tmp_reward_r1".

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

struct LegacyTmpReceipt {
  std::string run_id;  // the run of the interrupted save
  int64_t paid = 0;    // the run's banked total after the recovery
  int64_t cores = 0;   // the cores credited

  // The receipt between the primary document and the temporary one, or nothing on the first condition that
  // fails. The checkpoint itself is judged by the caller.
  static std::optional<LegacyTmpReceipt> between(const nlohmann::json& primary, const nlohmann::json& temporary);
  nlohmann::json to_json() const;
};
