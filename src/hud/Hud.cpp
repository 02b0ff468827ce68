/*
 * Decides what the interface shows at each moment and keeps the built controls in step with the
 * run. State changes, navigation and layout changes alter `nav` or a selection field and then call
 * `sync`, which leads to `rebuild`, now or after the running handler. `rebuild` empties the
 * control tree, resets the raw pointers into it, then builds backdrop, page container, toast, page
 * and overlay in that order. Between rebuilds, `frame` runs the toast and settings timers and
 * `draw` paints the battle layer below the tree. Nothing is built until `context` is set.
 */
#include "hud/Hud.h"

#include <algorithm>
#include <cmath>

#include "audio/logic/Cues.h"
#include "audio/logic/Sound.h"
#include "base/Format.h"
#include "enemies/Crowd.h"
#include "enemies/EnemyUnit.h"
#include "hud/InkButton.h"
#include "hud/InkPanel.h"
#include "hud/PageRegistry.h"
#include "hud/PictureView.h"
#include "hud/logic/BackRule.h"
#include "platform/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollArea.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextField.h"
#include "profile/Profile.h"
#include "run/Run.h"
#include "shell/InputRouter.h"
#include "shell/logic/Metrics.h"
#include "shell/UILayout.h"
#include "world/Art.h"

namespace {

// Only the red, green and blue are used; `build_backdrop` supplies its own alpha.
constexpr Color kVeil{0.025, 0.045, 0.07, 1.0};
constexpr double kHeader = Metrics::HEADER;
constexpr double kFooter = Metrics::FOOTER;

// Win and lose share the result page. The last return covers a value that no case names.
PageName page_of(RunState state) {
  switch (state) {
    case RunState::title:
      return PageName::title;
    case RunState::play:
      return PageName::play;
    case RunState::pause:
      return PageName::pause;
    case RunState::upgrade:
      return PageName::upgrade;
    case RunState::milestone:
      return PageName::milestone;
    case RunState::side_offer:
      return PageName::side_offer;
    case RunState::win:
    case RunState::lose:
      return PageName::result;
  }
  return PageName::title;
}

}  // namespace

Hud::Hud(Run& run, Profile& player, Art& catalogue, InputRouter& router, Host* host)
    : game(run), profile(player), art(catalogue), controls(router), paint(catalogue), root(host) {}

// The flag falls before the tree is cleared: `alive_` itself still exists during this body, so a
// state change arriving now could lock the weak pointer, and only the false value turns it away.
Hud::~Hud() {
  *alive_ = false;
  // The tree goes first: its controls still point at the paint store and the widget factory.
  root.top().clear_children();
}

bool Hud::phone() const {
  return context != nullptr && context->mobile;
}

void Hud::enter() {
  if (entered_) return;
  entered_ = true;
  // The run outlives nothing here in principle, but a listener must never reach a Hud that is gone.
  game.state_changed.connect([this, alive = std::weak_ptr<bool>(alive_)] {
    // Two tests, because the weak pointer fails once the Hud is destroyed, while the flag covers
    // the time in which its destructor runs.
    if (const auto live = alive.lock(); live && *live) on_state();
  });
  nav.reset(page_of(game.state));
  sync();
}

void Hud::relayout() {
  UiRoot::Handling scope(root);
  controls.clear();
  sync();
}

// Resetting the stack drops the trail of pages opened so far, so a caller that wants another page
// after a state change must open it afterwards, as `open_attributes` does.
void Hud::on_state() {
  UiRoot::Handling scope(root);
  result_detail_key.clear();
  result_damage_all = false;
  overlay_kind = OverlayKind::none;
  controls.clear();
  nav.reset(page_of(game.state));
  sync();
}

void Hud::sync() {
  if (!root.handling()) {
    rebuild();
    return;
  }
  // Inside a handler the page (and the button whose press is running) must outlive it: once is enough.
  if (sync_queued_) return;
  // Several requests in one handler give one rebuild, which reads `nav` when it runs, not when it
  // was asked for. In `open_attributes` from play, the pause queues a rebuild with the pause page
  // on the stack; by the time it runs, attributes is on top and only that page is built. The flag
  // drops before `rebuild`, so later requests can queue again.
  sync_queued_ = true;
  root.defer([this] {
    sync_queued_ = false;
    rebuild();
  });
}

std::string Hud::state_key() const {
  return Pages::state_key(nav.page, evolve_group, codex_group);
}

// Offsets are kept in creation order under the key of the page that was built, since `nav` may
// already point to the next one. Must run while the scroll areas still exist.
void Hud::remember_scrolls() {
  std::vector<std::pair<double, double>> offsets;
  for (const ScrollArea* area : scrolls) offsets.emplace_back(area->scroll.x, area->scroll.y);
  view_states[built_state_key] = std::move(offsets);
}

void Hud::rebuild() {
  if (context == nullptr) return;
  // Once the profile has no error, a later failure starts again without the retry prefix.
  if (profile.error.empty()) save_retry_failed = false;
  if (built_page && !built_overlay) remember_scrolls();
  // The touch capture holds raw pointers to a button, scroll areas and a slider of the old tree,
  // so it is let go before they are freed.
  cancel_pointer();
  // A toast belongs to the page it was raised on. Rebuilding the same page keeps its text and
  // remaining time, and the new label is made from them.
  if (toast_page != nav.page) {
    toast_time = 0.0;
    toast.clear();
  }

  // Everything of the last build goes; nothing of it is reachable afterwards.
  ui = std::make_unique<Components>(art, paint);
  root.top().clear_children();
  // These point into the tree just cleared without owning anything, so all are emptied before
  // building starts.
  modal = backdrop = nullptr;
  toast_overlay = nullptr;
  toast_label = nullptr;
  buttons.clear();
  scrolls.clear();
  sliders.clear();
  dynamic.clear();
  root.set_size(context->full.size());

  const PageFacts& facts = Pages::facts(nav.page);
  build_backdrop(facts.dialog);

  // The page container: the layout's page rectangle, in design units scaled by the dp scale.
  const Rect page_rect = context->page_rect();
  // The container is sized in design units and scaled back up. With a dp scale of 2, a page
  // rectangle 1000 wide gives w = 500, which `narrow` counts as narrow. A scale of zero or less
  // falls back to 1, avoiding the division.
  const double scale = context->dp_scale > 0.0 ? context->dp_scale : 1.0;
  modal = &root.top().add<Control>();
  modal->rect = Rect::from(page_rect.position(), page_rect.size() / scale);
  modal->scale = scale;
  w = modal->rect.w;
  h = modal->rect.h;
  compact = context->compact;
  top = kHeader;
  bottom = facts.footer ? h - kFooter : h;

  build_toast_overlay();
  built_page = nav.page;
  built_state_key = state_key();
  built_overlay = false;
  // Play needs no controls from the page registry: `draw` has `battle_ui` paint it. The container
  // and the hidden toast exist all the same.
  if (nav.page == PageName::play) return;

  // A dialog over the level-up choice shows that page inert beneath it; so does the end-expedition dialog opened
  // from the milestone page.
  if (facts.dialog && game.state == RunState::pause && game.pause_origin == RunState::upgrade) {
    build_underlay(PageName::upgrade, false);
  } else if (nav.page == PageName::confirm_end && nav.top() == PageName::milestone) {
    build_underlay(PageName::milestone, true);
  }
  // Comes before the page because it moves `top` down, and the page is built from that value.
  build_save_banner();
  build_page(nav.page);
  PageRegistry::build_overlay(*this, overlay_kind);
  restore_focus_and_scroll();
}

void Hud::build_page(PageName page) {
  PageRegistry::build(*this, page);
}

// Dialogs get neither picture nor veil, so a battle painted beneath them in `draw` stays visible.
// The title has its picture unveiled; other pages outside play get a veil of 0.1.
void Hud::build_backdrop(bool dialog) {
  backdrop = &root.top().add<Control>();
  backdrop->rect = context->full;
  backdrop->mouse_filter = MouseFilter::ignore;
  if (nav.page == PageName::play) return;
  const Rect full = Rect::from({}, context->full.size());
  if (!dialog) {
    if (nav.page == PageName::title)
      ui->cover(*backdrop, art.title_background(), full, {0.68, 0.5});
    else
      ui->cover(*backdrop, art.ui_background(), full);
  }
  const double veil = dialog || nav.page == PageName::title ? 0.0 : 0.1;
  if (veil > 0.0) ui->rule(*backdrop, full, {kVeil.r, kVeil.g, kVeil.b, veil});
}

void Hud::build_toast_overlay() {
  const double scale = modal->scale;
  const Rect safe = context->safe;
  // The width is in design units, the position in UI units, as the panel hangs from the top layer
  // and not from `modal`. With a safe width of 1000 and scale 2: min(480, 500 - 32) = 468, drawn
  // 936 wide, leaving 32 on each side.
  const double width = std::min(480.0, safe.w / scale - 32.0);
  InkPanel& panel = ui->panel(root.top(), {0, 0, std::max(0.0, width), 44});
  panel.scale = scale;
  panel.rect.x = safe.x + (safe.w - panel.rect.w * scale) / 2.0;
  panel.rect.y = safe.y + safe.h - context->dp(54.0);
  panel.mouse_filter = MouseFilter::ignore;
  // Hidden at first; the next `frame` shows it again if its time has not run out.
  panel.visible = false;
  toast_overlay = &panel;
  Label& label = ui->label(panel, toast, Rect::from({}, panel.rect.size()), 15, CYAN);
  label.wrap = false;
  label.align = Label::Align::center;
  toast_label = &label;
}

// Builds the page as usual, then disables its keyed controls and takes them out of the focus
// order, so keys and touches reach only the dialog's. Scroll areas left in the list can still be
// dragged by touch.
void Hud::build_underlay(PageName underlay, bool drop_scrolls) {
  building_underlay = true;
  build_page(underlay);
  building_underlay = false;
  for (Control* entry : buttons) {
    if (auto* b = dynamic_cast<InkButton*>(entry))
      ui->disable_button(*b);
    else
      entry->disabled = true;
  }
  buttons.clear();
  sliders.clear();
  if (drop_scrolls) scrolls.clear();
}

void Hud::build_save_banner() {
  if (profile.error.empty() || Pages::facts(nav.page).dialog || nav.page == PageName::result) return;
  InkPanel& row = ui->panel(*modal, {0, kHeader, header_right(), 48}, SkinKind::row);
  // At w = 1240 the text runs from 12 to 1124 and the button from 1128 to 1240.
  Label& warning = ui->label(row, save_warning(), {12, 0, header_right() - 128, 48}, 15, GOLD);
  warning.wrap = true;
  action(
      "重试保存", {header_right() - 112, 0, 112, 48}, [this] { retry_profile_save(); }, "retry_save", false, false, 17,
      &row);
  top = 104;
}

// Finds the remembered control by name, since the old pointers are gone; without a match the first
// entry gets the focus. Moving the focus may scroll it into view, so the stored offsets are
// applied afterwards and win.
void Hud::restore_focus_and_scroll() {
  if (!buttons.empty()) {
    const std::string remembered = nav.selected();
    focus_index = 0;
    for (size_t i = 0; i < buttons.size(); ++i) {
      if (!remembered.empty() && buttons[i]->name == remembered) {
        focus_index = static_cast<int>(i);
        break;
      }
    }
    if (focus_shown()) move_focus(focus_index);
  }
  if (built_overlay) return;
  const auto stored = view_states.find(built_state_key);
  if (stored == view_states.end()) return;
  // Areas are matched by position; if the page now has more or fewer than before, the extra ones
  // are left alone.
  for (size_t i = 0; i < scrolls.size() && i < stored->second.size(); ++i) {
    scrolls[i]->scroll_to({stored->second[i].first, stored->second[i].second});
  }
}

void Hud::navigate(PageName destination) {
  UiRoot::Handling scope(root);
  // Leaving the settings page saves at once instead of waiting out the delay.
  if (nav.page == PageName::settings) flush_settings();
  controls.clear();
  nav.open(destination);
  detail_tab = "intro";
  sync();
}

void Hud::open_attributes() {
  UiRoot::Handling scope(root);
  if (nav.page == PageName::attributes) {
    go_back();
    return;
  }
  PageName origin = nav.page;
  if (game.state == RunState::play) {
    // Paused first (which resets the stack to the pause page); the trail still leads back into play.
    game.toggle_pause();
    // With play as origin, going back pops to play while the run is still paused, and `go_back`
    // then unpauses it.
    origin = PageName::play;
  }
  controls.clear();
  nav.open(PageName::attributes, origin);
  sync();
}

// Collects the facts, lets `BackRule` choose and carries out the choice. Branches that act on the
// run do not call `sync`: the rebuild comes through `on_state` when the run signals its change.
void Hud::go_back() {
  UiRoot::Handling scope(root);
  BackMoment moment;
  moment.overlay_open = overlay_kind != OverlayKind::none;
  moment.page = nav.page;
  moment.result_detail_open = !result_detail_key.empty();
  moment.run_playing = game.state == RunState::play || game.state == RunState::upgrade;
  switch (BackRule::decide(moment)) {
    case BackAction::close_overlay:
      overlay_kind = OverlayKind::none;
      controls.clear();
      sync();
      break;
    case BackAction::skip_guide:
      break;
    case BackAction::close_result_detail:
      result_detail_key.clear();
      result_damage_all = false;
      sync();
      break;
    case BackAction::decline_side_offer:
      game.decline_side_offer();
      break;
    case BackAction::pop_trail: {
      if (nav.page == PageName::settings) flush_settings();
      const PageName popped = nav.back();
      controls.clear();
      // Back into play from a page opened over it: unpausing rebuilds through the state change.
      if (popped == PageName::play && game.state == RunState::pause)
        game.toggle_pause();
      else
        sync();
      break;
    }
    case BackAction::pause:
    case BackAction::unpause:
      game.toggle_pause();
      break;
    case BackAction::confirm_end:
      navigate(PageName::confirm_end);
      break;
    case BackAction::to_title:
      game.to_title();
      break;
    case BackAction::quit:
      if (request_quit) request_quit(false);
      break;
    case BackAction::nothing:
      break;
  }
}

// Writes straight into the existing label, so no rebuild is needed. Before the first build the
// pointers are null and only the text and time are kept.
void Hud::message(const std::string& text) {
  toast = text;
  toast_time = TOAST_SECONDS;
  toast_page = nav.page;
  if (toast_label != nullptr) toast_label->text = text;
  if (toast_overlay != nullptr) toast_overlay->visible = nav.page != PageName::evolve && !built_overlay;
}

// Each change restarts the wait: changes at 0 and 0.4 s are saved together at about 1.0 s.
void Hud::delay_settings_save() {
  settings_dirty = true;
  settings_save_after = SETTINGS_SAVE_DELAY;
}

void Hud::flush_settings() {
  if (!settings_dirty) return;
  settings_dirty = false;
  profile.dirty = true;
  profile.save();
}

std::string Hud::save_warning() const {
  return save_retry_failed ? "重试失败 · " + profile.error : profile.error;
}

void Hud::retry_profile_save() {
  const bool saved = profile.retry_save();
  // Set before `sync`, because the rebuilt banner reads it. The toast comes last, so after an
  // immediate rebuild it lands in the new label.
  save_retry_failed = !saved;
  sync();
  if (saved) message("保存成功");
}

void Hud::toggle_mute() {
  UiRoot::Handling scope(root);
  profile.settings.muted = !profile.settings.muted;
  profile.dirty = true;
  // Every save attempt makes the root apply the settings, so the sound follows at once.
  profile.save();
  sync();
}

void Hud::open_save_exit() {
  UiRoot::Handling scope(root);
  overlay_kind = OverlayKind::save_exit;
  controls.clear();
  sync();
}

bool Hud::text_focus() const {
  // With nothing focused the cast of a null pointer gives null, hence false.
  return dynamic_cast<const TextField*>(root.focused()) != nullptr;
}

void Hud::end_of_frame_notices() {
  if (refund_checked_ || !entered_) return;
  // Set whether or not there is a refund, so the profile is looked at once per Hud; the tutorial
  // mark saved below stops the notice in later runs of the game.
  refund_checked_ = true;
  // Once per profile: the cores refunded for the older relic costs.
  if (profile.unlock_refund > 0 && !profile.tutorial("unlock_refund_r1")) {
    message(format("旧版遗物一级费用已返还 %lld 影核", static_cast<long long>(profile.unlock_refund)));
    profile.set_tutorial("unlock_refund_r1");
    profile.save();
  }
}

void Hud::frame(double delta) {
  // Moves a tenth of the way to each new frame time: from 1/60 s, a single 0.1 s frame gives 0.025
  // s, shown as 40 FPS.
  if (delta > 0.0) frame_seconds_ += (delta - frame_seconds_) * 0.1;
  toast_time = std::max(0.0, toast_time - delta);
  if (toast_overlay != nullptr) {
    // Decided anew each frame, so a toast covered by an overlay reappears if time is left when the
    // overlay closes.
    toast_overlay->visible = toast_time > 0.0 && toast_page == nav.page && nav.page != PageName::evolve &&
                             nav.page != PageName::play && !built_overlay;
  }
  if (settings_dirty) {
    settings_save_after -= delta;
    if (settings_save_after <= 0.0) flush_settings();
  }
  end_of_frame_notices();
}

void Hud::draw(Canvas& canvas) {
  if (context == nullptr) return;
  // The battle overlay in play, and beneath the dialogs of a pause made from play.
  const bool over_play = (nav.page == PageName::pause || nav.page == PageName::confirm_end) &&
                         game.state == RunState::pause && game.pause_origin == RunState::play;
  // Painted before the tree, so controls lie on top of the battle.
  if (nav.page == PageName::play || over_play) battle_ui.paint(*this, canvas);
  root.draw(canvas);
  if (show_metrics && art.ui_font() != nullptr) {
    int live = 0;
    if (game.enemies != nullptr) {
      // Empty slots and dead units are not counted.
      for (const auto& unit : game.enemies->units) live += unit != nullptr && unit->alive ? 1 : 0;
    }
    const int fps = frame_seconds_ > 0.0 ? static_cast<int>(std::lround(1.0 / frame_seconds_)) : 0;
    const double size = std::round(context->dp(14.0));
    const Vec2 at = context->safe.position() + Vec2{context->dp(220.0), context->dp(18.0) + size};
    canvas.draw_text(*art.ui_font(), format("%d FPS · 敌人 %d", fps, live), at, size, GOLD);
  }
}

// Silent without a sound player or when the key has no cue.
void Hud::play_cue(const std::string& key) {
  if (game.sound == nullptr) return;
  if (const std::optional<CueName> cue = Cues::ui_cue(key)) game.sound->play(*cue, "ui");
}
