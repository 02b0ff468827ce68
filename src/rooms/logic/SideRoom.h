#pragma once
// One side-room mini-game behind a run's portal: its phase machine (intro, countdown, play, result), its clocks,
// the traveler's walk and dash on the 720 x 440 board, grading and the core reward, handed to the run as a
// `RoomResult`. It never calls its owner: it reads one `RunCommand` per fixed step and leaves cue names in
// `sound_events` and its outcome in fields. The run creates it at the switch point of the area transition,
// steps it while the side area is shown and drops it when the traveler returns.
//
// This is the common machinery; the rules of each kind (the parkour course, catching, pinball) arrive with the
// side-room screens. Until then a room plays out its time and grades the score it has.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "audio/logic/Cues.h"
#include "rooms/logic/RoomResult.h"
#include "base/Rng.h"
#include "base/Vec2.h"

struct RoomAim;
struct RunCommand;

// Where a room stands: waiting for interact, counting down, playing, showing its result.
enum class RoomPhase { intro, ready, play, result };

class SideRoom {
 public:
  static constexpr std::array<std::string_view, 3> IDS = {"parkour", "catch", "pinball"};
  static constexpr std::array<std::string_view, 3> NAMES = {"限时跑酷房", "影力接宝房", "吞吐弹珠房"};
  static constexpr std::array<std::string_view, 3> SHORT_NAMES = {"跑酷", "接宝", "弹珠"};
  static constexpr std::array<double, 3> DURATIONS = {90.0, 60.0, 75.0};
  static constexpr std::array<std::string_view, 3> REWARDS = {"boots", "pendant", "armor"};
  static constexpr std::array<std::string_view, 4> MEDALS = {"", "铜牌", "银牌", "金牌"};
  static constexpr std::array<int, 4> MEDAL_CORES = {0, 12, 20, 30};
  static constexpr double READY_SECONDS = 3.0;
  static constexpr double RESULT_SECONDS = 5.0;

  // The text of a phase ("intro", "ready", "play", "result").
  static std::string_view phase_text(RoomPhase phase);
  // Index of a kind in IDS, or -1.
  static int kind_index(std::string_view kind);
  // Display name of a kind ("限时跑酷房" for an unknown one).
  static std::string_view name_of(std::string_view kind);
  // The relic a kind's records unlock.
  static std::string_view reward_of(std::string_view kind);
  // Medal thresholds (bronze, silver, gold) of a scored kind; parkour has none and answers zeros.
  static std::array<int, 3> thresholds(std::string_view kind);

  // A room of a kind (unknown kinds become parkour); the seed's first draw picks the variant 0 or 1.
  explicit SideRoom(std::string_view kind = "parkour", uint64_t seed = 1, std::string uid = "");

  // From "intro" to the 3 s countdown; raises "room_start".
  void begin();
  // One fixed step driven by the run's command.
  void update(double delta, const RunCommand& command);
  // True in "play" for a scored kind whose score has reached bronze.
  bool can_finish_early() const;
  // Grades, pays and enters "result"; nothing once there.
  void finish(bool completed = false);
  // The outcome of the current fields.
  RoomResult result() const;

  std::string id;
  std::string uid;
  int variant = 0;
  Rng random;
  RoomPhase phase = RoomPhase::intro;

  double time_left = 0.0;
  double clock = 0.0;
  double ready_left = 0.0;
  double result_time = 0.0;
  int countdown_second = -1;

  int score = 0;
  int grade = 0;
  int reward = 0;
  std::string reward_relic;  // written by the run
  int misses = 0;
  bool ready_to_return = false;
  bool settled = false;  // written by the run

  Vec2 player{70.0, 360.0};
  Vec2 previous{70.0, 360.0};
  Vec2 facing{0.0, -1.0};
  bool moving = false;
  double dodge_left = 0.0;
  double dodge_cd = 0.0;
  Vec2 dodge_dir{0.0, -1.0};
  double absorb_cd = 0.0;
  double absorb_flash = 0.0;
  double freeze = 0.0;
  // Pinball aim: follows the command's room aim while the ball is held in play.
  bool aiming = false;
  Vec2 aim_direction{0.0, -1.0};
  bool ball_held = false;

  std::vector<CueName> sound_events;

 private:
  double duration() const;
  // The pinball aim as the pointer holds it: a press while the ball is held in play starts from the traveler's
  // facing; the pointer's direction turns it; lifting the pointer ends it.
  void follow_aim(const RoomAim& input);
};
