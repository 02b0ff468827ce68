#pragma once
// One picture being painted: a Cairo surface of the shipped size, with the drawing frame scaled so that painters
// work in the reference pixels of the sheet tables. Frames are painted one region at a time, clipped to the region
// less a transparent margin of whole shipped pixels, so linear filtering of a region never samples its
// neighbour. Written as PNG; a contact sheet with region outlines and numbers goes to the review folder.

#include <cairo.h>

#include <string>
#include <vector>

#include "world/logic/SheetRecord.h"

class Painting {
 public:
  // A transparent picture of reference size `reference` shipped at `scale` (whole pixels, at least 1).
  Painting(SheetSize reference, double scale);
  ~Painting();
  Painting(const Painting&) = delete;
  Painting& operator=(const Painting&) = delete;

  cairo_t* cr() const { return cr_; }
  SheetSize reference() const { return reference_; }
  SheetSize shipped() const { return shipped_; }
  // Shipped pixels per reference pixel, per axis.
  double sx() const { return sx_; }
  double sy() const { return sy_; }

  // Saves the drawing state and clips to the region, inset by `margin_px` shipped pixels on every side.
  void begin_region(const Rect& region, double margin_px = 2.0);
  void end_region();

  // Writes the picture as PNG; false when it cannot be written.
  bool write_png(const std::string& path) const;
  // Writes a review copy at most 1200 pixels on its longer side with every region outlined and numbered.
  bool write_contact_sheet(const std::string& path, const std::vector<Rect>& regions) const;

 private:
  SheetSize reference_;
  SheetSize shipped_;
  double sx_ = 1.0;
  double sy_ = 1.0;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
};
