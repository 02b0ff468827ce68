/*
 * Paints the game's combat effect pictures onto a cairo context: warning marks, shadow strokes,
 * weapon pieces, shields, lamps and ribbons. Most painters take a cell rectangle, derive a centre
 * and a working radius from its shorter side, then choose a picture by index; flow instead takes a
 * centre and a size, with a row and a frame. Weapon pieces reuse whip_blade, flow and the crescent
 * helper. The painters share nothing but three palette colours and the context, whose path, line
 * width and transform carry over from one call to the next, so the order of the drawing calls
 * matters.
 */
#include "EffectPainter.h"

#include <algorithm>
#include <cmath>

#include "Ink.h"

namespace {

Vec2 centre(const Rect& r) {
  return {r.x + r.w / 2, r.y + r.h / 2};
}

// A crescent blade across the box, its points toward ±x.
void crescent(cairo_t* cr, Vec2 c, double w, double h, double bend, const Color& edge, const Color& body) {
  // c.y is the line joining the two points, and the blade bulges toward smaller y. A cubic with
  // both controls at height H peaks at 0.75 H, so bend 0.9 puts the outer edge 0.675 h above c.y.
  cairo_move_to(cr, c.x - w / 2, c.y);
  cairo_curve_to(cr, c.x - w / 4, c.y - h * bend, c.x + w / 4, c.y - h * bend, c.x + w / 2, c.y);
  // The return edge has its controls 0.55 h lower, so the blade is about 0.41 h thick in the
  // middle whatever the bend; bend only moves the belly up or down.
  cairo_curve_to(cr, c.x + w / 4, c.y - h * (bend - 0.55), c.x - w / 4, c.y - h * (bend - 0.55), c.x - w / 2, c.y);
  cairo_close_path(cr);
  Ink::fill_lit(cr, Ink::lighter(edge, 0.3), body, c.y - h * bend, c.y);
  Ink::set(cr, Ink::INK, 0.7);
  cairo_set_line_width(cr, h * 0.04);
  // This outlines the same path that was just filled, so it relies on fill_lit leaving the path in
  // place.
  cairo_stroke(cr);
}

const Color PALE = {0.92, 0.9, 1.0, 1};
const Color VIOLET = {0.62, 0.55, 0.92, 1};
const Color DEEP = {0.2, 0.16, 0.34, 1};

}  // namespace

void EffectPainter::threat(cairo_t* cr, int index, const Rect& r) {
  const Vec2 c = centre(r);
  // Half the shorter side less a 6% margin, so round marks stay inside an oblong cell: a 100 by 60
  // cell gives 28.2.
  const double s = std::min(r.w, r.h) / 2 * 0.94;
  const Color white = {1, 1, 1, 1};
  switch (index) {
    case 0:  // calm warning disc: soft fill with a ring
      Ink::soft(cr, c, s, s, white, 0.35, 0.6);
      cairo_arc(cr, c.x, c.y, s * 0.92, 0, 2 * M_PI);
      Ink::set(cr, white, 0.6);
      cairo_set_line_width(cr, s * 0.05);
      cairo_stroke(cr);
      break;
    case 1:  // urgent: a hot ring and cross-hatch
      Ink::soft(cr, c, s, s, white, 0.55, 0.75);
      for (int i = 0; i < 2; ++i) {
        // The outer ring has radius 0.9 s, opacity 0.85 and width 0.07 s; the inner one 0.6 s,
        // 0.55 and 0.04 s.
        cairo_arc(cr, c.x, c.y, s * (0.9 - 0.3 * i), 0, 2 * M_PI);
        Ink::set(cr, white, 0.85 - 0.3 * i);
        cairo_set_line_width(cr, s * (0.07 - 0.03 * i));
        cairo_stroke(cr);
      }
      // Twelve ticks, 30 degrees apart, fill the band between the rings. They gather in one path
      // and are stroked together below, with the 0.04 s line width left over from the inner ring,
      // so changing that ring also changes the ticks.
      for (int i = 0; i < 12; ++i) {
        const Vec2 d = Vec2::from_angle(i * M_PI / 6);
        cairo_move_to(cr, c.x + d.x * s * 0.72, c.y + d.y * s * 0.72);
        cairo_line_to(cr, c.x + d.x * s * 0.88, c.y + d.y * s * 0.88);
      }
      Ink::set(cr, white, 0.9);
      cairo_stroke(cr);
      break;
    case 2:  // dash and line streak
      // Sized from the cell's own width and height instead of s, so that the streak runs the
      // length of an oblong cell.
      Ink::soft(cr, c, r.w * 0.47, r.h * 0.2, white, 0.7, 0.5);
      Ink::ellipse(cr, c, r.w * 0.45, r.h * 0.05);
      Ink::set(cr, white, 0.9);
      cairo_fill(cr);
      break;
    case 3:  // arrowhead, pointing +x
      Ink::poly(
          cr,
          {{c.x + s * 0.9, c.y}, {c.x - s * 0.7, c.y - s * 0.6}, {c.x - s * 0.3, c.y}, {c.x - s * 0.7, c.y + s * 0.6}});
      Ink::fill_lit(cr, {1, 0.96, 0.86, 1}, {1, 0.72, 0.5, 1}, c.y - s, c.y + s);
      Ink::set(cr, Ink::INK, 0.6);
      cairo_set_line_width(cr, s * 0.05);
      cairo_stroke(cr);
      break;
    case 4:  // the sprite and obstacle shadow: a soft oval of near-black, so that whatever tint the game gives
             // it, it darkens the floor under a figure instead of lightening it
      Ink::soft(cr, c, s, s * 0.95, {0.03, 0.035, 0.05, 1}, 0.9, 0.45);
      break;
    case 5:  // obstacle shade and burrow marker: soft, uneven
      for (int i = 0; i < 5; ++i) {
        // The second hash argument separates the x series from the y series. For hash values from
        // 0 to 1 a blob's centre moves at most 0.25 s sideways and 0.15 s up or down, so the five
        // overlap into one uneven patch.
        Ink::soft(cr, c + Vec2{(Ink::hash(i, 5) - 0.5) * s * 0.5, (Ink::hash(i, 6) - 0.5) * s * 0.3}, s * 0.7, s * 0.55,
                  white, 0.32);
      }
      break;
    case 6:  // traveler light and lamp glow
      Ink::soft(cr, c, s, s, white, 0.8, 0.2);
      break;
    // Also catches any index outside 0 to 6.
    default:  // small mark: a pale dash of highlight
      Ink::soft(cr, c, s * 0.8, s * 0.35, white, 0.85, 0.5);
      break;
  }
}

void EffectPainter::shadow_fx(cairo_t* cr, int index, const Rect& r) {
  const Vec2 c = centre(r);
  const double s = std::min(r.w, r.h) / 2 * 0.92;
  switch (index) {
    case 0:  // the resting whip: a curled shadow lash
      Ink::brush(cr, c + Vec2{-s * 0.85, s * 0.4}, c + Vec2{0, -s * 1.1}, c + Vec2{s * 0.85, s * 0.3}, s * 0.22,
                 VIOLET);
      Ink::brush(cr, c + Vec2{-s * 0.8, s * 0.35}, c + Vec2{0, -s * 0.95}, c + Vec2{s * 0.8, s * 0.25}, s * 0.08, PALE);
      break;
    case 1:  // claw marks: three raking slashes
      for (int i = -1; i <= 1; ++i) {
        // The slashes are 0.42 s apart and the violet brush is given 0.2 s, which leaves floor
        // showing between them. A thinner pale stroke follows nearly the same course on top as the
        // bright core.
        Ink::brush(cr, c + Vec2{-s * 0.9, -s * 0.5 + i * s * 0.42}, c + Vec2{0, -s * 0.3 + i * s * 0.42},
                   c + Vec2{s * 0.9, s * 0.2 + i * s * 0.42}, s * 0.2, VIOLET, 0.85);
        Ink::brush(cr, c + Vec2{-s * 0.85, -s * 0.5 + i * s * 0.42}, c + Vec2{0, -s * 0.32 + i * s * 0.42},
                   c + Vec2{s * 0.85, s * 0.18 + i * s * 0.42}, s * 0.07, PALE);
      }
      break;
    case 2:  // the arrow flash: a long bright spark
      Ink::soft(cr, c, s, s * 0.32, VIOLET, 0.7);
      Ink::soft(cr, c + Vec2{s * 0.2, 0}, s * 0.7, s * 0.1, PALE, 1.0, 0.6);
      break;
    case 3:  // wheel blades: two crescents turning
      for (int i = 0; i < 2; ++i) {
        // The save and restore pair makes each blade turn from the unrotated frame about the
        // cell's centre. The second blade is the first rotated by half a turn, so the pair is
        // point-symmetric.
        cairo_save(cr);
        cairo_translate(cr, c.x, c.y);
        cairo_rotate(cr, i * M_PI);
        crescent(cr, {0, -s * 0.25}, s * 1.7, s * 0.75, 0.9, PALE, VIOLET);
        cairo_restore(cr);
      }
      break;
    case 4:  // a hit burst: a ragged star of ink and light
      for (int i = 0; i < 9; ++i) {
        // Nine rays 40 degrees apart, with 0.2 rad added so that none lies exactly along +x. Their
        // lengths run from 0.6 s to 1.0 s for hash values from 0 to 1, which gives the ragged
        // outline.
        const Vec2 d = Vec2::from_angle(i * 2 * M_PI / 9 + 0.2);
        const double len = s * (0.6 + 0.4 * Ink::hash(i, 44));
        Ink::brush(cr, c + d * (s * 0.1), c + d * (len * 0.5), c + d * len, s * 0.16, PALE, 0.9);
      }
      Ink::soft(cr, c, s * 0.5, s * 0.5, PALE, 0.9);
      break;
    case 5:  // a soft glow disc
      Ink::soft(cr, c, s, s, {1, 1, 1, 1}, 0.95, 0.3);
      break;
    case 6:  // a swirl
      for (int k = 0; k < 3; ++k) {
        const double a0 = k * 2 * M_PI / 3;
        cairo_new_path(cr);
        for (int i = 0; i <= 30; ++i) {
          const double t = i / 30.0;
          // Each of the three arms winds out from 0.15 s to 0.95 s while turning 2.6 rad, about
          // 149 degrees, and the arms start 120 degrees apart. Thirty short chords stand in for
          // the curve.
          const Vec2 p = c + Vec2::from_angle(a0 + t * 2.6) * (s * (0.15 + 0.8 * t));
          if (i == 0)
            cairo_move_to(cr, p.x, p.y);
          else
            cairo_line_to(cr, p.x, p.y);
        }
        Ink::set(cr, PALE, 0.85);
        cairo_set_line_width(cr, s * 0.1);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
      }
      Ink::soft(cr, c, s * 0.4, s * 0.4, VIOLET, 0.8);
      break;
    default:  // a long streak
      Ink::soft(cr, c, r.w * 0.47, r.h * 0.16, VIOLET, 0.8, 0.5);
      Ink::soft(cr, c, r.w * 0.42, r.h * 0.05, PALE, 1.0, 0.6);
      break;
  }
}

// Frames are meant to run from 0 to 3. A row other than 0, 1 or 2 draws the wheel blade. Unlike
// the other painters this one takes a centre and a size, which lets weapon_piece place an arrow
// without building a cell.
void EffectPainter::flow(cairo_t* cr, int row, int frame, double cx, double cy, double w, double h) {
  // Painted in mid tones: the flow painter brightens every frame by its paint tint.
  const Vec2 c = {cx, cy};
  switch (row) {
    case 0: {
      // The claw blade through its stroke: a thin arc of light opening (frames 0, 1), the full slash with its
      // three claw lines (2), then the slash breaking into fragments and motes (3).
      const double span = frame == 0 ? 0.4 : (frame == 1 ? 0.75 : 1.0);
      const double alpha = frame == 3 ? 0.6 : 1.0;
      const int pieces = frame == 3 ? 3 : 1;
      for (int k = 0; k < pieces; ++k) {
        // On frame 3 the pieces start at -0.46, -0.127 and 0.207 and are each 0.24 long, leaving
        // gaps of about 0.09 between the fragments.
        const double a0 = -0.5 + (pieces == 1 ? 0.0 : k / 3.0 + 0.04);
        const double a1 = pieces == 1 ? -0.5 + span : a0 + 0.24;
        // Maps u onto a cosine arch: the ends sit 0.12 h below the centre and the top 0.22 h above
        // it.
        const auto at = [&](double u) { return c + Vec2{u * w * 0.9, -h * 0.34 * std::cos(u * M_PI) + h * 0.12}; };
        const Vec2 p0 = at(a0), p1 = at((a0 + a1) / 2), p2 = at(a1);
        // The control point that makes a quadratic curve from p0 to p2 pass through p1 halfway;
        // using p1 itself would flatten the arch. For the full slash, p1 at -0.22 h and ends at
        // 0.12 h give a control height of -0.56 h.
        const Vec2 mid = p1 * 2 - (p0 + p2) * 0.5;
        // The comparison counts as 0 or 1, so the opening frame is thinner: 0.35 h here against
        // 0.5 h on the others. Dark, violet and pale are laid in that order, each narrower, to
        // build a glowing edge.
        Ink::brush(cr, p0, mid, p2, h * (0.5 - 0.15 * (frame == 0)), DEEP, 0.7 * alpha);
        Ink::brush(cr, p0, mid, p2, h * (0.32 - 0.1 * (frame == 0)), VIOLET, 0.95 * alpha);
        Ink::brush(cr, p0 + Vec2{0, -h * 0.05}, mid + Vec2{0, -h * 0.06}, p2 + Vec2{0, -h * 0.05}, h * 0.1, PALE,
                   alpha);
      }
      if (frame == 2) {
        for (int i = -1; i <= 1; ++i) {
          Ink::brush(cr, c + Vec2{-w * 0.3, h * (0.12 + 0.09 * i)}, c + Vec2{0, h * (0.0 + 0.09 * i)},
                     c + Vec2{w * 0.3, h * (0.12 + 0.09 * i)}, h * 0.05, PALE, 0.8);
        }
      }
      if (frame >= 2) {
        for (int i = 0; i < 5; ++i) {
          // The frame number feeds the hash, so the motes are scattered anew on frames 2 and 3.
          // Subtracting 0.6 rather than 0.5 from the y value biases them upward.
          const Vec2 p = c + Vec2{(Ink::hash(i, frame, 81) - 0.5) * w * 0.8, (Ink::hash(i, frame, 82) - 0.6) * h * 0.6};
          Ink::soft(cr, p, h * 0.05, h * 0.05, PALE, 0.8 * alpha);
        }
      }
      break;
    }
    case 1: {
      // A ribbon of shadow whose thick knot travels along it frame by frame, shedding wisps, so that the
      // frames laid end to end along a stream read as flow.
      const double k = frame * M_PI / 2;
      // Expects u from 0 to 1, while the loops below count from -0.5 to 0.5 and therefore add 0.5
      // when calling. One whole wave spans the ribbon, so both ends have the same height in every
      // frame.
      const auto y_at = [&](double u) { return c.y + std::sin(u * 2 * M_PI + k) * h * 0.1; };
      const int n = 24;
      for (int pass = 0; pass < 3; ++pass) {
        const double width = h * (0.5 - 0.15 * pass);
        const Color col = pass == 0 ? DEEP : (pass == 1 ? VIOLET : PALE);
        // Cairo strokes a path at one width, so a ribbon of changing thickness has to be built
        // from short segments stroked one by one; the round caps cover the joints.
        for (int i = 0; i < n; ++i) {
          const double u0 = -0.5 + static_cast<double>(i) / n;
          const double u1 = u0 + 1.0 / n;
          // A bell-shaped bump centred at 0.125, 0.375, 0.625 or 0.875 for frames 0 to 3, falling
          // to about 37% at a distance of 0.2 along the ribbon.
          const double knot = std::exp(-std::pow((u0 + 0.5 - (frame + 0.5) / 4.0) * 5, 2));
          const double taper = std::sin(M_PI * (u0 + 0.5));
          // On frame 1, segment 9 starts right at the knot: taper is 0.924 and knot is 1, so the
          // factor is 1.116 and the dark pass is 0.56 h wide. At the ribbon's start, where taper
          // is 0, the constant 0.35 keeps it from vanishing.
          const double ww = width * (0.35 + 0.45 * taper + 0.35 * knot) * (pass == 2 ? 0.5 : 1.0);
          cairo_move_to(cr, c.x + u0 * w * 0.84, y_at(u0 + 0.5));
          cairo_line_to(cr, c.x + u1 * w * 0.84, y_at(u1 + 0.5));
          Ink::set(cr, col, pass == 0 ? 0.6 : 0.9);
          // The floor of half a unit keeps the thin pale pass visible when h is small.
          cairo_set_line_width(cr, std::max(0.5, ww));
          cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
          cairo_stroke(cr);
        }
      }
      for (int i = 0; i < 3; ++i) {
        // The first wisp sits on the knot and the others follow at steps of 0.3, wrapped back into
        // the ribbon by fmod. On frame 3 that gives 0.875, 0.175 and 0.475 before centring.
        const double u = std::fmod((frame + 0.5) / 4.0 + 0.3 * i, 1.0) - 0.5;
        const Vec2 p = {c.x + u * w * 0.8, y_at(u + 0.5)};
        Ink::brush(cr, p, p + Vec2{-w * 0.06, -h * 0.2}, p + Vec2{-w * 0.14, -h * 0.3}, h * 0.06, VIOLET, 0.7);
      }
      break;
    }
    case 2: {
      // The shadow arrow: a barbed head of light pointing +x on a shaft, trailing a flickering comet tail whose
      // tongues change from frame to frame.
      for (int i = 0; i < 3; ++i) {
        // Frame and tongue shift the phase by unequal amounts, so the three tongues sway out of
        // step. The tail ends lie between 0.38 w and 0.46 w behind the centre.
        const double wave = std::sin(frame * 1.7 + i * 2.1);
        Ink::brush(cr, c + Vec2{w * 0.05, 0}, c + Vec2{-w * 0.2, (i - 1) * h * 0.14 + wave * h * 0.06},
                   c + Vec2{-w * (0.42 + 0.04 * wave), (i - 1) * h * 0.24}, h * (0.22 - 0.04 * std::abs(i - 1)),
                   i == 1 ? VIOLET : DEEP, 0.85);
      }
      Ink::brush(cr, c + Vec2{-w * 0.3, 0}, c + Vec2{-w * 0.05, -h * 0.02}, c + Vec2{w * 0.25, 0}, h * 0.12, PALE,
                 0.95);
      // The tip is at 0.46 w, the barbs sweep back to 0.2 w, and the notch at 0.1 w overlaps the
      // shaft, which ends at 0.25 w, so head and shaft join without a gap.
      Ink::poly(cr, {c + Vec2{w * 0.46, 0}, c + Vec2{w * 0.2, -h * 0.3}, c + Vec2{w * 0.26, -h * 0.06},
                     c + Vec2{w * 0.1, 0}, c + Vec2{w * 0.26, h * 0.06}, c + Vec2{w * 0.2, h * 0.3}});
      Ink::fill_lit(cr, PALE, VIOLET, cy - h * 0.3, cy + h * 0.3);
      Ink::set(cr, Ink::INK, 0.6);
      cairo_set_line_width(cr, h * 0.03);
      cairo_stroke(cr);
      for (int i = 0; i < 3; ++i) {
        // The motes slip back by 0.03 w per frame. The last one reaches 0.49 w behind the centre
        // on frame 3, just inside the half width, so a higher frame number would carry it past the
        // edge.
        const Vec2 p = c + Vec2{-w * (0.2 + 0.1 * i + 0.03 * frame), (Ink::hash(i, frame, 83) - 0.5) * h * 0.6};
        Ink::soft(cr, p, h * 0.05, h * 0.05, PALE, 0.7);
      }
      break;
    }
    default: {
      // The wheel's blade in its spin: a hooked crescent with the blur of its turn behind it, the blur and the
      // glint on its edge moving round from frame to frame.
      const double turn = frame * M_PI / 2;
      cairo_save(cr);
      cairo_translate(cr, cx, cy);
      // Goes from the faintest layer to the strongest. The layer for 3 is widest, shortest and
      // most transparent; the layer for 1 is narrowest, longest and violet, and lands on top.
      for (int i = 3; i >= 1; --i) {
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_scale(cr, w * 0.46, h * 0.44);
        cairo_arc(cr, 0, 0, 1.0, M_PI + 0.3 * i + 0.2 * std::sin(turn), 2 * M_PI - 0.3);
        // Restoring before the stroke keeps the ellipse, since the path is already built, but
        // takes the stretch off the pen, so the line has an even width all round.
        cairo_restore(cr);
        Ink::set(cr, i == 1 ? VIOLET : DEEP, 0.25 + 0.15 * (3 - i));
        cairo_set_line_width(cr, h * (0.08 + 0.04 * i));
        cairo_stroke(cr);
      }
      crescent(cr, {0, h * 0.3}, w * 0.9, h * 0.7, 1.0, PALE, VIOLET);
      // The glint goes right, top, left, top over four frames; fabs holds it on the blade's upper
      // edge instead of letting it circle below. Frames 1 and 3 share a glint but differ in their
      // blur, and frames 0 and 2 the reverse.
      const Vec2 glint = {std::cos(turn) * w * 0.3, -h * 0.2 - std::fabs(std::sin(turn)) * h * 0.1};
      Ink::soft(cr, glint, h * 0.12, h * 0.08, {1, 1, 1, 1}, 0.9);
      cairo_restore(cr);
      break;
    }
  }
}

void EffectPainter::combat_fx(cairo_t* cr, int index, const Rect& r) {
  const Vec2 c = centre(r);
  const double s = std::min(r.w, r.h) / 2 * 0.94;
  // Indices 2 and 3 have no picture of their own and fall through to the default motes.
  switch (index) {
    case 0: {  // claw skill fan: light that fans from the lower edge toward the far rim at the top
      // The light is centred on the middle of the lower edge with the cell's height as radius. It
      // peaks at 93% of that and fades to nothing at the rim; beyond the rim cairo extends the
      // last, transparent stop, so the corners of the filled rectangle stay clear.
      cairo_pattern_t* p = cairo_pattern_create_radial(c.x, r.end().y, 0, c.x, r.end().y, r.h);
      cairo_pattern_add_color_stop_rgba(p, 0, 0.95, 0.9, 1, 0.15);
      cairo_pattern_add_color_stop_rgba(p, 0.75, 0.7, 0.6, 0.95, 0.55);
      cairo_pattern_add_color_stop_rgba(p, 0.93, 1, 0.95, 1, 0.95);
      cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
      cairo_set_source(cr, p);
      cairo_rectangle(cr, r.x, r.y, r.w, r.h);
      cairo_fill(cr);
      // The context holds its own reference to the pattern while it is the source, so this only
      // gives up the local one; leaving it out would leak a pattern per call.
      cairo_pattern_destroy(p);
      for (int i = 0; i < 7; ++i) {
        // Straight up is -π/2 because y grows downward. Seven rays 0.22 rad apart spread about 38
        // degrees to either side.
        const double a = -M_PI / 2 + (i - 3) * 0.22;
        Ink::brush(cr, {c.x, r.end().y}, Vec2{c.x, r.end().y} + Vec2::from_angle(a) * (r.h * 0.5),
                   Vec2{c.x, r.end().y} + Vec2::from_angle(a) * (r.h * 0.95), r.w * 0.02, PALE, 0.5);
      }
      break;
    }
    case 1:  // rift streak
      Ink::soft(cr, c, r.w * 0.48, r.h * 0.3, {1, 0.7, 0.85, 1}, 0.6);
      Ink::brush(cr, c + Vec2{-r.w * 0.46, 0}, c + Vec2{0, -r.h * 0.06}, c + Vec2{r.w * 0.46, 0}, r.h * 0.16, PALE);
      break;
    case 4:  // predator burst: a ring of blood-light
      for (int i = 0; i < 3; ++i) {
        // Rings at 0.5 s, 0.7 s and 0.9 s grow thinner, redder and fainter outward; the soft glow
        // is then laid over them.
        cairo_arc(cr, c.x, c.y, s * (0.5 + 0.2 * i), 0, 2 * M_PI);
        Ink::set(cr, {1, 0.55 - 0.1 * i, 0.55 - 0.1 * i, 1}, 0.7 - 0.2 * i);
        cairo_set_line_width(cr, s * (0.12 - 0.03 * i));
        cairo_stroke(cr);
      }
      Ink::soft(cr, c, s, s, {1, 0.6, 0.6, 1}, 0.4, 0.6);
      break;
    case 5:  // aftershock spark
      Ink::soft(cr, c, s, s * 0.6, {1, 0.9, 0.7, 1}, 0.6);
      for (int i = 0; i < 5; ++i) {
        const Vec2 d = Vec2::from_angle(-M_PI / 2 + (i - 2) * 0.45);
        Ink::brush(cr, c, c + d * (s * 0.4), c + d * (s * 0.9), s * 0.12, {1, 0.95, 0.8, 1});
      }
      break;
    case 6:  // claw impact flash
      Ink::soft(cr, c, s, s * 0.7, {1, 1, 1, 1}, 0.9, 0.25);
      for (int i = -1; i <= 1; ++i) {
        Ink::brush(cr, c + Vec2{-s * 0.9, i * s * 0.3}, c + Vec2{0, i * s * 0.3 - s * 0.15},
                   c + Vec2{s * 0.9, i * s * 0.3}, s * 0.12, PALE);
      }
      break;
    case 7: {  // corrosion trail and relic field: a mottled pool
      // Stretched over the whole cell on each axis: the painters lay it into a square of the field's own reach
      // (or a trail's length), so its rim must meet the cell's edges or the pool shows smaller than it hits.
      const double sx = r.w / 2 * 0.94, sy = r.h / 2 * 0.94;
      for (int i = 0; i < 9; ++i) {
        const Vec2 p = c + Vec2{(Ink::hash(i, 70) - 0.5) * sx, (Ink::hash(i, 71) - 0.5) * sy};
        Ink::soft(cr, p, sx * (0.35 + 0.2 * Ink::hash(i, 72)), sy * (0.3 + 0.2 * Ink::hash(i, 73)), {0.8, 1, 0.85, 1},
                  0.35);
      }
      cairo_save(cr);
      cairo_translate(cr, c.x, c.y);
      cairo_scale(cr, sx, sy);
      cairo_arc(cr, 0, 0, 0.92, 0, 2 * M_PI);
      cairo_restore(cr);
      Ink::set(cr, {1, 1, 1, 1}, 0.3);
      cairo_set_line_width(cr, s * 0.03);
      cairo_stroke(cr);
      break;
    }
    case 8:  // portal ring: broken gold rings and a spiral
      for (int i = 0; i < 3; ++i) {
        for (int k = 0; k < 4; ++k) {
          cairo_new_path(cr);
          // Each arc covers 1.2 rad of a 1.57 rad quarter, leaving gaps of about 21 degrees. Every
          // ring is turned 0.4 rad further than the one inside it, so the gaps do not line up.
          cairo_arc(cr, c.x, c.y, s * (0.55 + 0.15 * i), k * M_PI / 2 + i * 0.4, k * M_PI / 2 + i * 0.4 + 1.2);
          Ink::set(cr, Ink::mix(Ink::GOLD, {1, 1, 1, 1}, 0.3), 0.9 - 0.2 * i);
          cairo_set_line_width(cr, s * 0.06);
          cairo_stroke(cr);
        }
      }
      Ink::soft(cr, c, s * 0.5, s * 0.5, {0.7, 0.55, 1, 1}, 0.7);
      break;
    default:  // spares: soft motes
      Ink::soft(cr, c, s * 0.6, s * 0.6, PALE, 0.6);
      break;
  }
}

void EffectPainter::whip_blade(cairo_t* cr, int index, const Rect& r) {
  const Vec2 c = centre(r);
  const double w = r.w * 0.9;
  // The blade thickens with the index: 0.35, 0.41 and 0.47 of the cell's height, then a jump to
  // 0.6 for index 3, which also gets its own pinker body colour.
  const double h = r.h * (index == 3 ? 0.6 : 0.35 + 0.06 * index);
  cairo_save(cr);
  cairo_translate(cr, c.x, c.y);
  // The outline comes to one point on the left and forks into two on the right, with the notch
  // between them at 0.15 w.
  Ink::poly(
      cr,
      {{-w / 2, 0}, {-w * 0.1, -h / 2}, {w / 2, -h * 0.08}, {w * 0.15, h * 0.1}, {w / 2, h * 0.35}, {-w * 0.1, h / 2}});
  Ink::fill_lit(cr, PALE, index == 3 ? Color{0.85, 0.55, 0.95, 1} : VIOLET, -h / 2, h / 2);
  Ink::set(cr, Ink::INK, 0.8);
  cairo_set_line_width(cr, h * 0.05);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void EffectPainter::weapon_piece(cairo_t* cr, int form, int tier, const Rect& r) {
  const Vec2 c = centre(r);
  const double s = std::min(r.w, r.h) / 2 * 0.9;
  // Held to 0 to 3 so that the colour mixes below stay in range: at most 0.6 toward gold for the
  // edge and 0.75 toward teal for the body. It is a double, hence the cast where it serves as a
  // loop count.
  const double t = std::min(3, std::max(0, tier));
  const Color edge = Ink::mix(PALE, Ink::GOLD, 0.2 * t);
  const Color body = Ink::mix(VIOLET, {0.3, 0.85, 0.9, 1}, 0.25 * t);
  Ink::soft(cr, c, s, s * 0.8, body, 0.2 + 0.1 * t);
  switch (form) {
    case 0:
      // Three blades, or four from tier 2 up. The offsets are centred for four, at -0.48 s, -0.16
      // s, 0.16 s and 0.48 s, so the extra blade is added below and the first three stay put.
      for (int i = 0; i < 3 + (t >= 2); ++i) {
        cairo_save(cr);
        cairo_translate(cr, c.x, c.y + (i - 1.5) * s * 0.32);
        crescent(cr, {0, s * 0.1}, s * 1.8, s * 0.4, 0.9, edge, body);
        cairo_restore(cr);
      }
      break;
    case 1:
      whip_blade(cr, std::min(3, tier), {c.x - s, c.y - s * 0.6, s * 2, s * 1.2});
      if (t >= 2) Ink::soft(cr, c, s * 0.4, s * 0.2, edge, 0.8);
      break;
    case 2:
      // The tier doubles as the animation frame, so each tier shows the arrow with its tail in a
      // different pose as well as a little taller.
      flow(cr, 2, tier, c.x, c.y, s * 2, s * (0.7 + 0.1 * t));
      break;
    default:
      cairo_save(cr);
      cairo_translate(cr, c.x, c.y);
      crescent(cr, {0, s * 0.2}, s * 1.9, s * 0.9, 1.0, edge, body);
      if (t >= 2) {
        // The half turn puts the second blade's chord at 0.4 s above the centre with its belly
        // hanging down, facing the larger blade.
        cairo_rotate(cr, M_PI);
        crescent(cr, {0, s * 0.4}, s * 1.2, s * 0.5, 1.0, edge, body);
      }
      cairo_restore(cr);
      break;
  }
  // One gold dot per tier, filled from the left: tier 1 has only the left dot, and tier 3 is
  // symmetric.
  for (int i = 0; i < static_cast<int>(t); ++i) {
    Ink::soft(cr, c + Vec2{(i - 1) * s * 0.5, -s * 0.5}, s * 0.12, s * 0.12, Ink::GOLD, 0.9);
  }
}

void EffectPainter::shield(cairo_t* cr, bool broken, const Rect& r) {
  const Vec2 c = centre(r);
  const double w = r.w * 0.42;
  const double h = r.h * 0.45;
  // Draws one half of the shield, with side -1 or 1 mirroring it and shift pushing it outward,
  // slightly down and into a small tilt. With shift 0 the two halves meet along the centre line.
  const auto half = [&](double side, double shift) {
    cairo_save(cr);
    cairo_translate(cr, c.x + shift * side, c.y + std::fabs(shift) * 0.3);
    cairo_rotate(cr, shift * side * 0.002);
    cairo_move_to(cr, 0, -h);
    cairo_line_to(cr, side * w, -h * 0.8);
    cairo_curve_to(cr, side * w, h * 0.2, side * w * 0.5, h * 0.7, 0, h);
    // These points turn the straight seam, running from the bottom up, into a jagged break. The
    // middle tooth crosses the centre line by 0.06 w, but each half is moved out by 0.12 w, so the
    // halves still stand about 0.12 w apart there.
    if (broken) {
      cairo_line_to(cr, side * w * 0.08, h * 0.3);
      cairo_line_to(cr, -side * w * 0.06, -h * 0.1);
      cairo_line_to(cr, side * w * 0.05, -h * 0.6);
    }
    cairo_close_path(cr);
    Ink::fill_lit(cr, {0.86, 0.84, 0.74, 1}, {0.45, 0.5, 0.58, 1}, -h, h);
    Ink::outline(cr, w * 0.05);
    cairo_restore(cr);
  };
  half(-1, broken ? w * 0.12 : 0);
  half(1, broken ? w * 0.12 : 0);
  // Drawn after both halves so that the gold boss covers the seam; a broken shield loses it.
  if (!broken) {
    cairo_arc(cr, c.x, c.y - h * 0.15, w * 0.25, 0, 2 * M_PI);
    Ink::part(cr, Ink::GOLD, c.y - h * 0.4, c.y + h * 0.1, w * 0.04);
  }
}

void EffectPainter::lantern(cairo_t* cr, int index, const Rect& r) {
  const Vec2 c = centre(r);
  const double s = std::min(r.w, r.h) / 2 * 0.88;
  if (index == 8) {  // the lamp bolt: a teardrop of lamplight, pointing +x
    Ink::soft(cr, c, s * 0.95, s * 0.5, {0.5, 1, 1, 1}, 0.6);
    Ink::poly(cr, {c + Vec2{s * 0.9, 0}, c + Vec2{0, -s * 0.3}, c + Vec2{-s * 0.6, 0}, c + Vec2{0, s * 0.3}});
    Ink::fill_lit(cr, {1, 1, 0.9, 1}, {0.55, 1, 0.95, 1}, c.y - s * 0.3, c.y + s * 0.3);
    // Clears the path that fill_lit leaves behind, as nothing strokes it here and it would
    // otherwise join whatever is drawn next on this context.
    cairo_new_path(cr);
    return;
  }
  const bool firing = index == 4 || index == 5 || index == 7;
  // Idle lamps vary between 0.25 and 0.75 with their index, while firing ones burn at a full 1.0.
  // The value drives both the halo's opacity and the flame's height.
  const double flicker = firing ? 1.0 : 0.5 + 0.25 * std::sin(index * 1.7);
  Ink::soft(cr, c, s * (0.9 + 0.1 * firing), s * (0.9 + 0.1 * firing), {0.45, 0.95, 1, 1}, 0.25 + 0.3 * flicker);
  // A small shadow lamp: cage, cap and a teal flame.
  cairo_rectangle(cr, c.x - s * 0.32, c.y - s * 0.4, s * 0.64, s * 0.8);
  Ink::fill_lit(cr, {0.75, 1, 0.98, 0.95}, {0.3, 0.7, 0.75, 0.95}, c.y - s * 0.4, c.y + s * 0.4);
  Ink::outline(cr, s * 0.05);
  // Steps by 2 to visit only -1 and 1, giving two cage bars beside the middle.
  for (int i = -1; i <= 1; i += 2) {
    cairo_move_to(cr, c.x + i * s * 0.12, c.y - s * 0.4);
    cairo_line_to(cr, c.x + i * s * 0.12, c.y + s * 0.4);
  }
  Ink::outline(cr, s * 0.03);
  Ink::poly(cr, {c + Vec2{-s * 0.42, -s * 0.4}, c + Vec2{0, -s * 0.68}, c + Vec2{s * 0.42, -s * 0.4}});
  Ink::part(cr, {0.2, 0.25, 0.34, 1}, c.y - s * 0.68, c.y - s * 0.4, s * 0.05);
  cairo_rectangle(cr, c.x - s * 0.38, c.y + s * 0.4, s * 0.76, s * 0.12);
  Ink::part(cr, {0.2, 0.25, 0.34, 1}, c.y + s * 0.4, c.y + s * 0.52, s * 0.05);
  // Index 0 gives 0.425 s and a firing lamp 0.55 s; index 5 flares highest at 0.7 s.
  const double fh = s * (0.3 + 0.25 * flicker + (index == 5 ? 0.15 : 0));
  Ink::soft(cr, c + Vec2{0, s * 0.05}, s * 0.25, fh * 0.7, {1, 1, 0.95, 1}, 0.95, 0.5);
  if (firing) Ink::soft(cr, c + Vec2{s * 0.6, 0}, s * 0.35, s * 0.2, {0.6, 1, 1, 1}, index == 4 ? 0.9 : 0.5);
  // Two little eyes: the lamps are servants, not things.
  for (int i = 0; i < 2; ++i) {
    cairo_arc(cr, c.x - s * 0.1 + i * s * 0.2, c.y - s * 0.12, s * 0.04, 0, 2 * M_PI);
    Ink::set(cr, Ink::INK);
    cairo_fill(cr);
  }
}

void EffectPainter::corrosion(cairo_t* cr, int index, const Rect& r) {
  const Vec2 c = centre(r);
  const double s = std::min(r.w, r.h) / 2 * 0.92;
  // The pattern repeats every 60 degrees, about 1.047 rad, so steps of 0.6 rad give visibly
  // different poses: index 2 looks like a turn of only 0.153 rad.
  const double turn = index * 0.6;
  Ink::soft(cr, c, s, s, {0.6, 1, 0.75, 1}, 0.3, 0.6);
  for (int i = 0; i < 6; ++i) {
    const double a = turn + i * M_PI / 3;
    const Vec2 p = c + Vec2::from_angle(a) * (s * 0.5);
    Ink::soft(cr, p, s * 0.28, s * 0.22, {0.85, 1, 0.8, 1}, 0.45);
    // The angle grows along each stroke, by 0.4 and then 0.9 rad, so the arms curl in one
    // direction and the pool seems to swirl.
    Ink::brush(cr, c, c + Vec2::from_angle(a + 0.4) * (s * 0.5), c + Vec2::from_angle(a + 0.9) * (s * 0.85), s * 0.06,
               {0.9, 1, 0.9, 1}, 0.6);
  }
  cairo_arc(cr, c.x, c.y, s * 0.92, 0, 2 * M_PI);
  Ink::set(cr, {1, 1, 1, 1}, 0.35);
  cairo_set_line_width(cr, s * 0.03);
  cairo_stroke(cr);
}

void EffectPainter::ribbon(cairo_t* cr, const Rect& r, bool gold) {
  const double x0 = r.x + r.w * 0.03;
  const double x1 = r.end().x - r.w * 0.03;
  const double y0 = r.y + r.h * 0.2;
  const double y1 = r.end().y - r.h * 0.2;
  const double notch = r.h * 0.18;
  // Both ends are cut inward at mid height, like a swallowtail. A 300 by 50 cell gives a band from
  // x 9 to 291 and y 10 to 40, with notches 9 deep.
  Ink::poly(cr, {{x0, y0}, {x1, y0}, {x1 - notch, (y0 + y1) / 2}, {x1, y1}, {x0, y1}, {x0 + notch, (y0 + y1) / 2}});
  const Color top = gold ? Color{0.98, 0.86, 0.58, 1} : Color{0.85, 0.82, 0.74, 1};
  const Color bottom = gold ? Color{0.72, 0.52, 0.24, 1} : Color{0.5, 0.48, 0.44, 1};
  Ink::fill_lit(cr, top, bottom, y0, y1);
  Ink::outline(cr, r.h * 0.03);
  // The highlight starts and stops at the notch depth, so it stays clear of the pointed tails.
  Ink::brush(cr, {x0 + notch, y0 + r.h * 0.08}, {(x0 + x1) / 2, y0 + r.h * 0.04}, {x1 - notch, y0 + r.h * 0.08},
             r.h * 0.04, {1, 1, 0.9, 1}, 0.5);
}
