#pragma once
// What the input router asks of the interface root: outside play every touch goes to the page under it, and a
// press on the attributes button opens that page. The interface root implements it; the router holds it as `hud`
// (it may be absent, in tests and before the interface exists). Points are in UI units.

#include "base/Vec2.h"

class HudInput {
 public:
  virtual ~HudInput() = default;

  // A touch went down; true when the page used it.
  virtual bool pointer_press(int id, Vec2 point) = 0;
  // A held touch moved by `relative` UI units; true when the page used it.
  virtual bool pointer_drag(int id, Vec2 point, Vec2 relative) = 0;
  // A touch was lifted or cancelled by the system; true when the page used it.
  virtual bool pointer_release(int id, Vec2 point, bool canceled) = 0;
  // Forgets the held touch (a held button loses its pressed look).
  virtual void cancel_pointer() = 0;
  // Opens the attributes page.
  virtual void open_attributes() = 0;
};
