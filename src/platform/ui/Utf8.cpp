/*
 * Finds where characters begin and end in UTF-8 bytes. `length_at` holds the rule and the other
 * methods build on it, so stepping, counting and decoding agree on the boundaries.
 */
#include "platform/ui/Utf8.h"

namespace {

bool continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

size_t Utf8::length_at(std::string_view text, size_t at) {
  if (at >= text.size()) return 0;
  const auto lead = static_cast<unsigned char>(text[at]);
  size_t n = 1;
  // Bytes that cannot lead a character, such as 0x80, 0xC1 or 0xF5, keep the length 1.
  if (lead >= 0xF0 && lead <= 0xF4) n = 4;
  else if (lead >= 0xE0) n = lead <= 0xEF ? 3 : 1;
  else if (lead >= 0xC2) n = 2;
  if (n == 1 || at + n > text.size()) return 1;
  for (size_t k = 1; k < n; ++k) {
    if (!continuation(static_cast<unsigned char>(text[at + k]))) return 1;
  }
  return n;
}

size_t Utf8::previous(std::string_view text, size_t at) {
  if (at == 0 || text.empty()) return 0;
  if (at > text.size()) at = text.size();
  // Walk back over at most three continuation bytes, then check that the character found really ends at `at`.
  size_t start = at - 1;
  while (start > 0 && at - start < 4 && continuation(static_cast<unsigned char>(text[start]))) --start;
  // In 61 E2 82 AC, going back from 4 reaches 1, and 1 + 3 = 4 confirms it. In 61 80, going back
  // from 2 reaches 0, but 0 + 1 is not 2, so the stray byte at 1 is the answer.
  return start + length_at(text, start) == at ? start : at - 1;
}

uint32_t Utf8::decode(std::string_view text, size_t at) {
  const size_t n = length_at(text, at);
  if (n == 0) return 0;
  const auto lead = static_cast<unsigned char>(text[at]);
  if (n == 1) return lead < 0x80 ? lead : 0xFFFD;
  // For C3 A9 the lead gives 3, and (3 << 6) | 0x29 is 0xE9.
  uint32_t cp = lead & (n == 2 ? 0x1F : n == 3 ? 0x0F : 0x07);
  for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[at + k]) & 0x3F);
  return cp;
}

size_t Utf8::count(std::string_view text) {
  size_t n = 0;
  for (size_t at = 0; at < text.size(); at += length_at(text, at)) ++n;
  return n;
}
