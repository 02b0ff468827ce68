#pragma once
// A line or block of text on a paper card that stays readable in both of the card's looks: at rest the card is a
// dim blue and the text keeps its own colour; lit (selected or focused) the card shows its pale paper and the text
// turns to dark ink. Made on a `CardFace` by the level-up page.

#include "base/Color.h"
#include "hud/CardFace.h"
#include "hud/InkSkin.h"
#include "platform/Canvas.h"
#include "platform/ui/Label.h"

class CardText : public Label {
 public:
  static constexpr Color INK = Color::hex("283038");

  void draw(Canvas& canvas) const override {
    if (!lit()) {
      Label::draw(canvas);
      return;
    }
    // The label's own colour times this factor is the ink.
    const auto part = [](double want, double have) { return have > 0.0 ? want / have : 1.0; };
    canvas.save();
    canvas.modulate_by({part(lit_color.r, color.r), part(lit_color.g, color.g), part(lit_color.b, color.b), 1.0});
    Label::draw(canvas);
    canvas.restore();
  }

  Color lit_color = INK;

 private:
  // Whether the card under the text shows its lit paper.
  bool lit() const {
    for (const Control* p = parent(); p != nullptr; p = p->parent()) {
      if (dynamic_cast<const CardFace*>(p) == nullptr) continue;
      for (const auto& child : p->children()) {
        if (const auto* skin = dynamic_cast<const InkSkin*>(child.get());
            skin != nullptr && skin->kind == SkinKind::card)
          return skin->selected || skin->shows_focus();
      }
      return false;
    }
    return false;
  }
};
