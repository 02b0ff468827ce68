// The page kit of the interface root: the operations with which every page builder places its content.

#include <algorithm>
#include <cmath>

#include "growth/Builds.h"
#include "growth/UpgradeDefinition.h"
#include "hud/Hud.h"
#include "hud/InkButton.h"
#include "hud/InkPanel.h"
#include "hud/PictureView.h"
#include "hud/logic/KitText.h"
#include "platform/ui/CustomControl.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollArea.h"
#include "platform/ui/Slider.h"
#include "profile/Profile.h"
#include "shell/UILayout.h"
#include "world/Art.h"
#include "world/Traveler.h"
#include "world/logic/EvolutionVisual.h"

namespace {

constexpr Color kShade{0.015, 0.06, 0.12, 1.0};
constexpr Color kThumb{0.84, 0.74, 0.52, 0.45};

}  // namespace

InkButton& Hud::action(const std::string& value, const Rect& rect, std::function<void()> callback,
                       const std::string& key, bool primary, bool selected, double font_size, Control* parent) {
  InkButton& b = ui->button(parent != nullptr ? *parent : *modal, value, rect, primary, selected, font_size);
  b.key = key;
  b.name = key;
  buttons.push_back(&b);
  b.on_focus_changed = [this, &b](bool on) {
    if (on) focused(b, true);
  };
  b.on_hover_changed = [this, &b](bool on) {
    // On a desktop the mouse resting on a button gives it the focus.
    if (on && !phone() && !b.disabled) root.focus(&b);
  };
  // Its sound first, then its action; nothing of the button is touched after the action, which may rebuild the
  // page (the rebuild itself waits until the press is over).
  b.on_pressed = [this, key, run = std::move(callback)] {
    play_cue(key);
    if (run) run();
  };
  return b;
}

Slider& Hud::slider(const Rect& rect, const std::string& key, double value, std::function<void(double)> changed,
                    double step, Control* parent) {
  Slider& s = (parent != nullptr ? *parent : *modal).add<Slider>();
  s.rect = rect;
  s.name = key;
  s.step = step;
  s.key_step = step;
  s.value = std::clamp(value, s.minimum, s.maximum);
  s.on_changed = std::move(changed);
  sliders.push_back(&s);
  buttons.push_back(&s);
  return s;
}

Label& Hud::text(const std::string& value, const Rect& rect, double font_size, Color color, bool heading) {
  return ui->label(*modal, value, rect, font_size, color, heading);
}

double Hud::paragraph(Control& parent, const std::string& value, double x, double y, double width, double font_size,
                      Color color, bool heading) {
  Label& label = ui->label(parent, value, {x, y, width, 0}, font_size, color, heading);
  label.center_vertically = false;
  label.rect.h = label.measure().y;
  return y + label.rect.h + 8.0;
}

Control& Hud::scroll(const Rect& rect, double min_height, bool horizontal, Control* parent) {
  ScrollArea& area = (parent != nullptr ? *parent : *modal).add<ScrollArea>();
  area.rect = rect;
  area.scroll_x = horizontal;
  area.scroll_y = !horizontal;
  area.bar_width = 6.0;
  area.bar_margin = 3.0;
  area.thumb_color = kThumb;
  area.thumb_active_color = {kThumb.r, kThumb.g, kThumb.b, 0.8};
  scrolls.push_back(&area);
  Control& body = area.add<Control>();
  body.rect = {0, 0, rect.w, min_height};
  return body;
}

void Hud::header(const std::string& title) {
  double x = 0.0;
  if (Pages::facts(nav.page).header_back && !building_underlay) {
    InkButton& back = action(
        "", {0, 0, 48, 48}, [this] { go_back(); }, "back");
    ui->text_only(back);
    ui->glyph(back, GlyphSymbol::back, {12, 14, 24, 20}, CREAM);
    x = 56.0;
  }
  // The wallet's room at the right: 192 units, or on a narrow page just what the wallet takes and a gap, so that
  // a longer title still fits beside it.
  const double wallet_room = narrow() ? std::min(192.0, wallet_width() + 8.0) : 192.0;
  const double right = Pages::facts(nav.page).wallet ? header_right() - wallet_room : header_right();
  const double width = std::max(120.0, right - x);
  Label& label = ui->label(*modal, title, {x, 0, width, 40}, title_size(title, width), CREAM, true);
  label.wrap = false;
  ui->rule(*modal, {0, 44, w, 1});
}

double Hud::title_size(const std::string& title, double width) const {
  // On a narrow page a title longer than its room shrinks, down to 18, rather than run under what is beside it.
  double size = 28.0;
  const FontPtr& font = art.title_font();
  while (narrow() && size > 18.0 && font != nullptr && font->measure(title, size) > width) size -= 1.0;
  return size;
}

double Hud::wallet_width() const {
  const std::string text = std::to_string(profile.cores) + " 影核";
  return std::min(184.0, 32.0 + (art.ui_font() != nullptr ? art.ui_font()->measure(text, 20) : 0.0));
}

void Hud::begin_popup() {
  for (Control* entry : buttons) {
    if (auto* b = dynamic_cast<InkButton*>(entry))
      ui->disable_button(*b);
    else
      entry->disabled = true;
  }
  buttons.clear();
  scrolls.clear();
  sliders.clear();
  built_overlay = true;
  if (toast_overlay != nullptr) toast_overlay->visible = false;
  // The shade covers the whole screen, one unit beyond each edge, in the page's units.
  const double opacity = nav.page == PageName::result                                       ? 0.78
                         : nav.page == PageName::pause || nav.page == PageName::confirm_end ? 0.7
                                                                                            : 0.55;
  const double scale = modal->scale;
  const Rect full = context != nullptr ? context->full : Rect{0, 0, w, h};
  const Vec2 from = (full.position() - modal->rect.position()) / scale - Vec2{1, 1};
  ui->rule(*modal, Rect::from(from, full.size() / scale + Vec2{2, 2}), {kShade.r, kShade.g, kShade.b, opacity});
}

InkPanel& Hud::popup(const std::string& title, Vec2 desired) {
  begin_popup();
  const double extra = profile.error.empty() ? 0.0 : 56.0;
  const Vec2 size{std::min(desired.x, w - 16.0), std::min(desired.y + extra, h - 16.0)};
  InkPanel& panel = ui->panel(*modal, Rect::from({(w - size.x) / 2.0, (h - size.y) / 2.0}, size), SkinKind::popup);
  Label& heading = ui->label(panel, title, {24, 14, size.x - 48, 32}, title_size(title, size.x - 48), CREAM, true);
  heading.wrap = false;
  if (extra > 0.0) {
    // On a narrow page the retry button is as wide as its text, so the warning keeps one line.
    const double retry_w = narrow() ? 96.0 : 112.0;
    ui->label(panel, save_warning(), {8, 48, size.x - retry_w - 24.0, 48}, 13, GOLD);
    action(
        "重试保存", {size.x - retry_w - 8.0, 48, retry_w, 48}, [this] { retry_profile_save(); }, "retry_save", false,
        false, 17, &panel);
  }
  panel.body_offset = extra;
  return panel;
}

std::string Hud::clock(double seconds) {
  return KitText::clock_text(seconds);
}

std::string Hud::sequence(std::span<const double> values, int precision) {
  return KitText::sequence(values, precision);
}

PictureView& Hud::upgrade_icon(Control& parent, const std::string& id, const Rect& rect) {
  Picture icon;
  if (Builds::advanced(id)) {
    icon = art.build_icon(id);
  } else if (id == "servitude" || id == "hunt") {
    icon = art.part("shadow_lantern_icons_v1", id == "servitude" ? 0 : 1);
  } else if (const std::optional<int> region = EvolutionVisual::icon(id)) {
    icon = art.part(EvolutionVisual::SHEET, *region);
  } else if (const UpgradeDefinition* row = Builds::find(id)) {
    if (row->weapon < 0)
      icon = art.common_icon(id);
    else if (row->kind == UpgradeKind::skill)
      icon = art.skill_icon(row->weapon);
    else
      icon = art.weapon_icon(row->weapon);
  }
  return ui->picture(parent, icon, rect);
}

Control& Hud::small_portrait(Control& parent, Vec2 point) {
  Control& box = parent.add<Control>();
  box.rect = {point.x, point.y + 4.0, 40, 32};
  box.clips = true;
  box.mouse_filter = MouseFilter::ignore;
  // The figure is fitted into 54 x 60 and raised by half of what its fitted height falls short of 60, so the head
  // fills the box.
  const Picture figure = art.ui_traveler();
  double raise = 0.0;
  if (figure.valid()) {
    const double fit = std::min(54.0 / figure.region.w, 60.0 / figure.region.h);
    raise = (60.0 - figure.region.h * fit) / 2.0;
  }
  CustomControl& body = box.add<CustomControl>();
  body.rect = {-7, -raise, 54, 60};
  body.mouse_filter = MouseFilter::ignore;
  body.paint = [figure](Canvas& canvas, const CustomControl& c) {
    if (figure.valid()) Traveler::paint(canvas, figure, Rect::from({}, c.rect.size()));
  };
  return box;
}
