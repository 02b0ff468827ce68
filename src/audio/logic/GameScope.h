#pragma once
// How the "game" sound scope follows the run's state, checked by the audio service once a frame when the state
// has changed: its voices pause while the run is paused, choosing an upgrade or looking at a side-room offer
// (and resume when it leaves those states), and stop for good at a milestone, at a run's end and at the title.

#include "run/Run.h"

struct GameScope {
  static constexpr bool paused_in(RunState s) {
    return s == RunState::pause || s == RunState::upgrade || s == RunState::side_offer;
  }
  static constexpr bool stopped_at(RunState s) {
    return s == RunState::milestone || s == RunState::win || s == RunState::lose || s == RunState::title;
  }
};
