#pragma once
// Stepping through UTF-8 text by whole characters, for text fields and line wrapping. Malformed bytes count as one
// character each, so a damaged string is walked without ever splitting or overrunning. SDL-free.

#include <cstddef>
#include <cstdint>
#include <string_view>

class Utf8 {
 public:
  // Bytes of the character starting at `at` (1 for a malformed byte; 0 at the end).
  static size_t length_at(std::string_view text, size_t at);
  // The start of the character before `at` (0 at the start).
  static size_t previous(std::string_view text, size_t at);
  // The code point starting at `at` (U+FFFD for a malformed byte).
  static uint32_t decode(std::string_view text, size_t at);
  // Characters in the text.
  static size_t count(std::string_view text);
};
