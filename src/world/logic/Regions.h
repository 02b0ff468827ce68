#pragma once
// The general sprite sheets: interface, effect, weapon, traveler and older enemy sheets (32 records). Constant
// data; the art catalogue merges it first, the start-up list loads its pictures first and the asset tool paints
// every frame inside these regions.

#include <span>

#include "world/logic/SheetRecord.h"

class Regions {
 public:
  // Every general sheet, in table order.
  static std::span<const SheetRecord> sheets();
};
