#pragma once
// A panel of the widget kit: an empty-styled container that remembers its skin (`paint`, a child drawn behind its
// content) and, for a popup, how far below its title its body starts (`body_offset`: room for the save warning).

#include "platform/ui/Control.h"

class InkSkin;

class InkPanel : public Control {
 public:
  InkSkin* paint = nullptr;  // its own child
  double body_offset = 0.0;
};
