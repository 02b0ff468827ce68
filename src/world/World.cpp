#include "world/World.h"

#include "platform/Canvas.h"
#include "run/Run.h"

World::World(const Run& run, Art& catalogue) : game(run), art(catalogue) {}

void World::sync_visuals(double) {}

void World::draw(Canvas& canvas) {
  // The ground the painters draw on; the title shows it plain.
  canvas.fill_rect(Rect::from({}, view_size), Color::hex("0d1218"));
}
