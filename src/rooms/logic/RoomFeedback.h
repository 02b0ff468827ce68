#pragma once
// One short-lived mark a side room leaves on its board for the painter: a ring and a caption at a board point
// (a fall, a lit checkpoint, a token, points, a penalty, a bounce, a grab, a shot). The room appends them with
// `show_feedback`, ages them each play step and drops them after 0.65 s.

#include <string_view>

#include "base/Vec2.h"

enum class RoomFeedbackKind { fall, checkpoint, token, score, gold, penalty, bounce, held, launch };

struct RoomFeedback {
  static constexpr double LIFE = 0.65;

  RoomFeedbackKind kind = RoomFeedbackKind::score;
  Vec2 pos;        // board units
  int amount = 0;  // points, or the seconds of a fall's penalty
  double left = LIFE;

  // The text of a kind ("fall", "checkpoint", ...).
  static std::string_view kind_text(RoomFeedbackKind kind);
};
