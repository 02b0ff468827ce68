#include "hud/LevelUpPage.h"

#include <algorithm>
#include <string>

#include "base/Format.h"
#include "growth/Builds.h"
#include "growth/Progression.h"
#include "hud/CardFace.h"
#include "hud/CardText.h"
#include "hud/Hud.h"
#include "hud/InkButton.h"
#include "hud/logic/BuildCopy.h"
#include "platform/ui/Label.h"
#include "run/Run.h"
#include "world/Art.h"

namespace {

// A text on the card, readable on the card's lit paper too.
CardText& card_text(Hud& h, CardFace& face, const std::string& text, const Rect& rect, double size, Color color,
                    bool heading = false) {
  return h.ui->label_as<CardText>(face, text, rect, size, color, heading);
}

// The card's text at 14, or smaller (13, then 12) when it does not fit its box.
void fit_text(Label& label) {
  for (const double size : {14.0, 13.0, 12.0}) {
    label.font_size = size;
    if (label.measure().y <= label.rect.h) return;
  }
}

}  // namespace

void LevelUpPage::row_card(CardFace& face, const std::string& id, const std::string& name_text,
                           const std::string& kind_text, const std::string& copy, Vec2 size, bool advanced,
                           bool selected) {
  Hud& h = h_;
  // Lengths in page units: the icon in a 44 square at the left, the text column beside it; the kind's chip at the
  // right of the name, clear of the selection's check mark in the corner.
  constexpr double kIcon = 44.0;
  constexpr double kColumn = 12.0 + kIcon + 10.0;
  const double side = advanced ? 36.0 : kIcon;
  h.upgrade_icon(face, id, {12.0 + (kIcon - side) / 2.0, 12, side, side});
  // The kind is two characters: a chip narrower than a column card's leaves the name its room.
  constexpr double kChip = 60.0;
  const double chip_x = size.x - 28.0 - 8.0 - kChip;
  Label& name =
      card_text(h, face, name_text, {kColumn, 8, std::max(0.0, chip_x - 8.0 - kColumn), 28}, 20, Hud::CREAM, true);
  name.wrap = false;
  h.ui->skin(face, {chip_x, 11, kChip, 22}, SkinKind::chip);
  CardText& kind = card_text(h, face, kind_text, {chip_x, 11, kChip, 22}, 12, Hud::CYAN);
  kind.lit_color = Color::hex("1d5a5c");
  kind.align = Label::Align::center;
  kind.wrap = false;
  Label& body =
      card_text(h, face, copy, {kColumn, 40, std::max(0.0, size.x - kColumn - 12.0), std::max(0.0, size.y - 46.0)}, 14,
                Hud::CREAM);
  body.center_vertically = false;
  fit_text(body);
  if (selected) h.ui->glyph(face, GlyphSymbol::check, {size.x - 28.0, 13, 18, 18}, Hud::CYAN);
}

void LevelUpPage::build() {
  Hud& h = h_;
  Run& game = h.game;
  const Progression& growth = *game.progress;
  h.header("选择强化");
  const std::vector<std::string> offers = growth.offers;
  if (offers.empty()) return;

  Label& pending = h.text(format("还有 %d 次选择", growth.pending_choices), {h.w - 196.0, 0, 196, 40}, 15, Hud::CYAN);
  pending.align = Label::Align::right;
  pending.wrap = false;

  const double y = h.top + 12.0;
  // On an upright phone three cards side by side are too narrow for their names and texts: each card becomes a
  // row across the page (the icon at its left, the name and kind beside it, the text under them), the reroll and
  // confirm buttons, narrower, share the bottom row and the hint stands above them.
  const bool rows = h.narrow();
  const double card_h = h.h - y - (rows ? 84.0 : 64.0);
  const bool tight = h.h < 240.0;
  const double gap = tight || rows ? 16.0 : 20.0;
  const double count = static_cast<double>(offers.size());
  const double total = std::min(tight || rows ? h.w - 32.0 : h.w - 48.0, 840.0);
  const double card_w = (total - gap * (count - 1.0)) / count;
  const double row_gap = 10.0;
  const double row_h = (card_h - row_gap * (count - 1.0)) / count;
  // The cards show boosted numbers while a stage event raises the traveler's power.
  const double power_scale = growth.stats.power > 0.0 ? game.power() / growth.stats.power : 1.0;
  const int token = game.upgrade_token;
  Hud* hud = &h;

  for (size_t i = 0; i < offers.size(); ++i) {
    const std::string id = offers[i];
    const UpgradeDefinition* row = Builds::find(id);
    const bool advanced = Builds::advanced(id);
    const bool selected = game.upgrade_selected == id;
    const double at = static_cast<double>(i);
    const Rect rect = rows ? Rect{(h.w - total) / 2.0, y + at * (row_h + row_gap), total, row_h}
                           : Rect{(h.w - total) / 2.0 + at * (card_w + gap), y, card_w, card_h};
    InkButton& card = h.action(
        "", rect,
        [hud, id, token] {
          hud->game.activate_upgrade(id, token);
          if (hud->game.state == RunState::upgrade) hud->sync();
        },
        "choice_" + id, false, selected);
    CardFace& face = h.ui->paper_button(card);
    const std::string name_text = row != nullptr ? row->name : id;
    const std::string kind_text = row != nullptr ? std::string(upgrade_kind_text(row->kind)) : "";
    const std::string copy = advanced ? std::string(BuildCopy::text(id)) : growth.preview(id, power_scale);
    if (rows) {
      row_card(face, id, name_text, kind_text, copy, {rect.w, rect.h}, advanced, selected);
      continue;
    }

    const double side = std::clamp(card_h - 174.0, 28.0, advanced ? 44.0 : 98.0);
    const double icon_y = tight ? 12.0 : 16.0;
    h.upgrade_icon(face, id, {(card_w - side) / 2.0, icon_y, side, side});
    const double name_y = icon_y + side + 4.0;
    Label& name = card_text(h, face, name_text, {6, name_y, card_w - 12.0, 26}, tight || advanced ? 20.0 : 23.0,
                            Hud::CREAM, true);
    name.align = Label::Align::center;
    name.wrap = false;
    const double chip_y = name_y + 28.0;
    h.ui->skin(face, {(card_w - 76.0) / 2.0, chip_y, 76, 22}, SkinKind::chip);
    CardText& kind = card_text(h, face, kind_text, {(card_w - 76.0) / 2.0, chip_y, 76, 22}, 12, Hud::CYAN);
    kind.lit_color = Color::hex("1d5a5c");
    kind.align = Label::Align::center;
    kind.wrap = false;
    const double text_y = chip_y + (tight ? 24.0 : 28.0);
    Label& body =
        card_text(h, face, copy, {10, text_y, card_w - 20.0, std::max(0.0, card_h - text_y - 18.0)}, 14, Hud::CREAM);
    body.align = Label::Align::center;
    body.center_vertically = false;
    fit_text(body);
    if (selected) h.ui->glyph(face, GlyphSymbol::check, {card_w - 34.0, 12, 18, 18}, Hud::CYAN);
  }

  const double reroll_w = rows ? 128.0 : 184.0;
  InkButton& reroll = h.action(
      "", {0, h.h - 48.0, reroll_w, 48}, [hud] { hud->game.reroll_upgrades(hud->game.upgrade_token); }, "reroll");
  h.ui->quiet_button(reroll);
  h.ui->glyph(reroll, GlyphSymbol::refresh, {8, 11, 27, 27}, Hud::CYAN);
  Label& left =
      h.ui->label(reroll, format("重抽  %d次", growth.rerolls), {44, 0, reroll_w - 48.0, 48}, 16, Hud::CREAM, true);
  left.wrap = false;
  if (growth.rerolls <= 0) h.ui->disable_button(reroll);

  const double confirm_w = rows ? std::min(184.0, h.w - reroll_w - 8.0) : 184.0;
  InkButton& confirm = h.action(
      "确认强化", {h.w - confirm_w, h.h - 48.0, confirm_w, 48},
      [hud] { hud->game.activate_upgrade(hud->game.upgrade_selected, hud->game.upgrade_token); }, "confirm_upgrade",
      true, false, 18);
  if (game.upgrade_selected.empty()) h.ui->disable_button(confirm);

  const Rect hint_box = rows ? Rect{0, h.h - 80.0, h.w, 28} : Rect{190, h.h - 42.0, std::max(0.0, h.w - 380.0), 36};
  Label& hint = h.text("点击预选 · 再次点击确认", hint_box, 13, Hud::DIM);
  hint.align = Label::Align::center;
  hint.wrap = false;
}
