#include "base/Format.h"

#include <cstdarg>
#include <cstdio>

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
