#pragma once
// Attack groups for actions that come often, reused once nothing holds them any more: a skill's cast and each of
// its volleys take one here instead of allocating a new group and letting its member list grow again. Its owner
// (the charged skill, the projectiles) takes a group at each cast or volley; an arrow or hit still holding an old
// group keeps it, and the pool hands out another.

#include <memory>
#include <vector>

#include "combat/Group.h"

class GroupPool {
 public:
  static constexpr size_t ROOM = 16;  // groups kept for reuse; beyond that a busy pool makes plain ones

  GroupPool() { groups_.reserve(ROOM); }

  // A group made new for an action, with room for its members.
  std::shared_ptr<Group> take(GroupKind kind, int serial, int limit = -1) {
    for (const auto& group : groups_) {
      if (group.use_count() == 1) {
        group->reset(kind, serial, limit);
        return group;
      }
    }
    auto group = std::make_shared<Group>(kind, serial, limit);
    group->members.reserve(limit > 0 ? static_cast<size_t>(limit) : kMembers);
    if (groups_.size() < ROOM) groups_.push_back(group);
    return group;
  }

 private:
  static constexpr size_t kMembers = 32;  // room for the members of an uncapped group
  std::vector<std::shared_ptr<Group>> groups_;
};
