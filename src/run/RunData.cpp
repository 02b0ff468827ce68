#include "run/RunData.h"

#include "enemies/EnemyUnit.h"
#include "rooms/logic/SideRoom.h"

// Out of line, where the side room is a complete type.
RunData::RunData() = default;
RunData::~RunData() = default;
RunData::RunData(RunData&&) = default;
RunData& RunData::operator=(RunData&&) = default;

const RunData& RunData::initial() {
  static const RunData fresh;
  return fresh;
}
