#pragma once
// One side-room mini-game behind a run's portal, played by the traveler alone on a 720 x 440 board (x right,
// y down) while the main battle stands still. It owns the kind's layout, the phase machine (intro, countdown,
// play, result), the traveler's walk and dash, the kind's rules (the parkour course, catching, pinball), the
// timer, the score, the medal grade and the core reward, and hands its outcome to the run as a `RoomResult`.
//
// It never calls its owner, the profile or the audio service: it reads one `RunCommand` per fixed step, leaves
// cue names in `sound_events` and its outcome in fields. The run creates it at the switch point of the area
// transition, calls `begin` when the transition ends, steps it while the side area is shown, settles it once in
// its result phase and drops it when the traveler returns. The board painter, the side-room overlay and the
// offer page read its fields; the offer page's poster builds one that never plays.
//
// The common step and grading live in SideRoom.cpp; each kind's rules in SideRoomParkour.cpp,
// SideRoomCatch.cpp and SideRoomPinball.cpp.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "audio/logic/Cues.h"
#include "base/Rect.h"
#include "base/Rng.h"
#include "base/Vec2.h"
#include "rooms/logic/RoomFeedback.h"
#include "rooms/logic/RoomPieces.h"
#include "rooms/logic/RoomResult.h"

struct RoomAim;
struct RunCommand;

// Where a room stands: waiting for interact, counting down, playing, showing its result.
enum class RoomPhase { intro, ready, play, result };

class SideRoom {
 public:
  // The kinds in the rooms' own order, which indexes every per-kind table below. The profile's room draw walks
  // its own order (`ROOM_ORDER` of `Profile`); nothing draws from this one.
  static constexpr std::array<std::string_view, 3> IDS = {"parkour", "catch", "pinball"};
  static constexpr std::array<std::string_view, 3> NAMES = {"限时跑酷房", "影力接宝房", "吞吐弹珠房"};
  static constexpr std::array<std::string_view, 3> SHORT_NAMES = {"跑酷", "接宝", "弹珠"};
  static constexpr std::array<double, 3> DURATIONS = {90.0, 60.0, 75.0};
  // Bronze, silver and gold scores; parkour is graded by its course instead and has none.
  static constexpr std::array<std::array<int, 3>, 3> THRESHOLDS = {{{0, 0, 0}, {150, 300, 450}, {100, 200, 350}}};
  static constexpr std::array<std::string_view, 3> REWARDS = {"boots", "pendant", "armor"};
  // Three notes per kind joined by " · "; the overlay and the offer page split them there.
  static constexpr std::array<std::string_view, 3> RULES = {
      "沿石桥到达终点 · 用闪避跨过断口 · 掉落退回检查点并扣4秒",
      "移动接宝，也可用吸取 · 普通宝物加10分，稀有加25分 · 灰色碎石扣15分",
      "靠近影球，用吸球键拾起 · 按住吐球键拖动瞄准 · 借墙沿和挡板反弹击碎目标",
  };
  static constexpr std::array<std::string_view, 4> MEDALS = {"", "铜牌", "银牌", "金牌"};
  static constexpr std::array<int, 4> MEDAL_CORES = {0, 12, 20, 30};
  static constexpr double READY_SECONDS = 3.0;
  static constexpr double RESULT_SECONDS = 5.0;
  static constexpr Vec2 SIZE{720.0, 440.0};
  static constexpr Rect FIRE_ZONE{590.0, 265.0, 95.0, 25.0};
  static constexpr double BALL_PADDING = 16.0;
  static constexpr double BUMPER_PADDING = 7.0;
  static constexpr size_t FEEDBACK_LIMIT = 12;

  // The parkour course (board units; the gaps move with the variant, see `parkour_gaps`).
  static constexpr std::array<Vec2, 6> WAYPOINTS = {
      {{70.0, 360.0}, {650.0, 360.0}, {650.0, 220.0}, {70.0, 220.0}, {70.0, 80.0}, {650.0, 80.0}}};
  static constexpr std::array<Rect, 5> PLATFORMS = {{{35.0, 325.0, 650.0, 70.0},
                                                     {615.0, 185.0, 70.0, 210.0},
                                                     {35.0, 185.0, 650.0, 70.0},
                                                     {35.0, 45.0, 70.0, 210.0},
                                                     {35.0, 45.0, 650.0, 70.0}}};
  static constexpr std::array<Rect, 3> CRUMBLE_RECTS = {
      {{145.0, 325.0, 38.0, 70.0}, {545.0, 185.0, 38.0, 70.0}, {245.0, 45.0, 38.0, 70.0}}};
  static constexpr std::array<Vec2, 6> TOKENS = {
      {{210.0, 338.0}, {530.0, 383.0}, {500.0, 198.0}, {200.0, 242.0}, {210.0, 58.0}, {530.0, 102.0}}};
  static constexpr std::array<double, 3> BLADE_X = {430.0, 300.0, 480.0};

  // The text of a phase ("intro", "ready", "play", "result").
  static std::string_view phase_text(RoomPhase phase);
  // Index of a kind in IDS, or -1.
  static int kind_index(std::string_view kind);
  // Display name of a kind ("限时跑酷房" for an unknown one).
  static std::string_view name_of(std::string_view kind);
  // The relic a kind's records unlock.
  static std::string_view reward_of(std::string_view kind);
  // Medal thresholds (bronze, silver, gold) of a scored kind; parkour answers zeros.
  static std::array<int, 3> thresholds(std::string_view kind);
  // The bronze goal of a kind, for screens that have no room: "90秒内抵达终点" or "达到 150 分".
  static std::string copper_goal(std::string_view kind);
  // The three gaps of the parkour course for a variant.
  static std::array<Rect, 3> parkour_gaps(int variant);

  // A room of a kind (unknown kinds become parkour); the seed's first draw picks the variant 0 or 1.
  explicit SideRoom(std::string_view kind = "parkour", uint64_t seed = 1, std::string uid = "");

  // From "intro" to the 3 s countdown; raises "room_start".
  void begin();
  // One fixed step driven by the run's command.
  void update(double delta, const RunCommand& command);
  // True in "play" for a scored kind whose score has reached bronze.
  bool can_finish_early() const;
  // What the next medal still needs ("银牌还差 40 分"), or "已达到金牌"; scored kinds only.
  std::string medal_goal() const;
  // Grades, pays and enters "result"; nothing once there.
  void finish(bool completed = false);
  // The outcome of the current fields.
  RoomResult result() const;
  // Appends a board mark, dropping the oldest when twelve are held.
  void show_feedback(RoomFeedbackKind kind, Vec2 pos, int amount = 0);
  // The fire cycle of the parkour course: (clock + 0.7 x variant) wrapped into [0, 3.2); it burns below 1.1.
  double fire_phase() const;
  // The parkour tokens taken so far.
  int tokens_taken() const;

  // Pinball: lays out the next board of twelve targets.
  void load_targets();
  // Pinball: the traveler takes the ball.
  void grab_ball();
  // Pinball: the direction a shot takes: `aim_direction` once a pointer has aimed, before that the traveler's
  // facing (a keyboard player shoots where they walk).
  Vec2 shot_direction() const;
  // Pinball: where the held ball sits and a shot starts, 18 units from the traveler along the shot direction.
  Vec2 shot_origin() const;
  // Pinball: where the aim line from `shot_origin` first meets a wall or a bumper.
  Vec2 first_contact() const;
  // Pinball: a bumper as the ball meets it, grown by `BUMPER_PADDING`.
  Rect grown_bumper(size_t i) const { return bumpers[i].grown(BUMPER_PADDING); }

  // --- Identity ---------------------------------------------------------------------------------------------
  std::string id;
  std::string uid;
  int variant = 0;
  Rng random;
  RoomPhase phase = RoomPhase::intro;

  // --- Clocks (seconds) -------------------------------------------------------------------------------------
  double time_left = 0.0;
  double clock = 0.0;  // seconds of play
  double ready_left = 0.0;
  double result_time = 0.0;
  int countdown_second = -1;

  // --- Outcome ----------------------------------------------------------------------------------------------
  int score = 0;
  int grade = 0;
  int reward = 0;
  std::string reward_relic;  // written by the run
  int misses = 0;
  bool ready_to_return = false;
  bool settled = false;  // written by the run

  // --- Traveler (board units; the kind's start point is set by its layout) -----------------------------------
  Vec2 player;
  Vec2 previous;
  Vec2 facing{0.0, -1.0};
  bool moving = false;
  double dodge_left = 0.0;
  double dodge_cd = 0.0;
  Vec2 dodge_dir{0.0, -1.0};
  double absorb_cd = 0.0;
  double absorb_flash = 0.0;
  double freeze = 0.0;

  // --- Pinball aim: follows the command's room aim while the ball is held in play; `ui_player` (the traveler's
  // point in UI units) is where the board painter shows the traveler, for the router's pointer aiming. ----------
  bool aiming = false;
  Vec2 aim_direction{0.0, -1.0};
  Vec2 ui_player;
  // Whether a pointer has aimed since the room opened; until then shots follow the facing.
  bool aim_chosen = false;

  // --- Parkour ----------------------------------------------------------------------------------------------
  std::vector<Rect> platforms;
  std::vector<Rect> gaps;
  std::vector<CrumbleTile> crumble_tiles;
  std::vector<Vec2> waypoints;
  Vec2 checkpoint;  // where a fall returns to: the start (waypoint 0), then each checkpoint reached
  int checkpoint_index = 0;
  int waypoint_index = 1;
  std::vector<RoomToken> tokens;
  std::vector<Vec2> blades;

  // --- Catch ------------------------------------------------------------------------------------------------
  std::vector<CatchItem> objects;
  double spawn_next = 0.0;
  int spawn_count = 0;

  // --- Pinball ----------------------------------------------------------------------------------------------
  std::vector<PinballTarget> targets;
  std::vector<Rect> bumpers;
  Vec2 ball{360.0, 340.0};
  Vec2 ball_velocity;
  bool ball_held = false;
  double ball_age = 0.0;
  int ball_chain = 0;
  int board = 0;

  std::vector<RoomFeedback> feedback;
  std::vector<CueName> sound_events;

 private:
  int kind() const;
  double duration() const;
  // The pinball aim as the pointer holds it: a press while the ball is held in play starts from the traveler's
  // facing; the pointer's direction turns it; lifting the pointer ends it.
  void follow_aim(const RoomAim& input);
  void lay_out_parkour();
  void lay_out_pinball();
  void play_step(double delta, const RunCommand& command);
  void update_parkour();
  bool parkour_footing() const;
  void parkour_fall();
  void update_catch(const RunCommand& command);
  void spawn_catch_items();
  void update_pinball(double delta, const RunCommand& command);
  void move_ball(double delta);
  void bounce_off_bumper(const Rect& grown, Vec2 before);
};
