/*
 * Keeps an action's shared state in a plain member list, searched from the front, and a bit mask
 * with one bit per flag. `admit` and `once` both record what they grant, so asking is already
 * spending; `reset` empties both and the shared data.
 */
#include "combat/Group.h"

#include <algorithm>

#include "base/TextTable.h"

namespace {

constexpr TextTable<GroupKind, 3> KIND_TEXTS = {{
    {GroupKind::normal, "normal"},
    {GroupKind::skill, "skill"},
    {GroupKind::volley, "volley"},
}};

constexpr TextTable<GroupFlag, 5> FLAG_TEXTS = {{
    {GroupFlag::camera, "camera"},
    {GroupFlag::impact_sound, "impact_sound"},
    {GroupFlag::routes, "routes"},
    {GroupFlag::forest, "forest"},
    {GroupFlag::wheel_trail, "wheel_trail"},
}};

}  // namespace

std::string_view group_kind_text(GroupKind kind) {
  return text_of(KIND_TEXTS, kind);
}

std::string_view group_flag_text(GroupFlag flag) {
  return text_of(FLAG_TEXTS, flag);
}

void Group::reset(GroupKind kind_in, int serial_in, int limit_in) {
  kind = kind_in;
  serial = serial_in;
  limit = limit_in;
  members.clear();
  flags = 0;
  data = GroupData{};
}

bool Group::admit(int enemy_id) {
  // Membership is tested before the cap, so a full group still passes its own: with limit 2 and
  // members 7 and 9, enemy 7 passes and enemy 4 is refused.
  if (std::find(members.begin(), members.end(), enemy_id) != members.end()) return true;
  if (limit >= 0 && static_cast<int>(members.size()) >= limit) return false;
  members.push_back(enemy_id);
  return true;
}

bool Group::once(GroupFlag flag) {
  const uint32_t bit = 1U << static_cast<uint32_t>(flag);
  if ((flags & bit) != 0) return false;
  flags |= bit;
  return true;
}
