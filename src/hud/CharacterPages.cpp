#include "hud/CharacterPages.h"

#include <algorithm>
#include <array>
#include <vector>

#include "base/Format.h"
#include "combat/Forms.h"
#include "growth/Builds.h"
#include "growth/Evolution.h"
#include "growth/Progression.h"
#include "growth/RelicEngine.h"
#include "growth/Relics.h"
#include "hud/Hud.h"
#include "hud/InkButton.h"
#include "hud/InkPanel.h"
#include "hud/ResultDamage.h"
#include "hud/TravelerView.h"
#include "hud/logic/ResultTitle.h"
#include "platform/ui/Label.h"
#include "profile/Profile.h"
#include "run/Run.h"
#include "world/Art.h"

namespace {

Label& line(Hud& h, Control& parent, const std::string& text, const Rect& rect, double size, Color color,
            bool heading = false, Label::Align align = Label::Align::left) {
  Label& label = h.ui->label(parent, text, rect, size, color, heading);
  label.wrap = false;
  label.align = align;
  return label;
}

bool unsaved(const Hud& h) {
  return h.profile.dirty || !h.profile.error.empty();
}

}  // namespace

void CharacterPages::open_result_detail(const std::string& key) {
  h_.result_detail_key = key;
  h_.sync();
}

void CharacterPages::close_result_detail() {
  h_.result_detail_key.clear();
  h_.result_damage_all = false;
  h_.sync();
}

void CharacterPages::result() {
  Hud& h = h_;
  Run& game = h.game;
  const bool dead = ResultTitle::dead(game);
  const bool pending = unsaved(h);

  line(h, *h.modal, ResultTitle::title(game), {0, 0, h.w, 40}, 28, Hud::CREAM, true, Label::Align::center);
  const std::string status = !h.profile.error.empty() ? h.save_warning() : pending ? "收获待保存" : "收获已保存";
  line(h, *h.modal, status, {0, 40, h.w, 18}, 12, pending ? Hud::GOLD : Hud::CYAN, false, Label::Align::center);

  // The traveler's still picture in the left column; the moving preview of the weapon belongs to the move
  // previews. On an upright phone the columns stack: the picture beside the cores and the stage marks, the key
  // numbers in two rows of two, then the damage summary and the detail buttons at the full width.
  const bool narrow = h.narrow();
  const double column = narrow ? std::min(120.0, 0.28 * h.w) : 0.23 * h.w;
  const double preview_h = pending ? h.h - 173.0 : h.h - 126.0;
  TravelerView& still = h.modal->add<TravelerView>();
  still.figure = h.art.ui_traveler();
  const double figure_h = narrow ? column : std::min(0.98 * column, 0.84 * preview_h);
  still.rect = {0, narrow ? 66.0 : 62.0 + (preview_h - figure_h) / 2.0, column, figure_h};

  double x = column + 14.0;
  double width = std::max(0.0, h.w - x);
  double summary_y = std::clamp(0.57 * h.h, 170.0, std::max(170.0, h.h - 158.0));
  if (narrow) {
    reward_line(x, 66.0, width, true);
    x = 0.0;
    width = h.w;
    const double cells_y = std::max(66.0 + column, 66.0 + 92.0) + 8.0;
    stat_cells(x, cells_y, width, true);
    summary_y = cells_y + 2.0 * 46.0 + 28.0;
  } else {
    const double reward_y = std::max(65.0, summary_y - 126.0);
    reward_line(x, reward_y, width, false);
    stat_cells(x, reward_y + 57.0, width, false);
  }
  line(h, *h.modal, ResultTitle::context(game), {x, summary_y - 26.0, width, 20}, 12, Hud::DIM);

  Hud* hud = &h;
  ResultDamage damage(h);
  InkButton& summary = h.action(
      "", {x, summary_y, width, 58}, [hud] { CharacterPages(*hud).open_result_detail("damage"); }, "damage");
  h.ui->quiet_button(summary, false, true);
  damage.summary(summary, damage.snapshot());

  struct Detail {
    const char* key;
    const char* text;
    GlyphSymbol symbol;
  };
  std::vector<Detail> details = {{"rewards", "收益来源", GlyphSymbol::eye}, {"build", "本局构筑", GlyphSymbol::shield}};
  if (dead) details.push_back({"history", "受伤记录", GlyphSymbol::clock});
  const double count = static_cast<double>(details.size());
  const double each = (width - 8.0 * (count - 1.0)) / count;
  for (size_t i = 0; i < details.size(); ++i) {
    const std::string key = details[i].key;
    InkButton& b = h.action(
        "", {x + static_cast<double>(i) * (each + 8.0), summary_y + 61.0, each, 48},
        [hud, key] { CharacterPages(*hud).open_result_detail(key); }, key);
    h.ui->quiet_button(b);
    // On a narrow page the glyph moves in and the text shrinks a little so the name stays inside its button.
    const std::string text = details[i].text;
    const FontPtr& font = h.art.ui_font();
    const auto fits = [&](double left, double size) {
      return font == nullptr || left + font->measure(text, size) + 4.0 <= each;
    };
    double glyph_x = 12.0;
    double size = 13.0;
    if (!fits(glyph_x + 28.0, size)) glyph_x = 4.0;
    while (size > 10.0 && !fits(glyph_x + 28.0, size)) size -= 0.5;
    h.ui->glyph(b, details[i].symbol, {glyph_x, 14, 20, 20}, Hud::GOLD);
    line(h, b, text, {glyph_x + 28.0, 0, std::max(0.0, each - glyph_x - 32.0), 48}, size, Hud::CREAM);
  }

  const bool stacked = footer();
  if (pending) {
    // With the footer in two rows (an upright phone) the row above it is taken: the retry goes beside the primary
    // button.
    const Rect retry = stacked ? Rect{0, h.h - 48.0, std::max(48.0, h.w - 208.0 - 8.0), 48}
                               : Rect{0, h.bottom - 48.0, std::min(column, 184.0), 44};
    h.action(
        "重试保存", retry, [hud] { hud->retry_profile_save(); }, "result_retry_save", false, false, 13);
  }
  if (!h.result_detail_key.empty()) result_detail(dead);
}

void CharacterPages::reward_line(double x, double y, double width, bool stacked) {
  Hud& h = h_;
  h.ui->picture(*h.modal, h.art.core_icon(), {x, y, 47, 50});
  const std::string amount = "+" + Progression::number(h.game.banked_cores);
  const FontPtr& font = h.art.title_font();
  // The amount shrinks to what is left before the stage marks, or, with the marks in a row of their own below
  // (an upright phone), before the page's edge.
  const double room = stacked ? width - 58.0 - 40.0 - 4.0 : 0.47 * width - 98.0;
  double size = 34.0;
  while (size > 18.0 && font != nullptr && font->measure(amount, size) > room) size -= 1.0;
  const double amount_w = font != nullptr ? font->measure(amount, size) + 4.0 : 80.0;
  line(h, *h.modal, amount, {x + 54.0, y, amount_w, 50}, size, Hud::GOLD, true);
  line(h, *h.modal, "影核", {x + 58.0 + amount_w, y + 8.0, 40, 40}, 15, Hud::GOLD);
  const int cleared = static_cast<int>(std::min<size_t>(3, h.game.cleared_bosses.size()));
  if (stacked) {
    h.ui->stage_rail(*h.modal, {x, y + 58.0, width, 32}, cleared);
  } else {
    h.ui->stage_rail(*h.modal, {x + 0.47 * width, y + 9.0, 0.5 * width, 32}, cleared);
  }
}

void CharacterPages::stat_cells(double x, double y, double width, bool two_rows) {
  Hud& h = h_;
  const Run& game = h.game;
  struct Cell {
    GlyphSymbol symbol;
    const char* label;
    std::string value;
  };
  const std::array<Cell, 4> cells = {{
      {GlyphSymbol::map, "总旅程", Hud::clock(std::max(game.session_seconds, game.elapsed))},
      {GlyphSymbol::clock, "战斗", Hud::clock(game.elapsed)},
      {GlyphSymbol::up, "等级", std::to_string(game.progress->level)},
      {GlyphSymbol::eye, "活吞", std::to_string(game.evolution != nullptr ? game.evolution->live_total : 0)},
  }};
  // Four in a row, or on an upright phone two rows of two, so that a number never runs into the next icon.
  const size_t per_row = two_rows ? 2 : 4;
  const double each = width / static_cast<double>(per_row);
  for (size_t i = 0; i < cells.size(); ++i) {
    const double cx = x + each * static_cast<double>(i % per_row);
    const double cy = y + 46.0 * static_cast<double>(i / per_row);
    h.ui->glyph(*h.modal, cells[i].symbol, {cx, cy + 6.0, 22, 22}, Hud::GOLD);
    line(h, *h.modal, cells[i].label, {cx + 28.0, cy, each - 30.0, 16}, 12, Hud::DIM);
    line(h, *h.modal, cells[i].value, {cx + 28.0, cy + 16.0, each - 30.0, 26}, 19, Hud::CREAM, true);
  }
}

bool CharacterPages::footer() {
  Hud& h = h_;
  Hud* hud = &h;
  const double y = h.h - 48.0;
  // On a page too narrow for the three in one row (an upright phone) the two others go to a row above the
  // primary one, so that no two touch areas overlap.
  const bool stacked = h.w < 184.0 + 8.0 + 144.0 + 8.0 + 208.0;
  const double upper = stacked ? y - 56.0 : y;
  // Narrower still (a small phone), the main menu's button gives up width to keep clear of the growth one.
  const double menu_w = stacked ? std::min(184.0, h.w - 144.0 - 8.0) : 184.0;
  h.action(
      "返回主菜单", {0, upper, menu_w, 48}, [hud] { hud->game.to_title(); }, "main_menu");
  h.action(
      "成长", {stacked ? std::min(192.0, h.w - 144.0) : h.w - 208.0 - 8.0 - 144.0, upper, 144, 48},
      [hud] {
        hud->game.to_title();
        hud->navigate(PageName::evolve);
      },
      "evolve");
  h.action(
      "再次整备", {h.w - 208.0, y, 208, 48},
      [hud] {
        hud->game.to_title();
        hud->prepare_weapon = hud->profile.selected_weapon;
        hud->navigate(PageName::prepare);
      },
      "restart", true, false, 18);
  return stacked;
}

void CharacterPages::result_detail(bool dead) {
  Hud& h = h_;
  Run& game = h.game;
  const std::string key = h.result_detail_key;
  const char* title = key == "rewards"  ? "收益来源"
                      : key == "build"  ? "本局构筑"
                      : key == "damage" ? "伤害统计"
                                        : "受伤记录";
  if (key == "history" && !dead) return;
  InkPanel& panel = h.popup(title, {std::min(550.0, h.w - 20.0), std::min(484.0, h.h - 20.0)});
  const double top = 56.0 + panel.body_offset;
  const double inner_w = panel.rect.w - 48.0;
  // A popup too narrow for the damage list's toggle beside the way back (an upright phone) puts it in a row above.
  const bool toggle_above = key == "damage" && panel.rect.w < 24.0 + 144.0 + 8.0 + 184.0;
  const double footer_h = toggle_above ? 72.0 + 56.0 : 72.0;
  Control& body = h.scroll({24, top, inner_w, std::max(0.0, panel.rect.h - top - footer_h)}, 0, false, &panel);
  double y = 0.0;

  if (key == "rewards") {
    const RewardBreakdown r = game.reward_breakdown();
    const std::array<std::pair<const char*, int>, 7> rows = {{{"击杀", r.kills},
                                                              {"吸收", r.essence},
                                                              {"精英", r.elites},
                                                              {"事件", r.events},
                                                              {"首领", r.bosses},
                                                              {"副本", r.side},
                                                              {"保底", r.floor}}};
    for (const auto& [name, amount] : rows) {
      line(h, body, name, {0, y, 120, 40}, 15, Hud::CREAM);
      // On a small phone the amount keeps clear of the source's name.
      const double amount_x = std::max(inner_w - 200.0, 64.0);
      h.ui->currency(body, amount, {amount_x, y, inner_w - amount_x, 40}, 18, "", true, Hud::GOLD, "+");
      y += 44.0;
    }
  } else if (key == "build") {
    const Progression& growth = *game.progress;
    for (const UpgradeDefinition& row : Builds::UPGRADES) {
      const int rank = growth.effective_rank(row.id);
      if (rank <= 0) continue;
      h.upgrade_icon(body, row.id, {0, y + 4.0, 30, 30});
      line(h, body, row.name + format(" %d/%d", rank, Progression::max_rank(row.id)), {40, y, inner_w - 40.0, 38}, 15,
           Hud::CYAN);
      y += 40.0;
    }
    if (game.relics != nullptr) {
      for (const auto& [id, rank] : game.relics->ranks) {
        if (rank <= 0) continue;
        line(h, body, std::string(Relics::name_of(id)) + " " + std::to_string(rank) + "级", {0, y, inner_w, 34}, 15,
             Hud::CREAM);
        y += 36.0;
      }
    }
    if (y == 0.0) {
      line(h, body, "本局尚未获得强化", {0, 0, inner_w, 34}, 15, Hud::DIM);
      y = 34.0;
    }
  } else if (key == "damage") {
    ResultDamage damage(h);
    y = damage.detail(body, inner_w, damage.snapshot(), h.result_damage_all);
    Hud* hud = &h;
    InkButton& toggle = h.action(
        h.result_damage_all ? "贡献前三" : "全部来源", {24, panel.rect.h - (toggle_above ? 116.0 : 60.0), 144, 48},
        [hud] {
          hud->result_damage_all = !hud->result_damage_all;
          hud->sync();
        },
        "result_damage_all", false, false, 15, &panel);
    h.ui->quiet_button(toggle);
  } else {
    for (const DamageEvent& hit : game.damage_history) {
      const std::string name = hit.source.name.empty() ? "敌影" : hit.source.name;
      const std::string attack = hit.source.attack.empty() ? "接触" : hit.source.attack;
      line(h, body, Hud::clock(hit.time) + " " + name + " · " + attack + " −" + Progression::number(hit.damage),
           {0, y, inner_w, 32}, 14, Hud::CREAM);
      y += 34.0;
    }
  }
  body.rect.h = std::max(body.rect.h, y);

  Hud* hud = &h;
  h.action(
      "返回结算", {panel.rect.w - 184.0, panel.rect.h - 60.0, 160, 48},
      [hud] { CharacterPages(*hud).close_result_detail(); }, "close_result_detail", true, false, 17, &panel);
}
