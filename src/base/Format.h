#pragma once
// The one formatter for player-facing text with printf placeholders ("已发现 %d/%d"). UTF-8 in, UTF-8 out.

#include <string>

std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));

// A number rounded half away from zero to `places` decimals, with trailing zeros and a trailing point dropped:
// (2.345, 2) -> "2.35", (60, 1) -> "60", (-0.04, 1) -> "0".
std::string decimal_text(double value, int places);
