#pragma once
// The storage the exclusive attacks reuse instead of making it anew, owned by the crowd: a pool of follow-up
// profiles (combo follow-ups and the second legs of two-leg dashes) and a scratch route. Readying an attack takes
// a follow-up from the pool and writes it in place, so that its lists keep their room; a slot is free again once
// nothing but the pool holds it. The pool is sized once, when the crowd is built, for as many units as the run's
// table lets lead into a follow-up at once (each unit holds at most one); should it ever run dry, a new profile
// is made, so a full pool costs an allocation, never a follow-up.

#include <cstddef>
#include <memory>
#include <vector>

#include "base/Vec2.h"
#include "enemies/AttackProfile.h"

struct EnemyAction;
class RunRules;

class ExclusiveStore {
 public:
  // The most points of a readied route: a reflected bolt's launch, bounce and end.
  static constexpr size_t ROUTE_POINTS = 3;

  ExclusiveStore() = default;  // an empty pool: every follow-up is made anew
  explicit ExclusiveStore(const RunRules& rules);

  // Whether readying this attack leads into a follow-up (a combo, a return roll, a corner dash).
  static bool leads_on(const EnemyAction& action);
  // A profile that nothing else holds, to write a follow-up into by assignment.
  std::shared_ptr<AttackProfile> take();
  // A route to lay a path out in when only its end is wanted.
  std::vector<Vec2>& scratch_route() { return route_; }
  size_t size() const { return slots_.size(); }

 private:
  std::vector<std::shared_ptr<AttackProfile>> slots_;
  size_t next_ = 0;  // where the search for a free slot starts
  std::vector<Vec2> route_;
};
