#pragma once
// The map floors: each a picture that tiles without a seam (everything is laid out on a lattice that wraps at
// the picture's edges, and whatever crosses an edge is painted again on the opposite side), kept darker and
// quieter than anything that stands on it, and built differently per map: the courtyard's mossy flagstones
// strewn with leaves, the corridor's long cracked slabs in running bond with a worn rail groove, the well's
// wet cobbles around dark puddles. Also the plain packed earth of a map without its own floor and the older
// revisions of the corridor and well floors that are loaded but not drawn. Reference pixels throughout.

#include <cairo.h>

#include <string_view>

#include "world/logic/SheetRecord.h"

class FloorPainter {
 public:
  enum class Kind { courtyard, corridor, well, plain_earth, corridor_old, well_old };

  // The floor a sheet key names.
  static Kind kind_of(std::string_view sheet_key);
  // Paints the floor over the rectangle (the whole picture).
  static void paint(cairo_t* cr, Kind kind, const Rect& r);
};
