// What the run tells the player on its two text lines during play: the first-time hints of the basic loop (once
// per profile), why a skill or devour press did nothing, and the relics unlocked during the run.

#include <algorithm>
#include <array>
#include <string>

#include "audio/logic/Sound.h"
#include "combat/ChargedSkill.h"
#include "growth/Relics.h"
#include "profile/Profile.h"
#include "run/Events.h"
#include "run/Run.h"

namespace {

struct Hint {
  const char* key;
  const char* text;
};

// In the order they are tried; each waits for its condition (see update_tutorial).
constexpr std::array<Hint, 4> HINTS = {{
    {"kill_xp_v0100", "击杀获得经验 · 回收残影积蓄影力"},
    {"dodge_v090", "闪避穿过危险 · 留意暖色预警"},
    {"live_v0100", "青色印记亮起 · 点击吞噬恢复生命"},
    {"remnant_v090", "吞噬残影积蓄影力 · 蓄满后释放专属技能"},
}};

}  // namespace

void Run::update_tutorial() {
  // Once every hint is known shown there is nothing left to try.
  if (std::all_of(hints_known.begin(), hints_known.end(), [](bool known) { return known; })) return;
  try_hints();
}

void Run::try_hints() {
  // A hint never covers a notice, nor the prompt of an event the traveler can start here.
  if (notice_time > 0.0 || events->can_start(*this)) return;
  const std::array<bool, 4> holds = {kills > 0, elapsed >= 25.0, capture_preview.live_count > 0,
                                     capture_preview.remnant_count > 0};
  // The keys as texts once: asked every step, they would otherwise be made anew four times a step.
  static const std::array<std::string, 4> keys = [] {
    std::array<std::string, 4> out;
    for (size_t i = 0; i < HINTS.size(); ++i) out[i] = HINTS[i].key;
    return out;
  }();
  for (size_t i = 0; i < HINTS.size(); ++i) {
    if (!holds[i] || hints_known[i]) continue;
    if (tutorial_shown.count(keys[i]) != 0) {
      hints_known[i] = true;  // `hint` would refuse it from now on
      continue;
    }
    if (hint(keys[i], HINTS[i].text)) {
      hints_known[i] = true;
      return;
    }
  }
}

bool Run::hint(const std::string& key, std::string_view text) {
  if (tutorial_shown.count(key) != 0) return false;
  if (profile != nullptr && profile->tutorial(key)) return false;
  tutorial_shown[key] = true;
  // Written with the profile's next save: a hint is no reason to touch the disk in the middle of play.
  if (profile != nullptr) profile->set_tutorial(key);
  announce(text, 3.0);
  return true;
}

void Run::action_feedback(std::string_view kind) {
  feedback_action.assign(kind);
  // A reason stays readable for a second before another replaces it.
  if (feedback_time > 1.0) return;
  if (kind == "skill") {
    // The step's own availability, not the drawing's (`skill_availability`): what the player is told stays the
    // same however often the skill button was drawn.
    const SkillSolution& answer = ability->availability(*this);
    if (answer.ready) return;
    feedback.assign(answer.reason);
  } else if (kind != "devour") {
    return;
  } else if (devour_cooldown > 0.0) {
    feedback.assign("吞噬冷却中");
  } else if (!capture_preview.valid) {
    switch (capture_preview.reason) {
      case CaptureReason::blocked:
        feedback.assign("目标被墙体阻挡");
        break;
      case CaptureReason::out_of_range:
        feedback.assign("可吞目标距离不足");
        break;
      default:
        feedback.assign("附近没有可吞噬的残弱目标或残影");
        break;
    }
  } else {
    // Something could be taken: the action in progress refused it.
    feedback.assign("当前动作进行中");
  }
  feedback_time = 2.0;
}

void Run::flush_relic_unlocks() {
  if (profile == nullptr || profile->relic_unlock_events.empty()) return;
  announce_relic_unlocks();
}

void Run::announce_relic_unlocks() {
  const std::vector<std::string> unlocked = profile->take_relic_unlocks();
  if (unlocked.empty()) return;
  profile->save();
  std::string names;
  for (const std::string& id : unlocked) {
    if (!names.empty()) names += "、";
    names += Relics::name_of(id);
  }
  announce("遗物已获得 · " + names + " · 整备可携带", 4.0);
  if (sound != nullptr) sound->play(CueName::unlock);
}
