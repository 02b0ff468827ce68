#pragma once
// What "back" does on the interface (Escape in play, K or Escape on a page, a phone's back button, the header's
// back arrow): the first rule that applies to the moment, in a fixed order. The interface root gathers the moment
// and carries out the answer; the rule itself is pure so its order can be checked case by case.

#include "hud/logic/Pages.h"

enum class BackAction {
  close_overlay,        // an overlay is open: close it
  skip_guide,           // the growth guide is running: skip it
  close_result_detail,  // the result page's detail popup is open: close it
  decline_side_offer,   // the side-room offer: the run declines it
  pop_trail,            // a page left by the trail (settings saves its pending changes first)
  pause,                // the run is in play or choosing an upgrade: pause it
  unpause,              // the pause dialog: back to where the run was paused from
  confirm_end,          // the milestone page: ask whether to end the expedition
  to_title,             // the result page: back to the title
  quit,                 // the title: ask the root to quit
  nothing,
};

struct BackMoment {
  bool overlay_open = false;
  bool guide_active = false;
  PageName page = PageName::title;
  bool result_detail_open = false;
  bool run_playing = false;  // the run's state is "play" or "upgrade"
};

class BackRule {
 public:
  static BackAction decide(const BackMoment& moment);
};
