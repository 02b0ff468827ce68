/*
 * Draws the in-play overlay in coordinates whose origin is the safe area's corner and whose unit
 * is one dp. `paint` sets that transform and runs the part painters in a fixed order; rectangles
 * from the layout are in UI units, so they pass through `local_rect` before they are drawn. The
 * values shown come from `BattleReadout`, from the run, and from `states`, which `action`
 * refreshes before it draws a button and hands to `icon`. Text goes through `label`, which
 * centres, snaps and shadows it. The private painters rely on the checks in `paint` and do not
 * test `hud.context` again.
 */
#include "hud/BattleHud.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/Format.h"
#include "base/Numbers.h"
#include "combat/Forms.h"
#include "combat/SkillAim.h"
#include "combat/Weapons.h"
#include "hud/Hud.h"
#include "hud/logic/BattleReadout.h"
#include "platform/Canvas.h"
#include "platform/InputEvent.h"
#include "run/Run.h"
#include "shell/InputRouter.h"
#include "shell/UILayout.h"
#include "world/Art.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTop = -kPi / 2.0;  // arcs start at the top and run clockwise
constexpr Color kShadow{0.02, 0.02, 0.03, 0.92};
constexpr Color kDark{0.03, 0.05, 0.07, 0.72};
constexpr Color kDisc{0.04, 0.06, 0.08, 0.82};
constexpr Color kCancelOver = Color::hex("e9a28a");
constexpr Color kCancelIdle = Color::hex("ccd8d8");
constexpr Color kBadgeText{0.13, 0.16, 0.2, 1.0};
constexpr Color kTrack{0.05, 0.08, 0.1, 0.7};

// Multiplies the colour's own opacity instead of replacing it: `kShadow` (0.92) with 0.5 comes out
// at 0.46.
Color alpha(Color c, double a) {
  return {c.r, c.g, c.b, c.a * a};
}

// The interaction style: a dark translucent box with a thin gold edge at 55 %.
void interaction_box(Canvas& canvas, const Rect& r) {
  // The cap at half the height keeps the two corners of one side from overlapping: a box 30 high
  // gets radius 15, and from 36 up it stays 18.
  const double radius = std::min(18.0, r.h / 2.0);
  canvas.fill_rounded_rect(r, radius, kDark);
  canvas.outline_rounded_rect(r, radius, alpha(BattleHud::GOLD, 0.55), 1.0);
}

// The capture style: a dark box with a thin cyan edge.
void capture_box(Canvas& canvas, const Rect& r) {
  canvas.fill_rounded_rect(r, 5.0, kDisc);
  canvas.outline_rounded_rect(r, 5.0, BattleHud::CYAN, 1.0);
}

// `half` is the distance from the centre to a corner, so the shape is twice that wide and high.
void diamond(Canvas& canvas, Vec2 c, double half, Color color) {
  const Vec2 points[4] = {{c.x, c.y - half}, {c.x + half, c.y}, {c.x, c.y + half}, {c.x - half, c.y}};
  canvas.fill_polygon(points, color);
}

// A picture fitted whole and centred in a box.
void fitted(Canvas& canvas, const Picture& picture, const Rect& box, Color tint) {
  if (!picture.valid()) return;
  const Vec2 size = picture.size();
  // The smaller ratio wins, so neither side overflows: a 100 by 50 picture in a 40 by 38 box gets
  // min(0.4, 0.76) = 0.4 and is drawn 40 by 20, with 9 units free above and below.
  const double f = std::min(box.w / size.x, box.h / size.y);
  const Vec2 drawn = size * f;
  canvas.draw_picture(picture, Rect::from(box.center() - drawn / 2.0, drawn), tint);
}

// Gives the button's index in `BattleHud::states`, so the numbers must stay within that array's
// five entries. Any action without a case of its own lands on 4, the entry pause uses.
size_t slot(ControlAction button) {
  switch (button) {
    case ControlAction::attack:
      return 0;
    case ControlAction::devour:
      return 1;
    case ControlAction::dodge:
      return 2;
    case ControlAction::skill:
      return 3;
    default:
      return 4;
  }
}

}  // namespace

// Undoes the translate and scale that `paint` applies. With the safe corner at (40, 0) and a scale
// of 2, a UI rectangle at (100, 60) sized 80 by 80 becomes (30, 30) sized 40 by 40. A scale of
// zero or less counts as 1, so there is no division by zero.
Rect BattleHud::local_rect(const Hud& hud, const Rect& ui) {
  const UILayout& screen = *hud.context;
  const double dp = screen.dp_scale > 0.0 ? screen.dp_scale : 1.0;
  return Rect::from((ui.position() - screen.safe.position()) / dp, ui.size() / dp);
}

void BattleHud::label(Hud& hud, Canvas& canvas, const std::string& text, Vec2 point, double size, Color color,
                      bool centred, bool heading) {
  const FontPtr& font = heading ? hud.art.title_font() : hud.art.ui_font();
  if (font == nullptr || text.empty()) return;
  // Centring comes before the snapping, so it is the final left edge that gets rounded.
  if (centred) point.x -= font->measure(text, size) / 2.0;
  // On whole device pixels at the scale the overlay is drawn at.
  const double s = std::max(0.1, std::fabs(canvas.transform().x_scale()));
  // At scale 2, x = 10.3 becomes 20.6, rounds to 21 and goes back to 10.5. The floor of 0.1 on the
  // scale keeps this division away from zero.
  const Vec2 snapped{round_half_away(point.x * s) / s, round_half_away(point.y * s) / s};
  // The shadow is drawn first so the text covers it, and it takes the text's opacity so that faded
  // text does not leave a strong shadow behind.
  canvas.draw_text(*font, text, snapped + Vec2{0, 1}, size, alpha(kShadow, color.a));
  canvas.draw_text(*font, text, snapped, size, color);
}

void BattleHud::paint(Hud& hud, Canvas& canvas) {
  const Run& game = hud.game;
  // These returns stand before `save`, so `save` and `restore` stay paired on every path.
  if (hud.context == nullptr || game.progress == nullptr) return;
  if (game.display_area == Area::side && game.room != nullptr) return;
  const UILayout& screen = *hud.context;
  canvas.save();
  // The corner is in UI units, so the move comes before the scale: an overlay point p ends up at
  // corner + p * dp_scale.
  canvas.translate(screen.safe.position());
  canvas.scale(screen.dp_scale);

  vitals(hud, canvas);
  const Rect stage_box = local_rect(hud, hud.controls.layout.info_rects.stage);
  stage(hud, canvas, stage_box);
  if (game.portal && !game.portal_used) portal_hint(hud, canvas, stage_box);
  for (const ControlAction b : {ControlAction::attack, ControlAction::devour, ControlAction::dodge,
                                ControlAction::skill, ControlAction::pause}) {
    action(hud, canvas, b);
  }
  if (game.aim != nullptr && game.aim->active) cancel_target(hud, canvas);
  // The interact box takes precedence: while the run can interact, no feedback or notice is drawn,
  // even if its time is still running.
  if (game.can_interact())
    interact_box(hud, canvas);
  else
    notice_line(hud, canvas);
  canvas.restore();
}

void BattleHud::vitals(Hud& hud, Canvas& canvas) {
  const VitalsReadout v = BattleReadout::vitals(hud.game);
  Picture face = hud.art.portrait("hero");
  if (face.valid()) {
    face.region.h *= 0.56;  // the head and shoulders
    canvas.save();
    canvas.clip_to({22, 20, 40, 38});
    fitted(canvas, face, {22, 20, 40, 38}, {});
    canvas.restore();
  }
  // The ring shares its centre with the portrait's box (22 + 40 / 2, 20 + 38 / 2), so the two have
  // to be moved together.
  canvas.draw_circle({42, 39}, 25, alpha(GOLD, 0.85), 1.2);
  label(hud, canvas, v.health, {76, 36}, 16, BONE, false, true);
  canvas.fill_rect({76, 41, 120, 5}, kTrack);
  // The fraction is not clamped here, so the bar stays on its track only for values from 0 to 1;
  // 0.25 fills 30 of the 120 units.
  canvas.fill_rect({76, 41, 120 * v.health_fraction, 5}, CYAN);
  label(hud, canvas, v.level, {76, 62}, 13, BONE, false, true);
  canvas.fill_rect({76, 66, 120, 4}, kTrack);
  canvas.fill_rect({76, 66, 120 * v.xp_fraction, 4}, GOLD);
}

void BattleHud::stage(Hud& hud, Canvas& canvas, const Rect& box) {
  const StageReadout s = BattleReadout::stage(hud.game);
  const double cx = box.center().x;
  label(hud, canvas, s.title, {cx, box.y + 26.0}, 16, BONE, true, true);
  const FontPtr& font = hud.art.title_font();
  // The ornaments are placed from the title's measured width, with 80 assumed when there is no
  // font. A title 100 wide gives 50, so each line runs from 58 to 80 units off the centre and its
  // diamond sits at 83, touching the line's end.
  const double half = (font != nullptr ? font->measure(s.title, 16) : 80.0) / 2.0;
  for (const double side : {-1.0, 1.0}) {
    const double from = cx + side * (half + 8.0);
    const double to = cx + side * (half + 30.0);
    canvas.draw_line({from, box.y + 20.0}, {to, box.y + 20.0}, alpha(GOLD, 0.7), 1.0);
    diamond(canvas, {to + side * 3.0, box.y + 20.0}, 3.0, GOLD);
  }
  // The boss's name and bar take the clock's place under the title, so the two are never drawn
  // together.
  if (s.boss) {
    label(hud, canvas, s.boss_name, {cx, box.y + 48.0}, 15, BOSS, true, true);
    const Rect bar{box.x + 8.0, box.y + 57.0, box.w - 16.0, 5};
    canvas.fill_rect(bar, kTrack);
    canvas.fill_rect({bar.x, bar.y, bar.w * s.boss_fraction, bar.h}, BOSS);
  } else {
    label(hud, canvas, s.clock, {cx, box.y + 54.0}, 17, GOLD, true, true);
  }
}

void BattleHud::portal_hint(Hud& hud, Canvas& canvas, const Rect& stage_box) {
  const std::optional<std::string> text = BattleReadout::portal_hint(hud.game);
  if (!text) return;
  const Rect box = BattleReadout::portal_hint_box(stage_box);
  interaction_box(canvas, box);
  const UILayout& screen = *hud.context;
  const Vec2 point = BattleReadout::portal_screen_point(hud.game, hud.controls.view_size);
  const Vec2 c{box.x + 14.0, box.center().y};
  if (BattleReadout::off_screen(point, screen.safe, screen.dp(12.0))) {
    // An arrowhead pointing from the safe area's centre toward the portal.
    const Vec2 way = (point - screen.safe.center()).normalized();
    // `across` is `way` turned by a quarter. For a portal straight to the right, `way` is (1, 0),
    // the tip lies 6 units right of `c` and the two back corners 4 units left of it, 4.5 above and
    // below.
    const Vec2 across{-way.y, way.x};
    const Vec2 points[3] = {c + way * 6.0, c - way * 4.0 + across * 4.5, c - way * 4.0 - across * 4.5};
    canvas.fill_polygon(points, GOLD);
  } else {
    diamond(canvas, c, 4.5, GOLD);
  }
  label(hud, canvas, *text, {box.x + 28.0, box.center().y + 4.5}, 12, GOLD);
}

void BattleHud::action(Hud& hud, Canvas& canvas, ControlAction button) {
  const Run& game = hud.game;
  const InputRouter& router = hud.controls;
  ButtonState& state = states[slot(button)];
  // The button counts as held if any entry of `owners` names it; attack is also held by the J key.
  const auto owned = std::find_if(router.owners.begin(), router.owners.end(),
                                  [button](const auto& owner) { return owner.second == button; });
  const bool held = owned != router.owners.end() || (button == ControlAction::attack && router.keys.contains(Key::j));
  // The state must be read before anything below, since the press shift, rings, icon and caption
  // all come from it.
  state.read(button, game, held);

  const Rect box = local_rect(hud, router.layout.rect(button));
  const double r = box.w / 2.0;
  // The pressed look sinks by one unit; each part that should move with the button has to add this
  // shift or be placed from `c`.
  const Vec2 shift{0.0, state.pressed ? 1.0 : 0.0};
  const Vec2 c = box.center() + shift;

  if (button == ControlAction::pause) {
    canvas.fill_circle(c, 17, kDisc);
    // Starting 0.5 radians past the top and ending 0.5 short of it leaves a gap one radian wide at
    // the top of the ring.
    canvas.draw_arc(c, 17, kTop + 0.5, kTop + 2.0 * kPi - 0.5, 28, GOLD, 1.4);
    canvas.fill_rect({c.x - 5.0, c.y - 6.0, 3, 12}, BONE);
    canvas.fill_rect({c.x + 2.0, c.y - 6.0, 3, 12}, BONE);
    return;
  }

  const bool devour = button == ControlAction::devour;
  const bool skill = button == ControlAction::skill;
  const bool main_map = game.display_area == Area::main;
  const Picture& disc = hud.paint.part(devour && state.ready ? 5 : 4);
  if (disc.valid()) canvas.draw_picture(disc, Rect::from(box.position() + shift, box.size()));
  if (state.pressed) canvas.fill_circle(c, r - 4.0, {0.45, 0.85, 0.8, 0.14});
  canvas.draw_circle(c, r - 3.0, alpha(GOLD, 0.8), 1.4);
  if (button == ControlAction::attack) {
    canvas.draw_circle(c, r - 7.0, alpha(GOLD, 0.55), 1.0);
    canvas.draw_arc(c, r - 11.0, kPi * 1.1, kPi * 1.4, 10, alpha(GOLD, 0.45), 1.0);
    canvas.draw_arc(c, r - 11.0, kPi * 0.1, kPi * 0.4, 10, alpha(GOLD, 0.45), 1.0);
  }
  canvas.draw_arc(c, r + 2.0, kTop - 0.7, kTop + 0.7, 12, alpha(GOLD, 0.5), 1.0);
  if (state.ready && (devour || skill)) canvas.draw_circle(c, r - 2.0, devour ? CYAN : GOLD, 2.4);
  // This arc has the radius of the ready ring above, and the two conditions exclude each other. A
  // charge of 0.25 draws a quarter turn clockwise from the top; more than 1 still draws one full
  // turn.
  if (skill && !state.ready && state.charge > 0.0) {
    canvas.draw_arc(c, r - 2.0, kTop, kTop + 2.0 * kPi * std::min(1.0, state.charge), 40, CYAN, 2.4);
  }
  icon(hud, canvas, button, state, box, r, shift);

  if (button == ControlAction::attack) {
    // Ceasefire is tested first, so its badge hides whether the attack is automatic or manual.
    const char* badge = game.ceasefire ? "停手" : game.automatic_attack() ? "自动" : "手动";
    const Rect tag{box.x + box.w - 30.0, box.y - 2.0 + shift.y, 36, 16};
    const Picture ribbon = hud.art.part("ribbon_gold", 0);
    if (ribbon.valid()) canvas.draw_picture(ribbon, tag, game.ceasefire ? Color{0.55, 0.55, 0.55, 1} : Color{});
    label(hud, canvas, badge, {tag.center().x, tag.y + 12.0}, 10, kBadgeText, true);
  }
  if (state.cooldown > 0.0) {
    // The part still to wait: 3 left of 12 gives 0.25, a quarter turn that shrinks back toward the
    // top. The floor of 0.01 avoids dividing by a zero total, and the clamp limits the arc to one
    // turn.
    const double part = std::clamp(state.cooldown / std::max(0.01, state.total), 0.0, 1.0);
    canvas.draw_arc(c, r - 5.0, kTop, kTop + 2.0 * kPi * part, 40, BONE, 3.0);
    label(hud, canvas, format("%.1f", round_half_away(state.cooldown * 10.0) / 10.0), {c.x, c.y + 7.0}, 21, BONE, true,
          true);
  }

  std::string caption = state.caption;
  if (devour && main_map && state.ready && game.capture_preview.live_count > 0) {
    caption = "吞噬";
    const Rect tag{c.x - 34.0, box.y + box.h + 4.0 + shift.y, 68, 18};
    capture_box(canvas, tag);
    label(hud, canvas, format("活吞 ×%d", game.capture_preview.live_count), {tag.center().x, tag.y + 13.0}, 10, CYAN,
          true);
  }
  const ButtonVisuals visuals = router.layout.action_visuals(button);
  if (skill) {
    const Rect title = local_rect(hud, visuals.title);
    const std::string name = main_map ? Weapons::row(game.weapon_id).skill : "瞄准反弹";
    label(hud, canvas, name, {title.center().x, title.center().y + 4.0 + shift.y}, 12, GOLD, true, true);
  }
  const Rect band = local_rect(hud, visuals.caption);
  const double size = button == ControlAction::attack ? 13.0 : 12.0;
  const Color color = state.ready && devour ? CYAN : state.ready && skill ? GOLD : BONE;
  // The point is a baseline, so it is lowered by 0.36 of the text size to make the line look
  // centred in its band: 4.32 units at size 12.
  label(hud, canvas, caption, {band.center().x, band.center().y + size * 0.36 + shift.y}, size, color, true, true);
}

void BattleHud::icon(Hud& hud, Canvas& canvas, ControlAction button, const ButtonState& state, const Rect& box,
                     double r, Vec2 shift) {
  // Unavailable outranks cooling down, so a button that is both gets the darker, partly
  // transparent tint.
  const Color tint = !state.available       ? Color{0.5, 0.52, 0.55, 0.8}
                     : state.cooldown > 0.0 ? Color{0.62, 0.62, 0.62, 1.0}
                                            : Color{};
  const int form = hud.game.forms != nullptr ? hud.game.forms->current : 0;
  if (button == ControlAction::attack) {
    const bool claw = form == 0;
    // Form 0, also assumed when the run has no forms, uses a shared icon drawn larger than the
    // weapon ones: with r = 40 it gets a box of 68 against 52. Both are centred 12 units above the
    // button's middle, clear of the caption.
    const double side = (claw ? 1.7 : 1.3) * r;
    const Vec2 c = box.center() + shift - Vec2{0.0, 0.3 * r};
    fitted(canvas, claw ? hud.art.common_icon("power") : hud.art.weapon_icon(form),
           Rect::from(c - Vec2{side, side} / 2.0, {side, side}), tint);
    return;
  }
  const Rect place = local_rect(hud, hud.controls.layout.action_visuals(button).icon);
  // Whatever is neither skill nor devour gets the dodge icon; pause does not come here because
  // `action` returns before calling this.
  const Picture picture = button == ControlAction::skill    ? hud.art.skill_icon(form)
                          : button == ControlAction::devour ? hud.art.action_icon("devour")
                                                            : hud.art.action_icon("dodge");
  fitted(canvas, picture, Rect::from(place.position() + shift, place.size()), tint);
}

void BattleHud::cancel_target(Hud& hud, Canvas& canvas) {
  const Rect box = local_rect(hud, hud.controls.layout.skill_cancel_rect);
  // `aim` is used without a null check; `paint` calls this only while an aim exists and is active.
  const Color color = hud.game.aim->canceled ? kCancelOver : kCancelIdle;
  const Vec2 c = box.center();
  const double r = box.w / 2.0 - 6.0;
  canvas.fill_circle(c, r, kDisc);
  canvas.draw_circle(c, r, color, 1.6);
  const double arm = r * 0.38;
  canvas.draw_line(c - Vec2{arm, arm}, c + Vec2{arm, arm}, color, 2.0);
  canvas.draw_line(c + Vec2{-arm, arm}, c + Vec2{arm, -arm}, color, 2.0);
  label(hud, canvas, "取消", {c.x, box.y + box.h + 8.0}, 10, color, true);
}

void BattleHud::interact_box(Hud& hud, Canvas& canvas) {
  const Rect box = local_rect(hud, hud.controls.layout.rect(ControlAction::interact)).inset(10, 8, 10, 8);
  interaction_box(canvas, box);
  const double y = box.center().y;
  for (const double side : {-1.0, 1.0}) {
    const double edge = side < 0 ? box.x + 14.0 : box.x + box.w - 14.0;
    for (int i = 0; i < 3; ++i) {
      // The dashes run outward from each diamond, starting 4, 11 and 18 units from it, and fade
      // from 0.8 through 0.55 to 0.3.
      const double from = edge + side * (4.0 + i * 7.0);
      canvas.draw_line({from, y}, {from + side * 4.0, y}, alpha(GOLD, 0.8 - i * 0.25), 1.2);
    }
    diamond(canvas, {edge, y}, 3.0, GOLD);
  }
  const char* text = hud.game.can_enter_portal() ? "查看挑战" : "开始挑战";
  label(hud, canvas, text, {box.center().x, y + 6.0}, 17, GOLD, true, true);
}

Rect BattleHud::notice_band(const Hud& hud) {
  const UILayout& screen = *hud.context;
  const Vec2 safe = screen.safe.size() / screen.dp_scale;
  // Leaves 280 units of the safe width free, up to a band of 420: a width of 800 gives 420, 600
  // gives 320, and 280 or less gives an empty band.
  const double width = std::max(0.0, std::min(420.0, safe.x - 280.0));
  Rect band{(safe.x - width) / 2.0, safe.y - 104.0, width, 44};
  if (!screen.mobile) return band;
  // On a narrow phone the band would lie over the round buttons: it goes above them, as the interact box does.
  const double dp = screen.dp_scale;
  // The layout works in UI units, so the band is converted to them, moved, and brought back by
  // `local_rect`.
  const Rect ui = hud.controls.layout.above_round_buttons(
      Rect::from(screen.safe.position() + band.position() * dp, band.size() * dp));
  return local_rect(hud, ui);
}

void BattleHud::notice_line(Hud& hud, Canvas& canvas) {
  const Run& game = hud.game;
  // The overlay can also be painted under a dialog; the line is left out then because the page is
  // no longer `play`.
  if (hud.page() != PageName::play) return;
  const bool feedback = game.feedback_time > 0.0 && !game.feedback.empty();
  const bool notice = game.notice_time > 0.0 && !game.notice.empty();
  if (!feedback && !notice) return;
  const Rect band = notice_band(hud);
  // Feedback wins when both are current; the notice appears once the feedback has run out, if its
  // own time is still left.
  label(hud, canvas, feedback ? game.feedback : game.notice, {band.center().x, band.center().y + 5.0}, 13, BONE, true);
}
