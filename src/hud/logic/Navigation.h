#pragma once
// The interface's page stack: the page shown, the trail of pages to go back to (last on top), and the button key
// last focused on each page, which outlives every reset so a page comes back with its focus. The interface root
// owns one; every run state change resets it to the state's page, `navigate` opens pages on it, `go_back` pops
// it. Pure bookkeeping: what a page shows is built elsewhere.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "hud/logic/Pages.h"

class Navigation {
 public:
  // The page becomes `destination`; the trail is emptied (the focus memory stays).
  void reset(PageName destination);
  // Pushes `origin` (the current page when none is given) on the trail; the page becomes `destination`.
  void open(PageName destination, std::optional<PageName> origin = std::nullopt);
  // Pops the trail into the page, or lands on `title` when the trail is empty; returns the new page.
  PageName back();
  // Stores a button key as the focus of the current page.
  void remember(const std::string& key);
  // The remembered focus key of the current page, empty when none.
  std::string selected() const;
  // The page on top of the trail, if any.
  std::optional<PageName> top() const;

  PageName page = PageName::title;
  std::vector<PageName> trail;
  std::map<PageName, std::string> focus;
};
