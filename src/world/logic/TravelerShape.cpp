/*
 * Describes the traveler's figure as a fixed set of simple shapes and tells whether a point lies
 * in their union. Each part's form decides how its point list is read: a polygon lists its
 * corners, an ellipse its centre and then its radii, a capsule its two ends and then its radius in
 * the x of the third entry. `inside` indexes by form without checking, so form and list must
 * agree.
 */
#include "world/logic/TravelerShape.h"

#include <array>

namespace {

using Kind = TravelerPart::Kind;
using Form = TravelerPart::Form;

constexpr std::array<Vec2, 7> SCARF = {{{182, 166}, {124, 174}, {66, 198}, {26, 232}, {74, 230}, {124, 216},
                                        {190, 208}}};
constexpr std::array<Vec2, 14> CLOAK = {{{170, 160}, {298, 156}, {336, 226}, {368, 326}, {402, 450}, {370, 468},
                                         {320, 456}, {298, 476}, {250, 460}, {200, 478}, {152, 460}, {112, 468},
                                         {126, 356}, {148, 238}}};
constexpr std::array<Vec2, 2> HOOD = {{{234, 108}, {66, 74}}};
constexpr std::array<Vec2, 3> HOOD_TIP = {{{194, 54}, {160, 20}, {240, 42}}};
constexpr std::array<Vec2, 6> ARM = {{{296, 188}, {348, 226}, {378, 258}, {362, 276}, {328, 250}, {288, 224}}};
constexpr std::array<Vec2, 3> STAFF = {{{368, 36}, {390, 517}, {7, 0}}};
constexpr std::array<Vec2, 3> HOOK = {{{370, 50}, {428, 58}, {5, 0}}};
// The chain starts at the hook's far end and stops at y 90, just inside the lamp, whose top is at
// 88; moving one piece alone can open a gap.
constexpr std::array<Vec2, 3> CHAIN = {{{428, 58}, {430, 90}, {3, 0}}};
constexpr std::array<Vec2, 2> LAMP = {{{430, 120}, {24, 32}}};
constexpr std::array<Vec2, 4> BOOT_LEFT = {{{196, 450}, {238, 450}, {242, 517}, {186, 517}}};
constexpr std::array<Vec2, 4> BOOT_RIGHT = {{{262, 450}, {300, 450}, {312, 517}, {258, 517}}};

constexpr std::array<TravelerPart, 11> PARTS = {{
    {Kind::scarf, Form::polygon, SCARF},
    {Kind::staff, Form::capsule, STAFF},
    {Kind::boot, Form::polygon, BOOT_LEFT},
    {Kind::boot, Form::polygon, BOOT_RIGHT},
    {Kind::cloak, Form::polygon, CLOAK},
    {Kind::hood, Form::polygon, HOOD_TIP},
    {Kind::hood, Form::ellipse, HOOD},
    {Kind::arm, Form::polygon, ARM},
    {Kind::staff, Form::capsule, HOOK},
    {Kind::lamp, Form::capsule, CHAIN},
    {Kind::lamp, Form::ellipse, LAMP},
}};

// Counts the edges crossed to the right of the point; an odd count means inside. Comparing both
// ends with the same strict test skips level edges, so the division never meets zero, and counts a
// shared corner once. For (215, 500) in BOOT_LEFT only the right edge, at about x 241, is crossed.
bool in_polygon(std::span<const Vec2> poly, Vec2 p) {
  bool in = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const Vec2 a = poly[i];
    const Vec2 b = poly[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

bool in_capsule(Vec2 a, Vec2 b, double r, Vec2 p) {
  const Vec2 ab = b - a;
  const double len2 = ab.length_squared();
  double t = len2 > 0.0 ? (p - a).dot(ab) / len2 : 0.0;
  // Holding t to 0..1 rounds the ends: for HOOK, (432, 58) gives t of about 1.07, held to 1, and
  // lies 4 from the end, within radius 5.
  t = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
  return p.distance_squared_to(a + ab * t) <= r * r;
}

}  // namespace

std::span<const TravelerPart> TravelerShape::parts() { return PARTS; }

bool TravelerShape::inside(Vec2 p) {
  for (const auto& part : parts()) {
    const auto& q = part.points;
    switch (part.form) {
      case Form::ellipse: {
        // Dividing by the radii turns the ellipse into a unit circle: for HOOD, (267, 145) becomes
        // (0.5, 0.5), squared length 0.5, inside.
        const Vec2 d = {(p.x - q[0].x) / q[1].x, (p.y - q[0].y) / q[1].y};
        if (d.length_squared() <= 1.0) return true;
        break;
      }
      case Form::capsule:
        if (in_capsule(q[0], q[1], q[2].x, p)) return true;
        break;
      case Form::polygon:
        if (in_polygon(q, p)) return true;
        break;
    }
  }
  return false;
}
