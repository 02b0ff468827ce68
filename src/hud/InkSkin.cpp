/*
 * Paints the skin afresh from its current state at each draw, so a changed flag needs no further
 * call here. `draw` first settles the size and whether the skin is lit or down, then picks by
 * kind: `paper` for the rounded kinds, `cut_panel` for the octagonal ones, a few direct strokes or
 * one picture for the rest. Textures come through the borrowed `Paint` pointer, which may be null
 * and is tested before use.
 */
#include "hud/InkSkin.h"

#include <algorithm>
#include <array>
#include <utility>

#include "hud/Paint.h"
#include "platform/Canvas.h"
#include "platform/ui/Button.h"

namespace {

Color with_alpha(Color c, double a) {
  return {c.r, c.g, c.b, a};
}

// The search starts at the parent, so the control itself never counts, and with nested buttons the
// innermost one wins.
const Button* owner_of(const Control& control) {
  for (const Control* p = control.parent(); p != nullptr; p = p->parent()) {
    if (const auto* button = dynamic_cast<const Button*>(p)) return button;
  }
  return nullptr;
}

}  // namespace

InkSkin::InkSkin(Paint* paint) : paint_(paint) {
  mouse_filter = MouseFilter::ignore;
}

// A shorter side of 20 gives 4.4; one of 40 would give 8.8 and is held at 5. Staying below half
// the side keeps two neighbouring cuts from meeting.
double InkSkin::corner_cut(Vec2 box) {
  return std::min(5.0, 0.22 * std::min(box.x, box.y));
}

bool InkSkin::shows_focus() const {
  if (focused) return true;
  const Button* owner = follows_owner ? owner_of(*this) : nullptr;
  return owner != nullptr && owner->focused();
}

// A disabled owner lends no pressed look, but the skin's own flag counts regardless. Focus has no
// such test.
bool InkSkin::shows_pressed() const {
  if (pressed) return true;
  const Button* owner = follows_owner ? owner_of(*this) : nullptr;
  return owner != nullptr && !owner->disabled && (owner->pressed() || owner->held());
}

void InkSkin::ring(Canvas& canvas, Paint& paint, Vec2 center, double radius, bool active, bool down) {
  const Picture& piece = paint.part(active ? 5 : 4);
  if (piece.valid()) canvas.draw_picture(piece, {center.x - radius, center.y - radius, 2 * radius, 2 * radius});
  // The disc stops 5 units inside the radius; the floor at zero keeps a ring smaller than that
  // from getting a negative radius.
  if (down) canvas.fill_circle(center, std::max(0.0, radius - 5.0), {0.35, 0.68, 0.69, 0.18});
}

void InkSkin::draw(Canvas& canvas) const {
  // With `fills_parent` the skin's own rect size is ignored, unless it has no parent.
  const Vec2 size = fills_parent && parent() != nullptr ? parent()->rect.size() : rect.size();
  const bool lit = selected || shows_focus();
  const bool down = shows_pressed();
  // Sinking moves the drawing without resizing it: a 100 x 40 skin has its box at (1, 1), 98 x 38,
  // and at (1, 2) while down.
  const Rect whole = Rect::from({0.0, sinks && down ? 1.0 : 0.0}, size);
  const Rect box = whole.inset(1.0, 1.0, 1.0, 1.0);
  switch (kind) {
    case SkinKind::note:
    case SkinKind::tab:
      return;
    case SkinKind::card:
    case SkinKind::popup:
    case SkinKind::chip:
    case SkinKind::selected_row:
      paper(canvas, box, lit);
      return;
    case SkinKind::quiet:
      // At rest this kind is invisible.
      if (lit || down) cut_panel(canvas, box, down);
      return;
    case SkinKind::row:
    case SkinKind::button:
      // Tests focus rather than `lit`, so `selected` alone changes nothing on these two kinds.
      if (shows_focus() || down) {
        canvas.fill_rounded_rect(box, 10.0, {0.26, 0.42, 0.43, down ? 0.4 : 0.23});
        const double y = box.y + box.h - 3.0;
        canvas.draw_line({box.x + 14.0, y}, {box.x + box.w - 14.0, y}, with_alpha(GOLD, 0.65), 1.0);
      }
      return;
    case SkinKind::primary:
      if (source.valid()) canvas.draw_picture(source, whole, down ? Color{0.86, 0.91, 0.88, 1.0} : Color{});
      return;
    case SkinKind::panel:
      cut_panel(canvas, box, down);
      return;
  }
}

void InkSkin::paper(Canvas& canvas, const Rect& box, bool lit) const {
  const double radius = kind == SkinKind::card || kind == SkinKind::popup ? 15.0 : 12.0;
  Color fill{0.035, 0.075, 0.115, kind == SkinKind::popup ? 0.88 : 0.54};
  Color border = with_alpha(EDGE, 0.8);
  if (kind == SkinKind::selected_row) {
    fill = {0.14, 0.39, 0.4, 0.3};
    border = with_alpha(CYAN, 0.5);
  } else if (kind == SkinKind::chip) {
    fill = {0.12, 0.24, 0.29, 0.35};
    border = with_alpha(CYAN, 0.48);
  }
  // Lit (selected or focused), the edge turns gold and doubles; a card has no edge at all.
  double width = 1.0;
  // Only the edge changes here, never the fill; a card, having no edge, shows its lit state
  // through the picture and flourishes below.
  if (lit) {
    border = with_alpha(GOLD, 0.95);
    width = 2.0;
  }
  canvas.fill_rounded_rect(box, radius, fill);
  if (kind != SkinKind::card) canvas.outline_rounded_rect(box, radius, border, width);
  if (kind == SkinKind::card) {
    // At rest the paper is dimmed blue; lit it shows as painted, with gold flourishes in two opposite corners.
    if (paint_ != nullptr && paint_->part(2).valid()) {
      canvas.draw_picture(paint_->part(2), box, lit ? Color{} : Color{0.38, 0.58, 1.5, 0.48});
    }
    if (lit) {
      // Fixed distances from the corner, not scaled with the card. Subtracting them at the
      // opposite corner gives the same curve turned by half a circle: from a box at (1, 1), the
      // first starts at (5, 34) and ends at (56, 4).
      const std::array<Vec2, 4> offsets = {Vec2{0, 30}, Vec2{3, 12}, Vec2{14, 2}, Vec2{51, 0}};
      const Vec2 top_left = box.position() + Vec2{4, 3};
      const Vec2 bottom_right = box.end() - Vec2{4, 3};
      std::array<Vec2, 4> first{};
      std::array<Vec2, 4> second{};
      for (size_t i = 0; i < offsets.size(); ++i) {
        first[i] = top_left + offsets[i];
        second[i] = bottom_right - offsets[i];
      }
      canvas.draw_polyline(first, GOLD, 2.0, false, true);
      canvas.draw_polyline(second, GOLD, 2.0, false, true);
    }
  } else if (kind == SkinKind::popup && paint_ != nullptr && paint_->part(3).valid()) {
    canvas.draw_picture(paint_->part(3), box, {0.8, 0.85, 0.86, 0.55});
  }
}

void InkSkin::cut_panel(Canvas& canvas, const Rect& box, bool down) const {
  const bool quiet = kind == SkinKind::quiet;
  Color fill = quiet ? Color{0.55, 0.65, 0.68, 0.035} : Color{0.075, 0.135, 0.185, 0.78};
  Color edge = quiet ? with_alpha(BONE, 0.18) : with_alpha(EDGE, 0.62);
  // In this order, so a selected and focused panel keeps the selection's edge and a pressed one its fill.
  if (shows_focus()) edge = with_alpha(GOLD, 0.62);
  if (selected) {
    fill = {0.28, 0.27, 0.18, 0.38};
    edge = with_alpha(GOLD, 0.58);
  }
  if (down) fill = {0.12, 0.25, 0.29, 0.95};
  const double cut = corner_cut(box.size());
  const double x0 = box.x, y0 = box.y, x1 = box.x + box.w, y1 = box.y + box.h;
  // The points run around the box in order, since the fill and the closed outline share them.
  const std::array<Vec2, 8> octagon = {Vec2{x0 + cut, y0}, Vec2{x1 - cut, y0}, Vec2{x1, y0 + cut}, Vec2{x1, y1 - cut},
                                       Vec2{x1 - cut, y1}, Vec2{x0 + cut, y1}, Vec2{x0, y1 - cut}, Vec2{x0, y0 + cut}};
  canvas.fill_polygon(octagon, fill);
  canvas.draw_polyline(octagon, edge, 1.0, true, true);
  // Three faint strokes near the top edge, the middle one a little slanted.
  const double length = std::min(28.0, 0.06 * box.w);
  // Each pair is a start as a share of the width and a starting depth; all end at depth 2. The
  // last ends by 0.74 + 0.06 = 0.8 of the width, so it stays inside the box.
  for (const auto& [at, drop] : std::array<std::pair<double, double>, 3>{{{0.16, 2}, {0.45, 3}, {0.74, 2}}}) {
    const double x = x0 + at * box.w;
    canvas.draw_line({x, y0 + drop}, {x + length, y0 + 2}, with_alpha(BONE, 0.025), 1.0);
  }
  if (kind == SkinKind::panel) {
    const Vec2 tick = box.position() + Vec2{6, 6};
    const std::array<Vec2, 3> arms = {tick + Vec2{0, 5}, tick, tick + Vec2{5, 0}};
    canvas.draw_polyline(arms, with_alpha(BONE, 0.24), 1.0, false, true);
  }
}
