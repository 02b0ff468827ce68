#pragma once
// The small number texts of the page kit: a clock of minutes and seconds, and a list of numbers joined by " / "
// each with a fixed number of decimals (unlike the attributes page, which drops trailing zeros itself).

#include <span>
#include <string>

class KitText {
 public:
  // "%02d:%02d": whole minutes (not capped at 99) and the whole seconds left over; negative or not-a-number
  // seconds read 0.
  static std::string clock_text(double seconds);
  // The values, each with `precision` decimals (halves away from zero), joined by " / ".
  static std::string sequence(std::span<const double> values, int precision = 0);
};
