#pragma once
// Where a round on-screen button draws its parts, in UI units: the icon's square, the caption's band inside the
// disc and the title band above it. Given by the control layout; the battle HUD and the layout editor draw in it.

#include "base/Rect.h"

struct ButtonVisuals {
  Rect icon;
  Rect caption;
  Rect title;
};
