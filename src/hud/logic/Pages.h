#pragma once
// The closed set of the interface's pages, with what the page machine must know of each: its text (also the key
// its focus and scroll positions are kept under), and its class: a dialog drawn over the world or an underlay, a
// page with a footer band, a page whose header has a back button, a page that "back" leaves by the trail, a page
// whose header leaves room at its right for the core wallet. The run's states are pages themselves ("win" and
// "lose" both show `result`). Pure data, read by the interface root and its page builders.

#include <span>
#include <string>
#include <string_view>

enum class PageName {
  title,
  prepare,
  evolve,
  relics,
  map_guide,
  control_layout,
  codex,
  codex_detail,
  upgrade,
  settings,
  attributes,
  pause,
  milestone,
  side_offer,
  result,
  confirm_end,
  credits,
  licenses,
  license_text,
  play,
};

struct PageFacts {
  PageName page;
  std::string_view text;
  bool dialog;       // drawn without background picture or veil: the world or an underlay stays visible
  bool footer;       // keeps a footer band of 56 units at the bottom
  bool header_back;  // its header carries the back arrow
  bool returns;      // "back" pops the trail
  bool wallet;       // its header leaves 192 units at the right for the core wallet
};

class Pages {
 public:
  // Every page, in declaration order.
  static std::span<const PageFacts> all();
  static const PageFacts& facts(PageName page);
  static std::string_view text(PageName page);
  // The page of a text, `title` for a text that names none.
  static PageName from_text(std::string_view text);
  // The key scroll positions are kept under: the page's text, and on the growth and codex pages the group shown
  // after a ":", so that each group keeps its own place.
  static std::string state_key(PageName page, std::string_view evolve_group, std::string_view codex_group);
};
