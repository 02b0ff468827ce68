#pragma once
// The plain pieces every page is built from: labels placed on whole screen pixels in the interface or heading
// font, and pictures fitted into a box or covering it. `Components` adds the game's look on top. Every operation
// makes the widget, adds it to the given parent and returns it; decorative pieces take no pointer, so touches and
// clicks reach the buttons beneath.

#include <string>

#include "base/Rect.h"
#include "hud/PageColors.h"
#include "platform/Picture.h"
#include "platform/ui/Control.h"
#include "shell/logic/Metrics.h"

class Art;
class Control;
class Label;
class PictureView;

class ComponentsBase {
 public:
  static constexpr double BODY = Metrics::BODY;      // body text
  static constexpr double BUTTON = Metrics::BUTTON;  // button text
  static constexpr double INSET = Metrics::INSET;

  explicit ComponentsBase(Art& art);

  // A text wrapped within the rectangle's width and centred in its height.
  Label& label(Control& parent, const std::string& text, const Rect& rect, double size = BODY,
               Color color = PageColors::CREAM, bool heading = false);
  // The same text made as a kind of label of the caller's (one that changes its look with what it lies on).
  template <typename L>
  L& label_as(Control& parent, const std::string& text, const Rect& rect, double size = BODY,
              Color color = PageColors::CREAM, bool heading = false) {
    L& made = parent.add<L>();
    dress(made, text, rect, size, color, heading);
    return made;
  }
  // A picture (or a sheet region) fitted whole into the rectangle, tinted.
  PictureView& picture(Control& parent, const Picture& picture, const Rect& rect, Color tint = {});
  // A picture covering the rectangle around a focus point, its overflow clipped: page backgrounds.
  PictureView& cover(Control& parent, const Picture& picture, const Rect& rect, Vec2 focus = {0.5, 0.5});

  Art& art() const { return art_; }

 protected:
  void dress(Label& label, const std::string& text, const Rect& rect, double size, Color color, bool heading) const;

  Art& art_;
};
