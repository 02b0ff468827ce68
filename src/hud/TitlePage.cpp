/*
 * Lays the title menu out anew on each build and keeps its highlight in step with the focus. The
 * build places the figure, logo, ribbon and entries, then registers the ribbon and each entry in
 * `dynamic` under fixed string keys. The selection step finds them again by those keys, both at
 * the end of the build and from later focus callbacks, so registration has to come before the
 * first selection.
 */
#include "hud/TitlePage.h"

#include <algorithm>
#include <array>
#include <string>

#include "hud/Hud.h"
#include "hud/InkButton.h"
#include "hud/Ribbon.h"
#include "hud/TravelerView.h"
#include "hud/logic/TitleLayout.h"
#include "platform/ui/Label.h"
#include "profile/Profile.h"
#include "shell/UILayout.h"
#include "world/Art.h"

namespace {

constexpr Color kFocusedText = Color::hex("283038");

// The key does several jobs: it goes to the button's action, is matched against the remembered
// selection, and ends the `title_entry_` name in `dynamic`. Renaming "start" would also break the
// fallback lookup in the build.
struct Entry {
  const char* text;
  const char* key;
  PageName page;
};
// Row order matters: the index picks the layout slot, and row 0 is the entry that also sets the
// weapon to prepare.
constexpr std::array<Entry, 4> kEntries = {{
    {"远  征", "start", PageName::prepare},
    {"成  长", "evolve", PageName::evolve},
    {"图  鉴", "codex", PageName::codex},
    {"设  置", "settings", PageName::settings},
}};

}  // namespace

const char* TitlePage::version() {
#ifdef YD_VERSION
  // The macro has to expand to a quoted literal or another expression that converts to `const
  // char*`.
  return YD_VERSION;
#else
  return DEFAULT_VERSION;
#endif
}

void TitlePage::build() {
  Hud& h = h_;
  Art& art = h.art;
  const UILayout& screen = *h.context;
  const double scale = h.modal->scale;

  // The traveler stands at a fixed spot of the background picture, which covers the screen around (0.68, 0.5).
  const Picture& background = art.title_background();
  const Picture& figure = art.ui_traveler();
  if (background.valid() && figure.valid() && figure.region.h > 0.0) {
    const Vec2 picture = background.region.size();
    const Vec2 full = screen.full.size();
    // The larger ratio fills both axes, so the spare is zero or negative. A 2000x1000 picture on a
    // 1600x900 screen gets cover 0.9, spare (-200, 0) and origin x -136; the foot then lands at x
    // 915.2 and the figure is 207 high.
    const double cover = std::max(full.x / picture.x, full.y / picture.y);
    const Vec2 spare = full - picture * cover;
    const Vec2 origin{spare.x * 0.68, spare.y * 0.5};
    const double height = 0.23 * picture.y * cover;
    const double width = height * figure.region.w / figure.region.h;
    const Vec2 foot = origin + Vec2{picture.x * 0.584 * cover, picture.y * 0.766 * cover};
    TravelerView& view = h.backdrop->add<TravelerView>();
    view.figure = figure;
    view.rect = {foot.x - width / 2.0, foot.y - height, width, height};
  }

  const Picture logo = art.part("title_logo", 0);
  // The fallback ratio keeps the layout usable without a logo and avoids dividing by a zero
  // height.
  const double aspect = logo.valid() && logo.region.h > 0.0 ? logo.region.w / logo.region.h : 2045.0 / 769.0;
  const double subtitle_height = art.title_font() != nullptr ? art.title_font()->line_height(14) : 20.0;
  const TitleLayout layout = TitleLayout::of(h.w, h.h, screen.safe.h / scale, aspect, subtitle_height);

  h.ui->picture(*h.modal, logo, layout.logo);
  h.ui->title_divider(*h.modal, layout.divider);
  Label& subtitle = h.ui->label(*h.modal, "把怪潮，化作影子的力量", layout.subtitle, 14, Hud::CREAM, true);
  subtitle.align = Label::Align::center;
  subtitle.wrap = false;

  Ribbon& ribbon = h.ui->ribbon_selector(*h.modal);
  ribbon.rect = layout.entries[0];
  h.dynamic["title_ribbon"] = &ribbon;
  const std::string remembered = h.nav.selected();
  InkButton* shown = nullptr;
  for (size_t i = 0; i < kEntries.size(); ++i) {
    const Entry& e = kEntries[i];
    Hud* hud = &h;
    const PageName page = e.page;
    const bool first = i == 0;
    InkButton& b = h.action(
        e.text, layout.entries[i],
        [hud, page, first] {
          // Set before navigating, so the choice is already in place when the page changes.
          if (first) hud->prepare_weapon = hud->profile.selected_weapon;
          hud->navigate(page);
        },
        e.key, false, false, 22);
    h.ui->text_only(b);
    b.font = art.title_font();
    b.set_text_color(Hud::CREAM);
    h.dynamic[std::string("title_entry_") + e.key] = &b;
    // The focus moves the ribbon; the root's own focus bookkeeping runs first.
    b.on_focus_changed = [hud, &b, kept = b.on_focus_changed](bool on) {
      if (kept) kept(on);
      // Losing the focus changes nothing, so the last focused entry stays highlighted.
      if (on) select(*hud, b);
    };
    // With nothing remembered the first entry wins; a remembered key that matches no row leaves
    // this null for the fallback below.
    if (shown == nullptr && (remembered.empty() || remembered == e.key)) shown = &b;
  }
  if (shown == nullptr) shown = dynamic_cast<InkButton*>(h.dynamic["title_entry_start"]);
  if (shown != nullptr) select(h, *shown);

  Label& version_text = h.text(version(), {h.w - 164.0, h.h - 28.0, 164, 24}, 16, Hud::DIM);
  version_text.align = Label::Align::right;
  version_text.wrap = false;
}

// A lookup that yields null or another control type is skipped by the casts.
void TitlePage::select(Hud& h, InkButton& entry) {
  if (auto* ribbon = dynamic_cast<Ribbon*>(h.dynamic["title_ribbon"])) ribbon->select(entry);
  for (const Entry& e : kEntries) {
    if (auto* b = dynamic_cast<InkButton*>(h.dynamic[std::string("title_entry_") + e.key]))
      b->set_text_color(b == &entry ? kFocusedText : Hud::CREAM);
  }
}
