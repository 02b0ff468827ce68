/*
 * Builds the departure page in one pass: header and tabs, then either three columns or one
 * scrolling stack, then the footer. `prepare` works out once whether the weapon is unlocked and
 * hands that down, while the builders below it read the weapon itself from the root's
 * `prepare_weapon`. Button callbacks write their choice to the root or its profile and then call
 * `sync`, or navigate to another page. Departure goes through `depart`, directly or after the
 * question about a resumable run.
 */
#include "menus/ExperiencePages.h"

#include <algorithm>
#include <array>

#include "base/Format.h"
#include "combat/Weapons.h"
#include "growth/Relics.h"
#include "hud/Hud.h"
#include "hud/InkButton.h"
#include "hud/InkPanel.h"
#include "hud/InkSkin.h"
#include "hud/TravelerView.h"
#include "menus/logic/Loadout.h"
#include "platform/ui/Label.h"
#include "profile/Profile.h"
#include "run/Run.h"
#include "world/Art.h"

namespace {

constexpr Color kSilhouette{0.08, 0.1, 0.13, 0.9};
constexpr Color kCapsuleInk{0.2, 0.26, 0.3, 0.95};
// The footer row above the departure's on an upright phone: a button's 48 and the gap between rows.
constexpr double kFooterRow = 56.0;

// For texts that sit in fixed boxes and must stay on one line. The label is returned so a caller
// can adjust it further, as the difficulty level does with its alignment.
Label& line(Hud& h, Control& parent, const std::string& text, const Rect& rect, double size, Color color,
            bool heading = false) {
  Label& label = h.ui->label(parent, text, rect, size, color, heading);
  label.wrap = false;
  return label;
}

}  // namespace

void ExperiencePages::tabs(const std::vector<std::string>& names, const std::vector<std::string>& keys,
                           const std::string& selected, double y, std::function<void(const std::string&)> chosen) {
  Hud& h = h_;
  // Also keeps the width below from being divided by zero.
  if (keys.empty()) return;
  const double width = h.w / static_cast<double>(keys.size());
  // Each tab's callback outlives this call, so the tabs share ownership of one `chosen` instead of
  // each holding a copy.
  const auto shared = std::make_shared<std::function<void(const std::string&)>>(std::move(chosen));
  double previous_end = 0.0;
  for (size_t i = 0; i < keys.size(); ++i) {
    const std::string key = keys[i];
    const bool on = key == selected;
    // The button gets no caption of its own; emblem and name are added as its children, so their x
    // positions count from the tab's left edge.
    InkButton& tab = h.action(
        "", {width * static_cast<double>(i), y, width, 44}, [shared, key] { (*shared)(key); }, "tab_" + key, false, on,
        18);
    h.ui->tab(tab, on);
    // When `names` is shorter than `keys`, the remaining tabs show their keys.
    const std::string name = i < names.size() ? names[i] : key;
    // Without a UI font the name counts as zero wide, which also feeds the fit test and the stroke
    // test below.
    const double name_w = h.art.ui_font() != nullptr ? h.art.ui_font()->measure(name, 18) : 0.0;
    // A tab too narrow for the emblem, its gap and the name (four on an upright phone) takes a smaller emblem
    // closer to the name.
    const bool tight = 4.0 + 40.0 + name_w > width - 2.0;
    // On a page 390 wide, four tabs are 97.5 each. A name 54 wide needs 4 + 40 + 54 = 98, more
    // than 95.5, so the tab is tight: the emblem starts at (97.5 - 54 - 32) / 2 = 5.75 and the
    // name runs from 35.75 to 89.75.
    const double gap = tight ? 30.0 : 40.0;
    const double emblem_x =
        tight ? std::max(2.0, (width - name_w - 32.0) / 2.0) : std::max(4.0, (width - name_w - 42.0) / 2.0);
    const auto emblem = [&](const Rect& rect) { return tight ? Rect{emblem_x, 9, 26, 26} : rect; };
    const Color color = on ? Hud::GOLD : Hud::CREAM;
    if (key == "courtyard" || key == "corridor" || key == "well") {
      const int frame = key == "courtyard" ? 5 : key == "corridor" ? 10 : 15;
      h.ui->picture(tab, h.art.part("ruins_props_experience_r2", frame), emblem({emblem_x, 5, 32, 34}));
    } else if (key == "sound" || key == "video" || key == "controls" || key == "overview") {
      // Only four keys reach this branch, so the last arm of the chain stands for `overview`.
      const GlyphSymbol symbol = key == "sound"      ? GlyphSymbol::sound
                                 : key == "video"    ? GlyphSymbol::screen
                                 : key == "controls" ? GlyphSymbol::control
                                                     : GlyphSymbol::clock;
      h.ui->glyph(tab, symbol, emblem({emblem_x, 8, 28, 28}), color);
    } else if (key == "routes") {
      h.ui->picture(tab, h.art.action_icon("devour"), emblem({emblem_x, 5, 34, 34}));
    } else {
      // A key that is neither a weapon nor `weapons` or `relics` takes the icon of form 0.
      const int form = Weapons::is_weapon(key) ? Weapons::form(key) : key == "weapons" ? 1 : key == "relics" ? 3 : 0;
      h.ui->picture(tab, h.art.weapon_icon(form), emblem({emblem_x, 5, 34, 34}));
    }
    line(h, tab, name, {emblem_x + gap, 0, std::max(0.0, width - emblem_x - gap), 44}, 18, color);
    // The stroke between two tabs only where it keeps clear of the name before it and the emblem after it (tabs
    // on a phone are tight).
    if (i > 0 && previous_end + 4.0 <= width - 8.0 && emblem_x >= 12.0) {
      // Added to the modal rather than to a tab because its box crosses the boundary, from 8
      // before it to 12 after it. Those are the same 8 and 12 that the condition tests.
      line(h, *h.modal, "／", {width * static_cast<double>(i) - 8.0, y, 20, 44}, 18, {0.94, 0.9, 0.82, 0.25});
    }
    // Measured from this tab's own left edge, so the next round can compare it directly with the
    // tab width.
    previous_end = emblem_x + gap + name_w;
  }
}

void ExperiencePages::wallet() {
  Hud& h = h_;
  const double width = h.wallet_width();
  h.ui->currency(*h.modal, h.profile.cores, {h.header_right() - width, 0, width, 40}, 20, "", true);
}

// Accepts two shapes of saved run. If `saved` is an object, the presence of a `checkpoint` key in
// it decides alone; otherwise the separate `checkpoint` must be a non-empty object. Whether the
// run can really be resumed is a different question, which the footer puts to the game.
bool ExperiencePages::has_saved_run() const {
  const auto& saved = h_.profile.active_run;
  if (!saved) return false;
  if (saved->saved.is_object()) return saved->saved.contains("checkpoint");
  return saved->checkpoint.is_object() && !saved->checkpoint.empty();
}

void ExperiencePages::depart() {
  Hud& h = h_;
  Profile& profile = h.profile;
  const std::string before = profile.selected_weapon;
  profile.selected_weapon = h.prepare_weapon;
  // Cleared before the start is tried, so the question does not stay open if the start is refused.
  h.overlay_kind = OverlayKind::none;
  if (h.game.start(-1, h.prepare_weapon)) return;  // the run's change of state takes the page to play
  // The weapon goes back before the refresh and the sync, so neither runs with the refused choice
  // in the profile.
  profile.selected_weapon = before;
  h.game.refresh_title_progression();
  h.sync();
}

void ExperiencePages::prepare() {
  Hud& h = h_;
  h.header("出发整备");
  wallet();
  // An unknown id falls back to `claw` for the tab row and the unlock check; `prepare_weapon`
  // itself is not changed here.
  const std::string weapon = Weapons::is_weapon(h.prepare_weapon) ? h.prepare_weapon : "claw";
  const bool unlocked = h.profile.weapon_unlocked(weapon);
  std::vector<std::string> names(Loadout::TAB_NAMES.begin(), Loadout::TAB_NAMES.end());
  std::vector<std::string> keys(Weapons::IDS.begin(), Weapons::IDS.end());
  // Callbacks capture the root, not `this`: the builder can be gone by the time a tab is pressed.
  Hud* hud = &h;
  tabs(names, keys, weapon, h.top, [hud](const std::string& key) {
    hud->prepare_weapon = key;
    hud->sync();
  });

  // The tabs are 44 high, which leaves a gap of 10 above the body.
  const double y0 = h.top + 54.0;
  if (h.narrow()) {
    narrow_body(y0, unlocked);
    footer(unlocked);
    return;
  }
  const double height = std::max(0.0, h.bottom - y0);
  const double left_w = std::min(300.0, 0.25 * h.w);
  // The weapon's still picture: the traveler, a silhouette while the weapon is locked. The moving preview of its
  // moves belongs to the move previews.
  const double figure_h = std::min(left_w * 1.1, height * 0.82);
  // Centred in the column's height. On a low page the 0.82 share of the height limits the picture;
  // otherwise the column's width does.
  still_picture({0, y0 + (height - figure_h) / 2.0, left_w, figure_h}, *h.modal, unlocked);
  h.ui->separator(*h.modal, {left_w + 4.0, y0, 8, height}, true);

  const double middle_x = left_w + 20.0;
  // The 36 is the 20 before this column plus 16 of the 24 after it. At a page width of 1000 the
  // left column is 250, this one starts at 270 and is 714 * 0.51 = 364.14 wide, and the right one
  // gets the 341.86 left from 658.14 on.
  const double middle_w = (h.w - left_w - 36.0) * 0.51;
  weapon_column(middle_x, y0, middle_w, height, unlocked);
  const double right_x = middle_x + middle_w + 24.0;
  h.ui->separator(*h.modal, {right_x - 16.0, y0, 8, height}, true);
  right_column(*h.modal, right_x, y0, std::max(0.0, h.w - right_x));
  footer(unlocked);
}

void ExperiencePages::still_picture(const Rect& rect, Control& parent, bool unlocked) {
  TravelerView& still = parent.add<TravelerView>();
  still.figure = h_.art.ui_traveler();
  still.rect = rect;
  if (!unlocked) still.tint = kSilhouette;
}

void ExperiencePages::narrow_body(double y0, bool unlocked) {
  Hud& h = h_;
  // An upright phone: the three columns stack in a scrolling body above the two footer rows. The picture and the
  // weapon's name and texts share the first rows, the skill runs the full width under them, then the relics,
  // the difficulty and the map notes as in the right column.
  const double footer_top = footer_stacked() ? h.h - 48.0 - kFooterRow : h.h - 48.0;
  // Positions inside the body count from its own top, so the rows below start again at 0. The 8
  // keeps a gap above the footer.
  Control& body = h.scroll({0, y0, h.w, std::max(0.0, footer_top - 8.0 - y0)});
  const int form = Weapons::form(h.prepare_weapon);
  const WeaponRow row = Weapons::row(form);
  const double figure_w = std::min(120.0, 0.3 * h.w);
  still_picture({0, 0, figure_w, figure_w * 1.1}, body, unlocked);
  const double x = figure_w + 12.0;
  const double width = std::max(0.0, h.w - x);
  h.ui->picture(body, h.art.weapon_icon(form), {x, 0, 36, 36});
  line(h, body, row.name, {x + 44.0, 0, width - 44.0, 36}, 24, Hud::CREAM, true);
  h.ui->rule(body, {x, 40, width, 1}, {0.84, 0.71, 0.49, 0.6});
  // The returned value is where the next block starts, so longer wrapped texts push everything
  // after them down.
  double y = h.paragraph(body, row.role, x, 48, width, 18, Hud::GOLD);
  y = h.paragraph(body, std::string(Loadout::short_description(Weapons::id(form))), x, y, width, 15);
  // The skill starts below the texts or the picture, whichever reaches lower. On a page 390 wide
  // the picture is 117 by 128.7, so the skill starts at 136.7 or further down.
  y = std::max(y, figure_w * 1.1 + 8.0);
  y = h.paragraph(body, row.skill, 0, y, h.w, 17, Hud::CYAN);
  Label& text = skill_text(body, {0, y, h.w, 0}, unlocked);
  // The wrapped height depends on the width, so the label is made with height 0, measured, and
  // only then given its height.
  text.rect.h = text.measure().y;
  y += text.rect.h + 8.0;
  h.ui->separator(body, {0, y, h.w, 8});
  y += 16.0;
  right_column(body, 0, y, h.w);
  // The last row of `right_column` starts at 140 and is 40 high, hence 180. A row added there
  // needs this number raised too, or the scroll area ends short of it.
  body.rect.h = y + 180.0;
}

void ExperiencePages::weapon_column(double x, double y, double width, double height, bool unlocked) {
  Hud& h = h_;
  const int form = Weapons::form(h.prepare_weapon);
  const WeaponRow row = Weapons::row(form);
  // Rows sit at fractions of this span, and the cap of 240 stops a tall page from spreading them
  // apart. At 240 the role is 62.4 down, and the skill text fills 177.6 to 240.
  const double span = std::min(height, 240.0);
  h.ui->picture(*h.modal, h.art.weapon_icon(form), {x, y, 36, 36});
  line(h, *h.modal, row.name, {x + 44.0, y, width - 44.0, 36}, 24, Hud::CREAM, true);
  h.ui->rule(*h.modal, {x, y + 40.0, width, 1}, {0.84, 0.71, 0.49, 0.6});
  line(h, *h.modal, row.role, {x, y + 0.26 * span, width, 26}, 18, Hud::GOLD);
  h.ui->label(*h.modal, std::string(Loadout::short_description(Weapons::id(form))), {x, y + 0.43 * span, width, 24},
              15);
  line(h, *h.modal, row.skill, {x, y + 0.6 * span, width, 24}, 17, Hud::CYAN);
  skill_text(*h.modal, {x, y + 0.74 * span, width, 0.26 * span}, unlocked);
}

Label& ExperiencePages::skill_text(Control& parent, const Rect& rect, bool unlocked) {
  Hud& h = h_;
  const int form = Weapons::form(h.prepare_weapon);
  const std::string detail = unlocked ? Weapons::row(form).skill_text
                                      : Weapons::unlock_progress(Weapons::id(form), h.profile.records.best_stage);
  Label& text = h.ui->label(parent, detail, rect, 14);
  text.center_vertically = false;
  // The entry holds the label's address, so it must not be used after the page's controls are
  // destroyed.
  h.dynamic["prepare_skill_text"] = &text;
  return text;
}

void ExperiencePages::right_column(Control& parent, double x, double y, double width) {
  Hud& h = h_;
  Profile& profile = h.profile;
  Hud* hud = &h;

  InkButton& relics = h.action(
      "", {x, y, width, 62}, [hud] { hud->navigate(PageName::relics); }, "prepare_relics", false, false, 17, &parent);
  h.ui->text_only(relics);
  line(h, relics, "携带遗物", {0, 0, width - 80.0, 24}, 15, Hud::CREAM);
  line(h, relics, format("%d/2", static_cast<int>(profile.equipped_relics.size())), {width - 64.0, 0, 40, 24}, 15,
       Hud::CYAN);
  h.ui->glyph(relics, GlyphSymbol::right, {width - 22.0, 4, 16, 16}, Hud::CREAM);
  const double slot_w = width / 2.0;
  // Two slots are drawn whatever the list holds: carried relics fill them from the left, and a
  // slot without one shows a plus.
  for (size_t i = 0; i < 2; ++i) {
    const double sx = slot_w * static_cast<double>(i);
    if (i < profile.equipped_relics.size()) {
      const std::string& id = profile.equipped_relics[i];
      h.ui->picture(relics, h.art.relic_icon(id), {sx, 28, 32, 32});
      line(h, relics, std::string(Relics::name_of(id)), {sx + 36.0, 28, slot_w - 40.0, 32}, 14, Hud::CREAM);
    } else {
      h.ui->glyph(relics, GlyphSymbol::plus, {sx + 4.0, 32, 24, 24}, {Hud::DIM.r, Hud::DIM.g, Hud::DIM.b, 0.5});
      line(h, relics, "空遗物位", {sx + 36.0, 28, slot_w - 40.0, 32}, 14, Hud::DIM);
    }
  }

  InkButton& difficulty = h.action(
      "", {x, y + 64.0, width, 48},
      [hud] {
        Profile& p = hud->profile;
        const int old = p.difficulty;
        // Steps up and wraps to 0: with level 2 unlocked the order is 0, 1, 2, 0. The max keeps
        // the divisor at 1 or more even for a negative unlocked level.
        p.difficulty = (old + 1) % (std::max(0, p.unlocked_difficulty) + 1);
        p.dirty = true;
        // A failed save brings the old level back, and the sync runs either way.
        if (!p.save()) p.difficulty = old;
        hud->sync();
      },
      "prepare_difficulty", false, false, 17, &parent);
  h.ui->quiet_button(difficulty);
  line(h, difficulty, "难度", {12, 0, 60, 48}, 17, Hud::CREAM);
  const double capsule_x = 76.0;
  const double capsule_w = std::max(0.0, width - capsule_x - 8.0);
  InkPanel& capsule = h.ui->capsule(difficulty, {capsule_x, 6, capsule_w, 36});
  // The brush capsule in dark ink, so the cyan level reads on it.
  if (capsule.paint != nullptr) capsule.paint->modulate = kCapsuleInk;
  // The two arrows are only drawn. The whole row is one button, so a press on either side raises
  // the level.
  h.ui->glyph(capsule, GlyphSymbol::back, {10, 10, 16, 16}, Hud::DIM);
  h.ui->glyph(capsule, GlyphSymbol::right, {capsule_w - 26.0, 10, 16, 16}, Hud::CREAM);
  Label& level =
      line(h, capsule, Loadout::difficulty_text(profile.difficulty), {28, 0, capsule_w - 56.0, 36}, 17, Hud::CYAN);
  level.align = Label::Align::center;

  h.ui->rule(parent, {x, y + 114.0, width, 1}, {0.84, 0.71, 0.49, 0.6});
  line(h, parent, "每局随机一图 · 同图三阶段", {x, y + 116.0, width, 22}, 13, Hud::CREAM);

  InkButton& maps = h.action(
      "", {x, y + 140.0, width, 40}, [hud] { hud->navigate(PageName::map_guide); }, "map_guide", false, false, 17,
      &parent);
  h.ui->text_only(maps);
  h.ui->glyph(maps, GlyphSymbol::map, {0, 8, 24, 24}, Hud::CYAN);
  line(h, maps, "地图手札", {30, 0, 120, 40}, 15, Hud::CYAN);
  h.ui->glyph(maps, GlyphSymbol::right, {152, 12, 16, 16}, Hud::CYAN);
}

// The sum is 512: practice, a gap, resume, a gap and departure. A page 511 wide stacks and one 512
// wide does not. Only the width counts, not whether a resume button is shown, so `narrow_body` and
// `footer` reach the same answer.
bool ExperiencePages::footer_stacked() const {
  return h_.w < 144.0 + 8.0 + 144.0 + 8.0 + 208.0;
}

void ExperiencePages::footer(bool unlocked) {
  Hud& h = h_;
  Run& game = h.game;
  Hud* hud = &h;
  const double y = h.h - 48.0;
  // On an upright phone practice and resume go to a row above the departure, so that no two touch areas overlap.
  const double upper = footer_stacked() ? y - kFooterRow : y;

  InkButton& go = h.action(
      unlocked ? "开始远征" : "尚未解锁", {h.w - 208.0, y, 208, 48},
      [hud] {
        // A saved run that could still be resumed would be replaced for good: ask first.
        if (hud->game.can_resume_checkpoint()) {
          hud->overlay_kind = OverlayKind::confirm_depart;
          hud->sync();
          return;
        }
        // Makes a fresh builder for the call; `depart` needs nothing but the root, so a temporary
        // is enough.
        ExperiencePages(*hud).depart();
      },
      "depart", true, false, 18);
  if (!unlocked) h.ui->disable_button(go);

  // Practising the weapon's moves comes with the practice overlay; until then the button is shown but off.
  InkButton& practice = h.action(
      "", {0, upper, 144, 48}, [] {}, "open_demo");
  h.ui->text_only(practice);
  h.ui->picture(practice, h.art.action_icon("dodge"), {4, 10, 28, 28});
  line(h, practice, "招式演练", {38, 0, 104, 48}, 16, Hud::CREAM);
  h.ui->disable_button(practice);

  // A saved run that cannot be resumed still gets its button, disabled and with a caption saying
  // so. With no saved run the place stays empty.
  if (has_saved_run()) {
    const bool resumable = game.can_resume_checkpoint();
    InkButton& resume = h.action(
        resumable ? "继续远征" : "续关不可用", {152, upper, 144, 48},
        [hud] {
          if (hud->game.resume_checkpoint()) return;
          hud->sync();
          // The general message appears only when the profile carries no error text of its own.
          if (hud->profile.error.empty()) hud->message("续关资料无法恢复");
        },
        "resume_expedition");
    if (!resumable) h.ui->disable_button(resume);
  }
}
