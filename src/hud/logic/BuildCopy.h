#pragma once
// The short card texts of the 23 advanced builds (the eight weapon augments and the fifteen bridges of the level-up
// table), and the sentence that says what a build needs before it can be offered, made from its row of the
// upgrade table (minimum level and prerequisites). The level-up page prints a build's card text on its choice
// card; the attributes page prints the text followed by the requirement sentence. Constant data and static
// operations; asked only for advanced build ids (callers check `advanced` of `Builds` first).

#include <string>
#include <string_view>

class BuildCopy {
 public:
  // The card text of an advanced build, its lines separated by line breaks; empty for any other id.
  static std::string_view text(std::string_view id);
  // "旅人达到%d级，并学会%s。": the build's minimum level and its prerequisites in table order, each as its name,
  // its required rank and "级", joined by "、".
  static std::string requirements(std::string_view id);
  // The card text, a line break and the requirement sentence.
  static std::string details(std::string_view id);
};
