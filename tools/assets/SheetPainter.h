#pragma once
// Paints every sprite sheet of the game's own tables: for each sheet key the size it ships at and what each of
// its regions shows, painted inside exactly the region the table gives. Figure sheets are painted from the looks
// that name them (pose frames, walk cycles, the traveler's frames), so a frame's meaning follows the tables too.

#include <string_view>

#include "Painting.h"
#include "world/logic/SheetRecord.h"

class SheetPainter {
 public:
  // The shipped size of a sheet's picture relative to its reference size.
  static double ship_scale(std::string_view key);
  // Paints all regions of the sheet into the picture (of the sheet's reference size at `ship_scale`).
  static void paint(const SheetRecord& sheet, Painting& picture);
};
