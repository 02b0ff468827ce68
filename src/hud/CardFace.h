#pragma once
// The content box of a paper card button (a level-up card): it covers its button and sinks one unit while the
// button shows its pressed look, so the card's skin and everything placed on it move together.

#include "platform/ui/Button.h"
#include "platform/ui/Control.h"

class CardFace : public Control {
 public:
  CardFace() { mouse_filter = MouseFilter::ignore; }

  Vec2 child_offset() const override {
    for (const Control* p = parent(); p != nullptr; p = p->parent()) {
      if (const auto* button = dynamic_cast<const Button*>(p)) {
        return button->look() == ButtonLook::pressed ? Vec2{0.0, 1.0} : Vec2{};
      }
    }
    return {};
  }
};
