/*
 * Keeps one constant row per page and answers lookups by scanning the rows, either by enum value
 * or by text. The texts that serve as keys therefore come from the same row as the layout facts,
 * and a lookup that finds nothing falls back to the title page.
 */
#include "hud/logic/Pages.h"

#include <array>

namespace {

using P = PageName;

// page, text, dialog, footer, header back, returns by the trail, wallet.
constexpr std::array<PageFacts, 20> PAGES = {{
    {P::title, "title", false, false, false, false, false},
    {P::prepare, "prepare", false, true, true, true, true},
    {P::evolve, "evolve", false, true, true, true, true},
    {P::relics, "relics", false, true, true, true, true},
    {P::map_guide, "map_guide", false, false, true, true, false},
    {P::control_layout, "control_layout", false, true, true, true, false},
    {P::codex, "codex", false, false, true, true, false},
    {P::codex_detail, "codex_detail", false, false, true, true, false},
    {P::upgrade, "upgrade", false, false, false, false, false},
    {P::settings, "settings", false, true, true, true, false},
    {P::attributes, "attributes", false, true, true, true, false},
    {P::pause, "pause", true, false, false, false, false},
    {P::milestone, "milestone", false, true, false, false, true},
    {P::side_offer, "side_offer", true, false, true, false, false},
    {P::result, "result", false, true, true, false, false},
    {P::confirm_end, "confirm_end", true, false, false, true, false},
    {P::credits, "credits", false, false, true, true, false},
    {P::licenses, "licenses", false, false, true, true, false},
    {P::license_text, "license_text", false, false, true, true, false},
    {P::play, "play", false, false, false, false, false},
}};

}  // namespace

std::span<const PageFacts> Pages::all() {
  return PAGES;
}

// Rows are matched by value, not by position, so reordering the table does not disturb this
// lookup. The reference points into static storage and stays valid for the whole program.
const PageFacts& Pages::facts(PageName page) {
  for (const PageFacts& row : PAGES) {
    if (row.page == page) return row;
  }
  return PAGES[0];
}

std::string_view Pages::text(PageName page) {
  return facts(page).text;
}

// The match is exact, including case. It undoes `text` only as long as no two rows share a text,
// since the first match wins.
PageName Pages::from_text(std::string_view text) {
  for (const PageFacts& row : PAGES) {
    if (row.text == text) return row.page;
  }
  return PageName::title;
}

// For the evolve page with group `a` the key is `evolve:a`; pages other than evolve and codex
// ignore both groups.
std::string Pages::state_key(PageName page, std::string_view evolve_group, std::string_view codex_group) {
  std::string key(text(page));
  if (page == PageName::evolve) key += ":" + std::string(evolve_group);
  if (page == PageName::codex) key += ":" + std::string(codex_group);
  return key;
}
