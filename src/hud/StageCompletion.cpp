/*
 * Builds the page shown when a stage is completed: the beaten boss, the stage's gains with the
 * save state, what comes next, and two footer buttons. The width decides the layout: a narrow page
 * stacks the sections in a scrolling body, a wider one sets three columns on the page itself. The
 * same small helpers for cores, heal and save lines serve both layouts. Nothing in the run changes
 * until a button's handler calls it.
 */
#include "hud/StageCompletion.h"

#include <algorithm>
#include <string>

#include "base/Format.h"
#include "combat/Weapons.h"
#include "enemies/Expedition.h"
#include "hud/Hud.h"
#include "hud/InkButton.h"
#include "hud/logic/MilestoneCores.h"
#include "menus/ExperiencePages.h"
#include "platform/ui/Label.h"
#include "profile/Profile.h"
#include "run/Run.h"
#include "run/RunRules.h"
#include "world/Art.h"

namespace {

// The footer row above going on on an upright phone: a button's 48 and the gap between rows.
constexpr double kFooterRow = 56.0;

Label& line(Hud& h, Control& parent, const std::string& text, const Rect& rect, double size, Color color,
            bool heading = false) {
  Label& label = h.ui->label(parent, text, rect, size, color, heading);
  label.wrap = false;
  return label;
}

}  // namespace

void StageCompletion::build() {
  Hud& h = h_;
  Run& game = h.game;
  // The stage index counts from 0, so index 2 is the third and last stage; titles add 1 for this
  // stage and 2 for the next.
  const bool final_stage = game.stage_index >= 2;
  h.header(final_stage ? "三重影潮已平息" : format("第%d阶段完成", game.stage_index + 1));
  ExperiencePages(h).wallet();
  h.ui->stage_rail(*h.modal, {0.22 * h.w, h.top + 4.0, 0.56 * h.w, 32}, game.stage_index + 1);

  const double top = h.top + 48.0;
  // Both footer buttons are 208 x 48. Below a width of 424 the leaving button is lifted by 56,
  // which keeps 8 units between the two.
  const double y = h.h - 48.0;
  // On a page too narrow for both in one row (an upright phone) leaving goes to a row above going on, so that
  // the two touch areas never overlap.
  const double leave_y = h.w < 208.0 + 8.0 + 208.0 ? y - kFooterRow : y;
  if (h.narrow()) {
    // An upright phone: the three columns stack in a scrolling body above the footer rows.
    Control& body = h.scroll({0, top, h.w, std::max(0.0, leave_y - 12.0 - top)});
    // The boss and gains rows return heights, which add up to the next section's top.
    const double boss_h = boss_row(body, h.w);
    const double gains_h = gains_rows(body, boss_h, h.w);
    h.ui->separator(body, {0, boss_h + gains_h, h.w, 8});
    // The last section returns its bottom edge, not its height. As the body starts at 0, that edge
    // is the body's full height; stopping short of it would leave the end of the text outside the
    // scrolled content.
    body.rect.h = next_column(body, 0, h.w, boss_h + gains_h + 16.0, final_stage);
  } else {
    const double height = std::max(0.0, h.bottom - top - 8.0);
    boss_column(0.28 * h.w, top, height);
    gains_column(0.28 * h.w + 24.0, 0.34 * h.w - 24.0, top);
    next_column(*h.modal, 0.62 * h.w + 38.0, std::max(0.0, 0.38 * h.w - 38.0), top, final_stage);
  }

  Hud* hud = &h;
  // The handlers run after this method has ended, so they hold the hud pointer and the stage flag
  // by value.
  h.action(
      "带收获归来", {0, leave_y, 208, 48},
      [hud, final_stage] { hud->game.finish(true, final_stage ? "三阶段通关" : "带收获归来"); }, "leave", final_stage,
      false, 18);
  h.action(
      final_stage ? "挑战无尽" : format("继续第%d阶段", game.stage_index + 2), {h.w - 208.0, y, 208, 48},
      [hud, final_stage] {
        if (final_stage)
          hud->game.continue_endless();
        else
          hud->game.continue_stage();
      },
      final_stage ? "endless" : "continue_stage", true, false, 18);
}

std::string StageCompletion::boss_id() const {
  const Run& game = h_.game;
  // The index is held to 0..2 and then checked against the boss order, so a short order gives an
  // empty id.
  const size_t stage = static_cast<size_t>(std::clamp(game.stage_index, 0, 2));
  return stage < game.boss_order.size() ? game.boss_order[stage] : "";
}

const EnemySpec* StageCompletion::boss() const {
  const auto& specs = h_.game.rules->enemy_specs;
  // The cast turns a negative index into a huge one, so the single bound check below covers both
  // ends.
  const size_t index = static_cast<size_t>(h_.game.rules->spec_index(boss_id()));
  return index < specs.size() ? &specs[index] : nullptr;
}

std::string StageCompletion::boss_name() const {
  const EnemySpec* spec = boss();
  // A boss without a spec is still announced, by its id.
  return "已击败 · " + (spec != nullptr ? spec->name : boss_id());
}

void StageCompletion::portrait(Control& parent, const Rect& rect) {
  Hud& h = h_;
  const EnemySpec* spec = boss();
  // The boss's portrait; its moving preview belongs to the move previews.
  if (spec != nullptr && rect.w > 0.0) {
    h.ui->picture(parent, h.art.portrait(spec->appearance.empty() ? spec->id : spec->appearance), rect);
  }
}

void StageCompletion::boss_column(double width, double top, double height) {
  Hud& h = h_;
  // The 42 units kept under the figure hold a gap of 8, the name's 24 and 10 to spare. At a height
  // of 30 the size is -12: the portrait is left out and the name moves up to the top.
  const double figure = std::min(0.8 * width, height - 42.0);
  portrait(*h.modal, {(width - figure) / 2.0, top, figure, figure});
  Label& name = line(h, *h.modal, boss_name(), {0, top + std::max(0.0, figure) + 8.0, width, 24}, 13, Hud::GOLD, true);
  name.align = Label::Align::center;
}

double StageCompletion::boss_row(Control& parent, double width) {
  Hud& h = h_;
  constexpr double kFigure = 80.0;
  portrait(parent, {0, 0, kFigure, kFigure});
  Label& name = line(h, parent, boss_name(), {kFigure + 12.0, 0, std::max(0.0, width - kFigure - 12.0), kFigure}, 13,
                     Hud::GOLD, true);
  name.center_vertically = true;
  return kFigure + 12.0;
}

void StageCompletion::gains_column(double x, double width, double top) {
  Hud& h = h_;
  // The steps follow the blocks' heights: the cores end at 88 and the heal starts at 100, it ends
  // at 130 and the save lines start at 142. A taller block needs these offsets changed too.
  stage_cores(*h.modal, x, top, width);
  heal(*h.modal, x, top + 100.0, width);
  save_lines(*h.modal, x, top + 142.0, width);
}

double StageCompletion::gains_rows(Control& parent, double top, double width) {
  // The cores and the heal side by side, the save lines under both.
  const double half = width / 2.0;
  // Each half gives up 8 units, so a width of 360 makes columns from 0 to 172 and from 188 to 360.
  stage_cores(parent, 0, top, half - 8.0);
  heal(parent, half + 8.0, top, half - 8.0);
  // Taking off the top turns the bottom edge into a height: 126 without a new weapon, 158 with
  // one.
  return save_lines(parent, 0, top + 96.0, width) - top;
}

void StageCompletion::stage_cores(Control& parent, double x, double top, double width) {
  Hud& h = h_;
  h.ui->glyph(parent, GlyphSymbol::eye, {x, top + 4.0, 22, 22}, Hud::GOLD);
  line(h, parent, "阶段收获", {x + 30.0, top, width - 30.0, 30}, 18, Hud::CREAM, true);
  h.ui->currency(parent, MilestoneCores::of_stage(h.game), {x, top + 40.0, width, 48}, 30, "", true, Hud::GOLD, "+");
}

void StageCompletion::heal(Control& parent, double x, double top, double width) {
  Hud& h = h_;
  h.ui->glyph(parent, GlyphSymbol::plus, {x, top + 4.0, 22, 22}, Hud::CYAN);
  // Only announces the heal; no health changes here.
  line(h, parent, "生命恢复 20%", {x + 30.0, top, width - 30.0, 30}, 17, Hud::CYAN, true);
}

double StageCompletion::save_lines(Control& parent, double x, double top, double width) {
  Hud& h = h_;
  Run& game = h.game;
  // Pending changes or a save error each count as not yet saved.
  const bool saved = !h.profile.dirty && h.profile.error.empty();
  line(h, parent, std::string(saved ? "收获已保存" : "收获待保存") + format(" · 累计%d影核", game.banked_cores),
       {x, top, width, 22}, 12, saved ? Hud::CYAN : Hud::GOLD);
  // The weapon line needs both a drop and a weapon id, so the table is never asked for an empty
  // id.
  if (!game.loot_result.dropped || game.loot_result.weapon.empty()) return top + 30.0;
  line(h, parent, "新影武 · " + Weapons::row(game.loot_result.weapon).name, {x, top + 30.0, width, 24}, 13, Hud::GOLD,
       true);
  return top + 62.0;
}

double StageCompletion::next_column(Control& parent, double x, double width, double top, bool final_stage) {
  Hud& h = h_;
  Run& game = h.game;
  // A map that is not found with a negative index falls back to the first one, whose picture is
  // part 5; the second map uses part 10.
  const int map = std::max(0, Expedition::map_index(game.map_id));
  h.ui->picture(parent, h.art.part("ruins_props_experience_r2", 5 * (map + 1)), {x, top, 40, 40});
  line(h, parent, final_stage ? "挑战无尽" : format("第%d阶段", game.stage_index + 2),
       {x + 48.0, top + 4.0, width - 48.0, 32}, 22, Hud::GOLD, true);
  // The paragraph's return value places the closing line, so that line follows the text however it
  // wraps.
  const double next =
      h.paragraph(parent, "敌群组合升级\n首领改变招式顺序与规模\n保留本局构筑与资源", x, top + 52.0, width, 13);
  line(h, parent, "准备好，再继续前行。", {x, next, width, 22}, 12, Hud::CYAN);
  return next + 22.0;
}
