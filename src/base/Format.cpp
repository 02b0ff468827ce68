#include "base/Format.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "base/Numbers.h"

std::string format(const char* pattern, ...) {
  va_list args;
  va_start(args, pattern);
  va_list copy;
  va_copy(copy, args);
  const int needed = std::vsnprintf(nullptr, 0, pattern, copy);
  va_end(copy);
  std::string out;
  if (needed > 0) {
    out.resize(static_cast<size_t>(needed));
    // vsnprintf writes the terminator too; std::string keeps room for it past size().
    std::vsnprintf(out.data(), out.size() + 1, pattern, args);
  }
  va_end(args);
  return out;
}

std::string decimal_text(double value, int places) {
  const double scale = std::pow(10.0, places);
  const double rounded = round_half_away(value * scale) / scale;
  // A rounded zero prints without a sign.
  std::string text = format("%.*f", places, rounded == 0.0 ? 0.0 : rounded);
  if (text.find('.') != std::string::npos) {
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
  }
  return text;
}
