// The catch room of `SideRoom`: treasures fall from the top of the board for 54 s and the traveler gathers them
// by walking under them or by an absorb that reaches five times as far; grey debris costs points and a stumble.

#include <algorithm>

#include "rooms/logic/SideRoom.h"
#include "run/RunCommand.h"

namespace {

constexpr double kSpawnEvery = 0.9;  // seconds
constexpr double kLastSpawn = 54.0;  // seconds of play; the 61st item is born then
constexpr double kSpawnY = 16.0;
constexpr double kGoneBelow = 456.0;  // past the board's bottom edge by 16
constexpr double kCatchRadius = 20.0;
constexpr double kAbsorbRadius = 96.0;
constexpr double kAbsorbCooldown = 1.5;
constexpr double kAbsorbFlash = 0.25;
constexpr double kStumble = 0.25;  // seconds frozen by debris

constexpr int kTreasurePoints = 10;
constexpr int kRarePoints = 25;
constexpr int kDebrisPoints = 15;

}  // namespace

void SideRoom::spawn_catch_items() {
  // Birth times are counted, not summed: 60 additions of 0.9 fall short of 54.0, the count times 0.9 does not.
  while (spawn_next <= std::min(clock, kLastSpawn) + 0.000001) {
    CatchItem item;
    item.born = spawn_next;
    spawn_count += 1;
    spawn_next = spawn_count * kSpawnEvery;
    const double x = random.randf_range(35.0, 685.0);
    item.speed = random.randf_range(62.0, 90.0);
    item.pos = {x, kSpawnY};
    item.kind =
        spawn_count % 5 == 0 ? CatchKind::debris : (spawn_count % 7 == 0 ? CatchKind::rare : CatchKind::treasure);
    objects.push_back(item);
  }
}

void SideRoom::update_catch(const RunCommand& command) {
  spawn_catch_items();

  double radius = kCatchRadius;
  if (command.devour && absorb_cd <= 0.0 && freeze <= 0.0) {
    absorb_cd = kAbsorbCooldown;
    absorb_flash = kAbsorbFlash;
    sound_events.push_back(CueName::grasp);
    radius = kAbsorbRadius;
  }

  for (CatchItem& item : objects) {
    item.pos.y = kSpawnY + item.speed * (clock - item.born);
    // Past the bottom an item is out of sight, and out of reach even of an absorb.
    if (item.pos.y > kGoneBelow) {
      item.gone = true;
      continue;
    }
    if (item.pos.distance_squared_to(player) >= radius * radius) continue;
    item.gone = true;
    switch (item.kind) {
      case CatchKind::debris: {
        const int before = score;
        score = std::max(0, score - kDebrisPoints);
        misses += 1;
        freeze = std::max(freeze, kStumble);
        sound_events.push_back(CueName::room_miss);
        show_feedback(RoomFeedbackKind::penalty, item.pos, score - before);
        break;
      }
      case CatchKind::rare:
        score += kRarePoints;
        sound_events.push_back(CueName::room_bonus);
        show_feedback(RoomFeedbackKind::gold, item.pos, kRarePoints);
        break;
      case CatchKind::treasure:
        score += kTreasurePoints;
        sound_events.push_back(CueName::room_collect);
        show_feedback(RoomFeedbackKind::score, item.pos, kTreasurePoints);
        break;
    }
  }
  std::erase_if(objects, [](const CatchItem& item) { return item.gone; });
}
