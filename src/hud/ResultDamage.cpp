/*
 * Turns a damage report into controls for two places: the face of a summary button and the body of
 * a popup. The snapshot makes a report from the run, and the drawing methods take one and add
 * their controls to the given parent. Both places treat the first row as the leading source and
 * share one choice of icons, so the rows must come sorted by size. The popup body is laid out with
 * a running y that becomes the returned height.
 */
#include "hud/ResultDamage.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "combat/Forms.h"
#include "hud/Hud.h"
#include "hud/InkButton.h"
#include "hud/Paint.h"
#include "platform/Canvas.h"
#include "platform/ui/CustomControl.h"
#include "platform/ui/Label.h"
#include "run/Run.h"
#include "world/Art.h"

namespace {

constexpr Color kBarEdge = Color::hex("182938");

Label& line(Hud& h, Control& parent, const std::string& text, const Rect& rect, double size, Color color,
            bool heading = false, Label::Align align = Label::Align::left) {
  Label& label = h.ui->label(parent, text, rect, size, color, heading);
  label.wrap = false;
  label.align = align;
  return label;
}

Color darker(Color c, double amount) {
  return {c.r * (1 - amount), c.g * (1 - amount), c.b * (1 - amount), c.a};
}

// The share bar: each source's span in its colour with a wavering top and bottom edge, a light line along its top
// and a dark stroke at its end; spans narrower than 0.35 units are skipped.
void share_bar(Canvas& canvas, const std::vector<DamageRow>& rows, Vec2 size) {
  // The bar keeps 2 units free at each end, which is why the shares divide the width less 4.
  double x = 2.0;
  for (const DamageRow& row : rows) {
    const double span = row.share * (size.x - 4.0);
    if (span < 0.35) {
      // A skipped sliver still moves x on, so the later spans keep their true places.
      x += span;
      continue;
    }
    std::vector<Vec2> points;
    // The outline runs left to right along the top and back along the bottom, so it never crosses
    // itself. The wave depends on the position in the bar, not in the span, so neighbouring spans
    // meet at the same height.
    for (int i = 0; i <= 8; ++i) {
      const double a = x + span * i / 8.0;
      points.push_back({a, 2.5 + 1.3 * std::sin(0.13 * a)});
    }
    for (int i = 8; i >= 0; --i) {
      const double a = x + span * i / 8.0;
      points.push_back({a, size.y - 2.5 + 1.6 * std::sin(0.16 * a)});
    }
    canvas.fill_polygon(points, darker(row.color, 0.24));
    canvas.draw_line({x, 6}, {x + span, 6}, {row.color.r, row.color.g, row.color.b, 0.64}, 2.0);
    canvas.draw_line({x + span, 3}, {x + span, size.y - 3}, kBarEdge, 1.0);
    x += span;
  }
}

}  // namespace

DamageReport ResultDamage::snapshot() const {
  const Run& game = h_.game;
  // A run without forms reports as form 0, the same fallback the icons use.
  return DamageReport::of(game.damage_breakdown(), game.forms != nullptr ? game.forms->current : 0,
                          game.linked_damage_partial);
}

void ResultDamage::icon(Control& parent, const DamageRow& row, const Rect& rect) {
  Hud& h = h_;
  // The form is read from the run when the icon is made, not from the report.
  const int form = h.game.forms != nullptr ? h.game.forms->current : 0;
  if (row.id == "attack") {
    h.ui->picture(parent, h.art.weapon_icon(form), rect);
  } else if (row.id == "skill") {
    h.ui->picture(parent, h.art.skill_icon(form), rect);
  } else if (row.id == "predator" || row.id == "corrosion" || row.id == "servant") {
    // These three sources borrow upgrade icons, and two of them go by another id there: predator
    // uses bloodthirst and servant uses servitude.
    h.upgrade_icon(parent,
                   row.id == "predator"    ? "bloodthirst"
                   : row.id == "corrosion" ? "corrosion"
                                           : "servitude",
                   rect);
  } else {
    h.ui->glyph(parent, row.id == "relic" ? GlyphSymbol::shield : GlyphSymbol::battle, rect.inset(3, 3, 3, 3),
                row.color);
  }
}

void ResultDamage::summary(InkButton& button, const DamageReport& report) {
  Hud& h = h_;
  const double w = button.rect.w;
  h.ui->picture(button, h.paint.part(5), {8, 7, 44, 44});
  // Guards each read of the first row below; without damage the face shows a dim glyph and a plain
  // message instead.
  const bool any = report.total > 0.0 && !report.rows.empty();
  if (any)
    icon(button, report.rows[0], {14, 13, 32, 32});
  else
    h.ui->glyph(button, GlyphSymbol::battle, {14, 13, 32, 32}, Hud::DIM);
  line(h, button, "本局伤害", {62, 6, 160, 20}, 13, Hud::CREAM, true);
  const std::string amount = DamageReport::amount_text(report.total);
  line(h, button, amount, {62, 26, 220, 28}, 22, Hud::GOLD, true);
  // The block ends 30 units before the right edge, which leaves room for the arrow that starts at
  // w - 26.
  const Rect right{w - 300.0, 0, 270, 58};
  if (any) {
    const std::string share = DamageReport::percent(report.rows[0].share);
    const std::string name = report.rows[0].name + "  ";
    const FontPtr& font = h.art.ui_font();
    // The share is measured first because the name is right-aligned to end where the share begins.
    // Without a font a fixed 48 units stand in.
    const double share_w = font != nullptr ? font->measure(share, 13) + 4.0 : 48.0;
    // On a narrow page the leading source would run into the total: it moves up beside the heading.
    const double name_w = font != nullptr ? font->measure(name, 13) : 0.0;
    const FontPtr& heading = h.art.title_font();
    const double amount_end = 62.0 + (heading != nullptr ? heading->measure(amount, 22) : 0.0);
    // Compares the total's end plus a gap of 8 with the name's left edge. With w 360, a total
    // ending at 150, a share 40 wide and a name 140 wide, 158 is past 150, so both move up to the
    // 20-unit heading row.
    const bool beside = amount_end + 8.0 > w - 30.0 - share_w - name_w;
    const double top = beside ? 6.0 : 0.0;
    const double tall = beside ? 20.0 : 58.0;
    line(h, button, share, {w - 30.0 - share_w, top, share_w, tall}, 13, Hud::CYAN, false, Label::Align::right);
    line(h, button, name, {right.x, top, right.w - share_w, tall}, 13, Hud::CREAM, false, Label::Align::right);
  } else {
    line(h, button, "本局尚未造成伤害", right, 13, Hud::DIM, false, Label::Align::right);
  }
  h.ui->glyph(button, GlyphSymbol::right, {w - 26.0, 21, 16, 16}, Hud::GOLD);
  button.tooltip = "查看伤害统计";
}

double ResultDamage::detail(Control& body, double width, const DamageReport& report, bool all_sources) {
  Hud& h = h_;
  double y = 0.0;
  if (report.partial) {
    line(h, body, "旧检查点缺少此前的联动伤害记录", {0, y, width, 20}, 12, Hud::GOLD);
    y += 24.0;
  }
  // With all sources asked for, a zero total passes by this message and the lead block, and the
  // rows are still listed with their zero amounts.
  if (report.total <= 0.0 && !all_sources) {
    h.ui->glyph(body, GlyphSymbol::battle, {(width - 32.0) / 2.0, y + 8.0, 32, 32}, Hud::DIM);
    line(h, body, "本局尚未造成伤害", {0, y + 48.0, width, 28}, 17, Hud::CREAM, true, Label::Align::center);
    return y + 91.0;
  }
  if (report.total > 0.0) {
    const DamageRow& lead = report.rows[0];
    h.ui->picture(body, h.paint.part(4), {0, y, 54, 54});
    icon(body, lead, {8, y + 8.0, 38, 38});
    line(h, body, "最高伤害来源", {64, y, 160, 18}, 12, Hud::DIM);
    line(h, body, lead.name, {64, y + 18.0, width - 170.0, 30}, 22, lead.color, true);
    line(h, body, DamageReport::percent(lead.share), {width - 110.0, y + 4.0, 110, 34}, 26, lead.color, true,
         Label::Align::right);
    line(h, body, "总伤害 " + DamageReport::amount_text(report.total), {width - 220.0, y + 38.0, 220, 18}, 13,
         Hud::CREAM, false, Label::Align::right);
    CustomControl& bar = body.add<CustomControl>();
    bar.rect = {3, y + 60.0, width - 6.0, 19};
    bar.mouse_filter = MouseFilter::ignore;
    // The bar keeps its own copy of the rows, because painting happens after this method has
    // returned and the report is only borrowed.
    bar.paint = [rows = report.rows](Canvas& canvas, const CustomControl& c) {
      share_bar(canvas, rows, c.rect.size());
    };
    y += 83.0;
  }
  int listed = 0;
  for (const DamageRow& row : report.rows) {
    // Stopping at the first zero row is enough only because the rows are sorted by size. The full
    // list has neither limit.
    if (!all_sources && (row.amount <= 0.0 || listed >= 3)) break;
    icon(body, row, {0, y + 3.0, 27, 27});
    line(h, body, row.name, {36, y, width * 0.45, 33}, 15, Hud::CREAM);
    // Amounts end at 80% of the width and percentages at the full width, so both columns line up
    // on the right.
    line(h, body, DamageReport::amount_text(row.amount), {width * 0.45, y, width * 0.35, 33}, 15, Hud::CREAM, false,
         Label::Align::right);
    line(h, body, DamageReport::percent(row.share), {width * 0.8, y, width * 0.2, 33}, 13, row.color, false,
         Label::Align::right);
    y += 33.0;
    ++listed;
  }
  // Three rows under the lead block give 83 + 99 + 3 = 185; the checkpoint notice adds 24.
  return y + 3.0;
}
