#pragma once
// Places a monster's frames in their sheet cells and finishes them for the floor they stand on. Every frame of
// a figure (its pose look and its walk look, which share one scale so the figure keeps its size when it starts
// walking) is measured first, and the figure is shrunk, never stretched, until its widest pose clears its
// cell's edge by a margin: no frame is cut off at its cell. Each frame then gets a soft cast shadow on the
// ground behind its foot and a rim of its map's light along its upper edges, so that it separates from a dark
// floor at game size.

#include <string_view>
#include <vector>

#include "FigurePainter.h"
#include "Painting.h"
#include "world/logic/SheetRecord.h"

// One cell a figure is painted into, with the pose it shows there.
struct FigureCell {
  const SheetRecord* sheet = nullptr;
  int index = 0;
  FigurePose pose;
};

class FigureFrame {
 public:
  // Clear shipped pixels kept between a figure and its cell's edge.
  static constexpr double MARGIN_PX = 6.0;

  // What frame `f` of look `look_id` (a look of sheet `sheet_key` with `count` frames) shows.
  static FigurePose pose_of(std::string_view look_id, std::string_view sheet_key, int f, int count);
  // The figure id a look paints (the look id without its "_run").
  static std::string_view figure_of(std::string_view look_id);
  // Every cell of the figure's looks on sheets with foot points (`pivoted`) or without.
  static std::vector<FigureCell> cells_of(std::string_view figure_id, bool pivoted);
  // The scale at which every cell's pose of the figure fits its cell in pictures shipped at `ship_scale`: of the
  // row height on sheets with foot points (at most 1), of the cell height on the others.
  static double fit(const FigureSpec& spec, const std::vector<FigureCell>& cells, double ship_scale);
  // Paints the cell's pose of the figure at that fit.
  static void paint(Painting& pic, const FigureCell& cell, const FigureSpec& spec, double fit);
};
