// The pools behind the skill's groups and a wheel field's cuts: a group something still holds is never handed
// out again, a released one comes back new; a field's cuts answer per group, and list sampled groups without cuts.

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "combat/GroupPool.h"
#include "combat/HitGroups.h"

namespace {

TEST(GroupPool, HandsOutOnlyGroupsNothingHolds) {
  GroupPool pool;
  std::shared_ptr<Group> held = pool.take(GroupKind::volley, 1, 12);
  ASSERT_TRUE(held->admit(7));
  held->once(GroupFlag::camera);
  std::shared_ptr<Group> other = pool.take(GroupKind::skill, 2);
  EXPECT_NE(other, held) << "a held group is busy";
  Group* const first = held.get();
  held.reset();
  other.reset();
  const std::shared_ptr<Group> again = pool.take(GroupKind::volley, 3, 12);
  EXPECT_EQ(again.get(), first) << "a released group is reused";
  EXPECT_EQ(again->serial, 3);
  EXPECT_TRUE(again->members.empty());
  EXPECT_TRUE(again->once(GroupFlag::camera)) << "its once-only flags are new";
  EXPECT_GE(again->members.capacity(), 12U);

  // Past its room the pool still answers, with groups of its own making.
  std::vector<std::shared_ptr<Group>> busy;
  for (size_t i = 0; i < GroupPool::ROOM + 4; ++i) busy.push_back(pool.take(GroupKind::skill, static_cast<int>(i)));
  for (size_t i = 0; i < busy.size(); ++i) {
    for (size_t j = i + 1; j < busy.size(); ++j) ASSERT_NE(busy[i], busy[j]);
  }
}

TEST(HitGroups, CountsPerGroupAndListsSampledGroupsInOrder) {
  HitGroups cuts;
  cuts.reserve(HitGroups::ROOM);
  cuts.touch(1000);
  cuts.add(1000, 5);
  cuts.touch(0);
  cuts.add(0, 9);
  cuts.add(0, 4);
  cuts.touch(2);  // sampled, nobody cut
  cuts.touch(0);
  EXPECT_EQ(cuts.count(0), 2);
  EXPECT_EQ(cuts.count(2), 0);
  EXPECT_TRUE(cuts.contains(0, 4));
  EXPECT_FALSE(cuts.contains(1000, 4));
  std::vector<std::pair<int, std::vector<int>>> listed;
  cuts.for_each_group([&](int group, const std::vector<int>& ids) { listed.emplace_back(group, ids); });
  const std::vector<std::pair<int, std::vector<int>>> expected = {{0, {9, 4}}, {2, {}}, {1000, {5}}};
  EXPECT_EQ(listed, expected);
}

}  // namespace
