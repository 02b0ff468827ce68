/*
 * Tests the moment from the topmost layer down and returns at the first match, so the order of the
 * tests is the rule.
 */
#include "hud/logic/BackRule.h"

BackAction BackRule::decide(const BackMoment& m) {
  if (m.overlay_open) return BackAction::close_overlay;
  if (m.guide_active) return BackAction::skip_guide;
  // Stands ahead of the plain result test, which would otherwise leave for the title with the
  // popup open.
  if (m.page == PageName::result && m.result_detail_open) return BackAction::close_result_detail;
  if (m.page == PageName::side_offer) return BackAction::decline_side_offer;
  if (Pages::facts(m.page).returns) return BackAction::pop_trail;
  if (m.run_playing) return BackAction::pause;
  if (m.page == PageName::pause) return BackAction::unpause;
  if (m.page == PageName::milestone) return BackAction::confirm_end;
  if (m.page == PageName::result) return BackAction::to_title;
  if (m.page == PageName::title) return BackAction::quit;
  return BackAction::nothing;
}
