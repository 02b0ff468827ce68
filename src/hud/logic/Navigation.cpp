/*
 * Opening a page pushes onto the trail and going back pops it, while focus keys are filed under
 * whichever page is current at that moment.
 */
#include "hud/logic/Navigation.h"

void Navigation::reset(PageName destination) {
  page = destination;
  trail.clear();
}

void Navigation::open(PageName destination, std::optional<PageName> origin) {
  // Must run before `page` is overwritten, because the default origin is the page being left.
  trail.push_back(origin.value_or(page));
  page = destination;
}

PageName Navigation::back() {
  if (trail.empty()) {
    page = PageName::title;
  } else {
    page = trail.back();
    trail.pop_back();
  }
  return page;
}

void Navigation::remember(const std::string& key) {
  focus[page] = key;
}

std::string Navigation::selected() const {
  const auto found = focus.find(page);
  return found == focus.end() ? std::string() : found->second;
}

std::optional<PageName> Navigation::top() const {
  if (trail.empty()) return std::nullopt;
  return trail.back();
}
