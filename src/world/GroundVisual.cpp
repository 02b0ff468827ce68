#include "world/GroundVisual.h"

#include <array>

namespace {

constexpr Color tint(double r, double g, double b, double a = 1.0) {
  return {r, g, b, a};
}

// The lamp (part 3) by the centre and at the edges, candle stubs and stones (parts 4 and 5) about the yard.
constexpr std::array<DressingRow, 23> DRESSING = {{
    {3, {620, 350}, 76, tint(0.96, 0.98, 1.0)},   {4, {343, 302}, 15, tint(0.92, 0.95, 0.98)},
    {5, {392, 302}, 20, tint(0.92, 0.96, 0.95)},  {4, {918, 682}, 16, tint(0.92, 0.95, 0.98)},
    {5, {970, 683}, 22, tint(0.92, 0.96, 0.95)},  {5, {680, 386}, 18, tint(0.92, 0.96, 0.95)},
    {5, {180, 185}, 12, tint(0.82, 0.88, 0.93)},  {5, {1040, 190}, 13, tint(0.82, 0.88, 0.93)},
    {5, {240, 730}, 19, tint(0.95, 0.97, 0.95)},  {5, {1070, 760}, 20, tint(0.95, 0.97, 0.95)},
    {5, {430, 510}, 18, tint(0.92, 0.96, 0.95)},  {5, {416, 518}, 12, tint(0.89, 0.94, 0.95)},
    {5, {443, 519}, 11, tint(0.89, 0.94, 0.95)},  {5, {840, 280}, 13, tint(0.82, 0.88, 0.93)},
    {5, {380, 810}, 22, tint(0.95, 0.97, 0.95)},  {5, {450, 700}, 26, tint(0.96, 0.99, 0.95)},
    {5, {469, 710}, 16, tint(0.91, 0.96, 0.95)},  {5, {920, 720}, 28, tint(0.96, 0.99, 0.95)},
    {5, {941, 730}, 17, tint(0.91, 0.96, 0.95)},  {3, {10, 70}, 46, tint(0.8, 0.87, 0.94, 0.9)},
    {3, {1270, 260}, 54, tint(0.88, 0.93, 0.98)}, {3, {10, 800}, 72, tint(0.96, 0.98, 1.0)},
    {3, {1270, 900}, 78, tint(0.96, 0.98, 1.0)},
}};

}  // namespace

std::span<const DressingRow> GroundVisual::dressing() {
  return DRESSING;
}
