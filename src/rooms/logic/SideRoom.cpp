#include "rooms/logic/SideRoom.h"

#include <algorithm>
#include <cmath>

#include "base/Numbers.h"
#include "base/TextTable.h"
#include "run/RunCommand.h"

std::string_view SideRoom::phase_text(RoomPhase phase) {
  static constexpr TextTable<RoomPhase, 4> PHASE_TEXTS = {{
      {RoomPhase::intro, "intro"},
      {RoomPhase::ready, "ready"},
      {RoomPhase::play, "play"},
      {RoomPhase::result, "result"},
  }};
  return text_of(PHASE_TEXTS, phase);
}

int SideRoom::kind_index(std::string_view kind) {
  for (size_t i = 0; i < IDS.size(); ++i) {
    if (IDS[i] == kind) return static_cast<int>(i);
  }
  return -1;
}

std::string_view SideRoom::name_of(std::string_view kind) {
  const int i = kind_index(kind);
  return NAMES[static_cast<size_t>(i < 0 ? 0 : i)];
}

std::string_view SideRoom::reward_of(std::string_view kind) {
  const int i = kind_index(kind);
  return REWARDS[static_cast<size_t>(i < 0 ? 0 : i)];
}

std::array<int, 3> SideRoom::thresholds(std::string_view kind) {
  if (kind == "catch") return {150, 300, 450};
  if (kind == "pinball") return {100, 200, 350};
  return {0, 0, 0};
}

SideRoom::SideRoom(std::string_view kind, uint64_t seed, std::string uid_in)
    : id(kind_index(kind) < 0 ? "parkour" : std::string(kind)), uid(std::move(uid_in)), random(seed) {
  variant = static_cast<int>(random.randi_range(0, 1));
  time_left = duration();
  previous = player;
}

double SideRoom::duration() const { return DURATIONS[static_cast<size_t>(std::max(0, kind_index(id)))]; }

void SideRoom::begin() {
  if (phase != RoomPhase::intro) return;
  phase = RoomPhase::ready;
  ready_left = READY_SECONDS;
  sound_events.push_back(CueName::room_start);
}

bool SideRoom::can_finish_early() const {
  if (phase != RoomPhase::play || id == "parkour") return false;
  return score >= thresholds(id)[0];
}

void SideRoom::follow_aim(const RoomAim& input) {
  if ((input.aiming || input.pressed) && !aiming) {
    if (phase != RoomPhase::play || !ball_held) return;
    aiming = true;
    aim_direction = facing;
  }
  if (!aiming) return;
  if (input.direction) aim_direction = *input.direction;
  if (!input.aiming) aiming = false;
}

void SideRoom::update(double delta, const RunCommand& command) {
  follow_aim(command.room_aim);
  if (phase == RoomPhase::intro) {
    if (command.interact) begin();
    return;
  }
  if (phase == RoomPhase::ready) {
    ready_left -= delta;
    if (ready_left <= 0.0) phase = RoomPhase::play;
    return;
  }
  if (phase == RoomPhase::result) {
    result_time += delta;
    if (result_time >= RESULT_SECONDS || command.interact) ready_to_return = true;
    return;
  }

  clock += delta;
  time_left = count_down(time_left, delta);
  const int whole_second = static_cast<int>(std::ceil(time_left));
  if (whole_second >= 1 && whole_second <= 5 && whole_second != countdown_second) {
    countdown_second = whole_second;
    sound_events.push_back(CueName::room_countdown);
  }
  dodge_cd = count_down(dodge_cd, delta);
  absorb_cd = count_down(absorb_cd, delta);
  absorb_flash = count_down(absorb_flash, delta);
  freeze = count_down(freeze, delta);

  previous = player;
  if (command.move.length_squared() > 0.01) facing = command.move.normalized();
  if (command.dodge && dodge_cd <= 0.0 && freeze <= 0.0) {
    dodge_dir = facing;
    dodge_left = 0.16;
    dodge_cd = 1.5;
    sound_events.push_back(CueName::dash);
  }
  if (dodge_left > 0.0) {
    // 58 board units over the 0.16 s dash.
    player += dodge_dir * (362.5 * std::min(delta, dodge_left));
    dodge_left = count_down(dodge_left, delta);
  } else if (freeze <= 0.0) {
    player += command.move.limit_length(1.0) * (110.0 * delta);
  }
  player.x = std::clamp(player.x, 12.0, 708.0);
  player.y = std::clamp(player.y, 12.0, 428.0);
  moving = previous.distance_squared_to(player) > 0.001;

  if (phase == RoomPhase::play && command.interact && can_finish_early()) finish(false);
  if (phase == RoomPhase::play && time_left <= 0.000001) {
    time_left = 0.0;
    finish(false);
  }
}

void SideRoom::finish(bool completed) {
  if (phase == RoomPhase::result) return;
  if (id == "parkour") {
    grade = completed ? 1 : 0;
    score = completed ? 100 + static_cast<int>(std::floor(time_left / 3.0)) : 0;
  } else {
    const auto t = thresholds(id);
    grade = static_cast<int>(std::count_if(t.begin(), t.end(), [&](int v) { return score >= v; }));
  }
  reward = MEDAL_CORES[static_cast<size_t>(grade)];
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
  r.seconds = duration() - time_left;
  return r;
}
