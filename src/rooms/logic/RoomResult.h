#pragma once
// The outcome of one side room, handed to the run when the room reaches its result; the run keeps it as a
// receipt under `uid` (so its cores are paid once) and saves it with the run in progress.

#include <string>

struct RoomResult {
  std::string uid;
  std::string room;  // "parkour", "catch" or "pinball"
  int variant = 0;
  int grade = 0;  // 0 none, 1 bronze, 2 silver, 3 gold
  int score = 0;
  int reward = 0;  // cores
  int misses = 0;
  double seconds = 0.0;

  bool operator==(const RoomResult&) const = default;
};
