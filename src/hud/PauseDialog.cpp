#include "hud/PauseDialog.h"

#include <algorithm>
#include <array>

#include "hud/Hud.h"
#include "hud/InkButton.h"
#include "hud/PauseMenu.h"
#include "platform/ui/Label.h"
#include "profile/Profile.h"
#include "run/Run.h"
#include "shell/UILayout.h"
#include "world/Art.h"

namespace {

constexpr Color kTitle = Color::hex("f2e8d1");

struct Entry {
  const char* text;
  const char* key;
  double x, y_middle, w;  // frame units: the left edge, the row's middle, the width
  double size;
  Color color;
};

}  // namespace

double PauseDialog::factor(double full_height_units, double w, double h, double extra) {
  return std::min({full_height_units / 841.0, w / OUTER_W, (h - extra) / OUTER_H});
}

void PauseDialog::build() {
  Hud& h = h_;
  const UILayout& screen = *h.context;
  h.begin_popup();
  const double extra = h.profile.error.empty() ? 0.0 : 56.0;
  const double scale = h.modal->scale;
  const double f = std::max(0.01, factor(screen.full.h / scale, h.w, h.h, extra));

  // Every entry is at least 48 page units tall on the screen.
  const double t = std::max(112.0, 48.0 / f);
  // Where those taller areas would reach over the next row (a small factor, as on an upright phone), the resume
  // area stays centred on its ribbon and the two rows below move down, so no press lands on two entries.
  const double resume_top = 173.0 - t / 2.0;
  // One unit between neighbouring areas, so rounding never makes them share an edge.
  const double first_row = std::max(286.0, resume_top + t + t / 2.0 + 1.0);
  const double last_row = std::max(400.0 + (first_row - 286.0), first_row + t + 1.0);
  // Centred on the full screen across, its top at 215/841 of the screen's height; then kept, with its ink, on
  // the page.
  const Vec2 page_origin = h.modal->rect.position();
  double x = (screen.full.w / 2.0 - page_origin.x) / scale - PauseMenu::SIZE.x * f / 2.0;
  double y = (screen.full.h * 215.0 / 841.0 - page_origin.y) / scale;
  x = std::clamp(x, 32.0 * f, std::max(32.0 * f, h.w - 792.0 * f));
  const double lower = last_row - 400.0;  // how much further down the rows reach
  y = std::clamp(y, 48.0 * f, std::max(48.0 * f, h.h - extra - (548.0 + lower) * f));
  PauseMenu& frame = h.modal->add<PauseMenu>(h.paint);
  frame.rect.x = x;
  frame.rect.y = y;
  frame.scale = f;
  // The frame itself takes no press, but the entries placed on it do.
  frame.mouse_filter = MouseFilter::pass;
  h.dynamic["pause_frame"] = &frame;
  frame.row_shift = first_row - 286.0;
  frame.last_row_shift = lower;

  Label& title = h.ui->label(frame, "暂停", {260, 10, 240, 90}, 54, kTitle, true);
  title.align = Label::Align::center;
  title.wrap = false;

  Hud* hud = &h;
  InkButton& resume = h.action(
      "继续远征", {134, resume_top, 492, t}, [hud] { hud->game.toggle_pause(); }, "resume", false, false, 48, &frame);
  h.ui->text_only(resume);
  resume.font = h.art.title_font();
  resume.set_text_color(Color::hex("112330"));
  resume.pad_bottom = 12.0;
  PauseMenu* menu = &frame;
  const bool phone = screen.mobile;
  resume.on_press_changed = [menu, &resume](bool down) { menu->set_ribbon_state(down, resume.focused()); };
  resume.on_focus_changed = [menu, phone, kept = resume.on_focus_changed](bool on) {
    if (kept) kept(on);
    menu->set_ribbon_state(false, on && !phone);
  };

  const std::array<Entry, 3> entries = {{
      {"属性与强化", "attributes", 150, first_row, 237, 34, Color::hex("e9e1d3")},
      {"设置", "settings", 431, first_row, 184, 34, Color::hex("e9e1d3")},
      {"结束远征", "finish", 230, last_row, 300, 32, Color::hex("929996")},
  }};
  for (const Entry& e : entries) {
    const std::string key = e.key;
    InkButton& b = h.action(
        e.text, {e.x, e.y_middle - t / 2.0, e.w, t},
        [hud, key] {
          if (key == "attributes")
            hud->open_attributes();
          else
            hud->navigate(key == "settings" ? PageName::settings : PageName::confirm_end);
        },
        e.key, false, false, e.size, &frame);
    h.ui->text_only(b);
    b.font = h.art.ui_font();
    b.set_text_color(e.color);
    b.text_colors[static_cast<size_t>(ButtonLook::hover)] = Hud::GOLD;
    // On the phone a focused entry keeps its own colour.
    if (!phone) b.text_colors[static_cast<size_t>(ButtonLook::focus)] = Hud::GOLD;
    b.text_colors[static_cast<size_t>(ButtonLook::pressed)] = Hud::CYAN;
  }

  if (extra > 0.0) {
    const double bottom = y + (PauseMenu::SIZE.y + lower) * f;
    // The warning beside the retry button; on a page too narrow for both in one row (an upright phone) the warning
    // is centred across the page with the retry button under it.
    const bool stacked = h.w < 228.0 + 20.0 + 140.0 + 32.0;
    const double row = std::min(h.h - (stacked ? 88.0 : 48.0), bottom + 4.0);
    const Rect warning = stacked ? Rect{16, row, h.w - 32.0, 36} : Rect{h.w / 2.0 - 216.0, row, 228, 48};
    const Rect retry_box =
        stacked ? Rect{(h.w - 140.0) / 2.0, row + 40.0, 140, 48} : Rect{h.w / 2.0 + 20.0, row, 140, 48};
    Label& line = h.ui->label(*h.modal, h.save_warning(), warning, 13, Hud::GOLD);
    if (stacked) line.align = Label::Align::center;
    InkButton& retry = h.action(
        "重试保存", retry_box, [hud] { hud->retry_profile_save(); }, "retry_save");
    h.ui->quiet_button(retry);
  }
}
