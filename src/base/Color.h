#pragma once
// An RGBA colour with components in 0..1 (values above 1 are allowed and mean "brighter than white" to the
// drawing side). Gameplay records carry colours for the world view to draw; the run never reads them back.

#include <cstdint>
#include <string_view>

struct Color {
  double r = 1.0;
  double g = 1.0;
  double b = 1.0;
  double a = 1.0;

  constexpr bool operator==(const Color&) const = default;

  // "rrggbb" or "rrggbbaa" (an optional leading '#'); anything malformed gives opaque white.
  static constexpr Color hex(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return {};
    double parts[4] = {1.0, 1.0, 1.0, 1.0};
    for (size_t i = 0; i < text.size() / 2; ++i) {
      int value = 0;
      for (size_t k = 0; k < 2; ++k) {
        const char c = text[i * 2 + k];
        int digit = 0;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else return {};
        value = value * 16 + digit;
      }
      parts[i] = value / 255.0;
    }
    return {parts[0], parts[1], parts[2], parts[3]};
  }
};
