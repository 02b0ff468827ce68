#pragma once
// The timed extras of an action: the repeats of a claw or whip skill cast, and the follow-up arrows of a normal
// arrow shot. Built by the schedules of `Weapons`; a schedule holds at most two events, in place.

#include "base/InlineList.h"

// One repeat of a skill cast: when it strikes and which share of the skill damage it deals.
struct RepeatEvent {
  double at = 0.0;      // s after the cast began
  double factor = 0.0;  // share of the skill damage
  bool operator==(const RepeatEvent&) const = default;
};

// One follow-up arrow of a normal shot: when it leaves and which share of the shot's damage it deals.
struct FollowupEvent {
  double delay = 0.0;  // s after the normal arrow left
  double ratio = 0.0;  // share of the normal arrow's damage
  bool operator==(const FollowupEvent&) const = default;
};

using RepeatSchedule = InlineList<RepeatEvent, 4>;
using FollowupSchedule = InlineList<FollowupEvent, 4>;
