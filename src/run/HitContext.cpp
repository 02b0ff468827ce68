/*
 * Turns the phases of a hit into their fixed texts, looking each value up in a constant table per
 * enum.
 */
#include "run/HitContext.h"

#include "base/TextTable.h"

namespace {

// One row for each `HitPhase`; a phase added to the enum needs its row here and the 10 raised.
constexpr TextTable<HitPhase, 10> PHASE_TEXTS = {{
    {HitPhase::normal, "normal"},
    {HitPhase::normal_return, "normal_return"},
    {HitPhase::follow, "follow"},
    {HitPhase::split, "split"},
    {HitPhase::rift, "rift"},
    {HitPhase::skill_main, "skill_main"},
    {HitPhase::skill_repeat, "skill_repeat"},
    {HitPhase::skill_blast, "skill_blast"},
    {HitPhase::wheel_dwell, "wheel_dwell"},
    {HitPhase::wheel_return, "wheel_return"},
}};

// These texts differ from the hit phases' own: `main` reads "main" here, while `skill_main` reads
// "skill_main" above.
constexpr TextTable<SkillPhase, 3> SKILL_PHASE_TEXTS = {{
    {SkillPhase::main, "main"},
    {SkillPhase::repeat, "repeat"},
    {SkillPhase::explosion, "explosion"},
}};

}  // namespace

std::string_view hit_phase_text(HitPhase phase) {
  return text_of(PHASE_TEXTS, phase);
}

std::string_view skill_phase_text(SkillPhase phase) {
  return text_of(SKILL_PHASE_TEXTS, phase);
}
