/*
 * Makes labels and pictures as children of the given parent. Labels, including those of a caller's
 * own kind, go through `dress`, while `picture` and `cover` differ in whether the view fits the
 * picture or fills the box.
 */
#include "hud/ComponentsBase.h"

#include "hud/PictureView.h"
#include "platform/ui/Label.h"
#include "world/Art.h"

ComponentsBase::ComponentsBase(Art& art) : art_(art) {}

Label& ComponentsBase::label(Control& parent, const std::string& text, const Rect& rect, double size, Color color,
                             bool heading) {
  Label& made = parent.add<Label>();
  dress(made, text, rect, size, color, heading);
  return made;
}

// Overwrites the wrap and centring settings, so a caller that wants one unwrapped line must change
// `wrap` after the label is made.
void ComponentsBase::dress(Label& label, const std::string& text, const Rect& rect, double size, Color color,
                           bool heading) const {
  label.rect = rect;
  label.text = text;
  label.font = heading ? art_.title_font() : art_.ui_font();
  label.font_size = size;
  label.color = color;
  label.wrap = true;
  label.center_vertically = true;
  label.snap = true;
}

PictureView& ComponentsBase::picture(Control& parent, const Picture& picture, const Rect& rect, Color tint) {
  PictureView& view = parent.add<PictureView>();
  view.rect = rect;
  view.picture = picture;
  view.tint = tint;
  return view;
}

PictureView& ComponentsBase::cover(Control& parent, const Picture& picture, const Rect& rect, Vec2 focus) {
  PictureView& view = parent.add<PictureView>();
  view.rect = rect;
  view.picture = picture;
  view.fill = true;
  view.focus = focus;
  return view;
}
