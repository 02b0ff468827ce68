/*
 * Carries one side room of three kinds through four phases, intro, ready, play and result, with
 * `update` called once per step. The constructor picks the variant from the seed and lays out the
 * board; `begin` starts the countdown, after which `play_step` moves the shared clock, timers and
 * traveler before the kind's own update runs on the new position. `finish` ends play once, turning
 * score, tokens and time left into grade and cores, and `result` then copies them out for the run.
 * Sounds are queued in `sound_events` along the way.
 */
#include "rooms/logic/SideRoom.h"

#include <algorithm>
#include <cmath>

#include "base/Format.h"
#include "base/Numbers.h"
#include "base/TextTable.h"
#include "run/RunCommand.h"

namespace {

// These must match the order of `IDS`, since `kind` returns an index into that table and the same
// number picks the entry of `DURATIONS`, `THRESHOLDS` and the other per-kind tables.
constexpr int kParkour = 0;
constexpr int kCatch = 1;
constexpr int kPinball = 2;

// The dash: 58 board units over 0.16 s, then 1.5 s before the next.
constexpr double kDashSeconds = 0.16;
// 362.5 * 0.16 = 58, so a change to the speed or the duration changes the dash's reach.
constexpr double kDashSpeed = 362.5;
constexpr double kDashCooldown = 1.5;
constexpr double kWalkSpeed = 110.0;
// The traveler's centre keeps this far inside the board.
constexpr double kPlayerMargin = 12.0;
// Below this the clock has run out (the step's sum of sixtieths never lands on 0 exactly).
constexpr double kTimeEpsilon = 0.000001;

constexpr Vec2 kCatchStart{360.0, 340.0};
constexpr Vec2 kPinballStart{360.0, 375.0};

}  // namespace

std::string_view RoomFeedback::kind_text(RoomFeedbackKind kind) {
  static constexpr TextTable<RoomFeedbackKind, 9> KIND_TEXTS = {{
      {RoomFeedbackKind::fall, "fall"},
      {RoomFeedbackKind::checkpoint, "checkpoint"},
      {RoomFeedbackKind::token, "token"},
      {RoomFeedbackKind::score, "score"},
      {RoomFeedbackKind::gold, "gold"},
      {RoomFeedbackKind::penalty, "penalty"},
      {RoomFeedbackKind::bounce, "bounce"},
      {RoomFeedbackKind::held, "held"},
      {RoomFeedbackKind::launch, "launch"},
  }};
  return text_of(KIND_TEXTS, kind);
}

// ---------------------------------------------------------------------------------------------------------------
// Tables

std::string_view SideRoom::phase_text(RoomPhase phase) {
  static constexpr TextTable<RoomPhase, 4> PHASE_TEXTS = {{
      {RoomPhase::intro, "intro"},
      {RoomPhase::ready, "ready"},
      {RoomPhase::play, "play"},
      {RoomPhase::result, "result"},
  }};
  return text_of(PHASE_TEXTS, phase);
}

// Answers -1 for an unknown id. The table lookups raise that to 0, so an unknown kind reads as
// parkour instead of indexing out of range.
int SideRoom::kind_index(std::string_view kind) {
  for (size_t i = 0; i < IDS.size(); ++i) {
    if (IDS[i] == kind) return static_cast<int>(i);
  }
  return -1;
}

std::string_view SideRoom::name_of(std::string_view kind) {
  return NAMES[static_cast<size_t>(std::max(0, kind_index(kind)))];
}

std::string_view SideRoom::reward_of(std::string_view kind) {
  return REWARDS[static_cast<size_t>(std::max(0, kind_index(kind)))];
}

std::array<int, 3> SideRoom::thresholds(std::string_view kind) {
  return THRESHOLDS[static_cast<size_t>(std::max(0, kind_index(kind)))];
}

// Parkour's goal is a time limit, while the other kinds name their first score threshold.
std::string SideRoom::copper_goal(std::string_view kind) {
  const int k = std::max(0, kind_index(kind));
  if (k == kParkour) return format("%d秒内抵达终点", static_cast<int>(DURATIONS[kParkour]));
  return format("达到 %d 分", THRESHOLDS[static_cast<size_t>(k)][0]);
}

// The variant is 0 or 1 and shifts each gap sideways: the first starts at x 280 or 345, the second
// at 410 or 380, the third at 340 or 390.
std::array<Rect, 3> SideRoom::parkour_gaps(int v) {
  return {{{280.0 + 65.0 * v, 325.0, 28.0, 70.0},
           {410.0 - 30.0 * v, 185.0, 28.0, 70.0},
           {340.0 + 50.0 * v, 45.0, 28.0, 70.0}}};
}

// ---------------------------------------------------------------------------------------------------------------
// Construction

SideRoom::SideRoom(std::string_view kind_in, uint64_t seed, std::string uid_in)
    : id(kind_index(kind_in) < 0 ? "parkour" : std::string(kind_in)), uid(std::move(uid_in)), random(seed) {
  // Drawn before the layout, which reads it, and as the first draw from `random`, so a seed always
  // gives the same variant. Another draw placed ahead of it would change the room a seed produces.
  variant = static_cast<int>(random.randi_range(0, 1));
  time_left = duration();
  switch (kind()) {
    case kParkour:
      lay_out_parkour();
      break;
    case kCatch:
      player = kCatchStart;
      break;
    case kPinball:
      lay_out_pinball();
      break;
  }
  previous = player;
}

int SideRoom::kind() const {
  return std::max(0, kind_index(id));
}

double SideRoom::duration() const {
  return DURATIONS[static_cast<size_t>(kind())];
}

void SideRoom::lay_out_parkour() {
  platforms.assign(PLATFORMS.begin(), PLATFORMS.end());
  const auto gap_rects = parkour_gaps(variant);
  gaps.assign(gap_rects.begin(), gap_rects.end());
  for (const Rect& r : CRUMBLE_RECTS) crumble_tiles.push_back({r, -1.0});
  waypoints.assign(WAYPOINTS.begin(), WAYPOINTS.end());
  for (const Vec2& p : TOKENS) tokens.push_back({p, false});
  blades.assign(BLADE_X.size(), Vec2{});
  player = WAYPOINTS[0];
  checkpoint = WAYPOINTS[0];
}

void SideRoom::lay_out_pinball() {
  player = kPinballStart;
  // Variant 1 lowers the left bumper from y 185 to 210 and raises the right one from 220 to 185.
  bumpers = {{140.0, 185.0 + 25.0 * variant, 115.0, 14.0}, {465.0, 220.0 - 35.0 * variant, 115.0, 14.0}};
  load_targets();
}

// ---------------------------------------------------------------------------------------------------------------
// Phases

void SideRoom::begin() {
  if (phase != RoomPhase::intro) return;
  phase = RoomPhase::ready;
  ready_left = READY_SECONDS;
  sound_events.push_back(CueName::room_start);
}

// Parkour is left out because its medals need the course completed; stopping early would always
// give grade 0.
bool SideRoom::can_finish_early() const {
  if (phase != RoomPhase::play || kind() == kParkour) return false;
  return score >= thresholds(id)[0];
}

std::string SideRoom::medal_goal() const {
  const auto t = thresholds(id);
  for (size_t i = 0; i < t.size(); ++i) {
    // The first threshold not yet reached is the next medal, which relies on thresholds rising.
    // `MEDALS` is read one further on because its entry 0 stands for no medal.
    if (score < t[i]) return format("%s还差 %d 分", std::string(MEDALS[i + 1]).c_str(), t[i] - score);
  }
  return "已达到金牌";
}

// A press and release within one step still counts: aiming starts, takes the direction given, and
// ends in the same call, leaving `aim_chosen` set. Without a direction the aim stays at `facing`.
void SideRoom::follow_aim(const RoomAim& input) {
  if ((input.aiming || input.pressed) && !aiming) {
    if (phase != RoomPhase::play || !ball_held) return;
    aiming = true;
    aim_chosen = true;
    aim_direction = facing;
  }
  if (!aiming) return;
  if (input.direction) aim_direction = *input.direction;
  if (!input.aiming) aiming = false;
}

void SideRoom::update(double delta, const RunCommand& command) {
  follow_aim(command.room_aim);
  switch (phase) {
    case RoomPhase::intro:
      if (command.interact) begin();
      return;
    case RoomPhase::ready:
      // The step that ends the countdown plays nothing.
      ready_left -= delta;
      if (ready_left <= 0.0) phase = RoomPhase::play;
      return;
    case RoomPhase::result:
      result_time += delta;
      if (result_time >= RESULT_SECONDS || command.interact) ready_to_return = true;
      return;
    case RoomPhase::play:
      play_step(delta, command);
      return;
  }
}

void SideRoom::play_step(double delta, const RunCommand& command) {
  for (RoomFeedback& f : feedback) f.left -= delta;
  std::erase_if(feedback, [](const RoomFeedback& f) { return f.left <= 0.0; });

  clock += delta;
  time_left = count_down(time_left, delta);
  const int whole_second = static_cast<int>(std::ceil(time_left));
  // Each of the last five seconds sounds once: at 4.2 s left the ceiling is 5, and it stays silent
  // until 4.0 s is reached. A second jumped over by a larger loss of time gets no cue.
  if (whole_second >= 1 && whole_second <= 5 && whole_second != countdown_second) {
    countdown_second = whole_second;
    sound_events.push_back(CueName::room_countdown);
  }
  dodge_cd = count_down(dodge_cd, delta);
  absorb_cd = count_down(absorb_cd, delta);
  absorb_flash = count_down(absorb_flash, delta);
  freeze = count_down(freeze, delta);

  previous = player;
  // Input of length 0.1 or less leaves `facing` alone, so a dash from rest goes the way the
  // traveler last moved.
  if (command.move.length_squared() > 0.01) facing = command.move.normalized();
  // The cooldown starts with the dash, not after it. A freeze prevents a new dash but does not
  // stop one already under way.
  if (command.dodge && dodge_cd <= 0.0 && freeze <= 0.0) {
    dodge_dir = facing;
    dodge_left = kDashSeconds;
    dodge_cd = kDashCooldown;
    sound_events.push_back(CueName::dash);
  }
  if (dodge_left > 0.0) {
    // The last step covers only the time the dash has left, so its length does not depend on the
    // step size. At 60 steps a second the tenth step moves for 0.01 s.
    player += dodge_dir * (kDashSpeed * std::min(delta, dodge_left));
    dodge_left = count_down(dodge_left, delta);
  } else if (freeze <= 0.0) {
    player += command.move.limit_length(1.0) * (kWalkSpeed * delta);
  }
  player.x = std::clamp(player.x, kPlayerMargin, SIZE.x - kPlayerMargin);
  player.y = std::clamp(player.y, kPlayerMargin, SIZE.y - kPlayerMargin);
  moving = previous.distance_squared_to(player) > 0.001;

  switch (kind()) {
    case kParkour:
      update_parkour();
      break;
    case kCatch:
      update_catch(command);
      break;
    case kPinball:
      update_pinball(delta, command);
      break;
  }

  if (phase == RoomPhase::play && command.interact && can_finish_early()) finish(false);
  // Checked after the kind's update, so a room finished on the very last step keeps that outcome.
  if (phase == RoomPhase::play && time_left <= kTimeEpsilon) {
    time_left = 0.0;
    finish(false);
  }
}

// ---------------------------------------------------------------------------------------------------------------
// Outcome

int SideRoom::tokens_taken() const {
  return static_cast<int>(std::count_if(tokens.begin(), tokens.end(), [](const RoomToken& t) { return t.taken; }));
}

void SideRoom::finish(bool completed) {
  if (phase == RoomPhase::result) return;
  if (kind() == kParkour) {
    const int t = tokens_taken();
    grade = 0;
    if (completed) grade = 1;
    if (completed && time_left >= 20.0 && t >= 3) grade = 2;
    if (completed && time_left >= 35.0 && t == static_cast<int>(TOKENS.size())) grade = 3;
    // Completing with 3 tokens and 20 s left scores 100 + 30 + 6 = 136. Failing at checkpoint 2
    // with 1 token scores 65, which still pays 8 cores below.
    score = completed ? 100 + 10 * t + static_cast<int>(std::floor(time_left / 3.0)) : 30 * checkpoint_index + 5 * t;
  } else {
    const auto t = thresholds(id);
    grade = static_cast<int>(std::count_if(t.begin(), t.end(), [&](int v) { return score >= v; }));
  }
  reward = MEDAL_CORES[static_cast<size_t>(grade)];
  // A room without a medal still pays a little for a fair try.
  if (grade == 0) reward = score >= 60 ? 8 : (score >= 20 ? 4 : 0);
  phase = RoomPhase::result;
  result_time = 0.0;
  aiming = false;
  sound_events.push_back(grade > 0 ? CueName::room_medal : CueName::ui_reject);
}

RoomResult SideRoom::result() const {
  RoomResult r;
  r.uid = uid;
  r.room = id;
  r.variant = variant;
  r.grade = grade;
  r.score = score;
  r.reward = reward;
  r.misses = misses;
  // Time penalties count as time spent.
  r.seconds = duration() - time_left;
  return r;
}

void SideRoom::show_feedback(RoomFeedbackKind kind_in, Vec2 pos, int amount) {
  // A full list drops its oldest mark, which is at the front because new ones go to the back.
  if (feedback.size() >= FEEDBACK_LIMIT) feedback.erase(feedback.begin());
  feedback.push_back({kind_in, pos, amount, RoomFeedback::LIFE});
}
