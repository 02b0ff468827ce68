#pragma once
// A short UTF-8 text held in place: the names and ids that records copied many times a step carry (who hurt the
// traveler, with what). Up to 63 bytes; a longer text is cut at the last whole character that fits, so it stays
// valid UTF-8. Reads as a `std::string_view` and compares with texts of every kind. Only the bytes it holds are
// written: records carrying several are made many times a step, and every reader goes through `view`.

#include <array>
#include <cstddef>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>

class ShortText {
 public:
  static constexpr size_t CAPACITY = 63;

  // Leaves the bytes past `size` unwritten, even when value-initialised (`ShortText t{}`).
  ShortText() noexcept {}  // NOLINT(modernize-use-equals-default): `= default` would zero all 64 bytes
  ShortText(std::string_view text) { assign(text); }  // NOLINT: implicit, like the string it stands for
  ShortText(const char* text) : ShortText(std::string_view(text)) {}
  ShortText(const std::string& text) : ShortText(std::string_view(text)) {}

  ShortText& operator=(std::string_view text) {
    assign(text);
    return *this;
  }
  ShortText& operator=(const char* text) { return *this = std::string_view(text); }
  ShortText& operator=(const std::string& text) { return *this = std::string_view(text); }

  void assign(std::string_view text) {
    size_t n = text.size() <= CAPACITY ? text.size() : CAPACITY;
    // Never end inside a character: back off over continuation bytes.
    if (n < text.size()) {
      while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0U) == 0x80U) --n;
    }
    if (n > 0) std::memcpy(bytes_.data(), text.data(), n);
    size_ = static_cast<unsigned char>(n);
  }

  std::string_view view() const { return {bytes_.data(), size_}; }
  operator std::string_view() const { return view(); }  // NOLINT: reads as a text
  std::string str() const { return std::string(view()); }
  operator std::string() const { return str(); }  // NOLINT
  bool empty() const { return size_ == 0; }
  size_t size() const { return size_; }
  const char* data() const { return bytes_.data(); }

  friend bool operator==(const ShortText& a, const ShortText& b) { return a.view() == b.view(); }
  friend bool operator==(const ShortText& a, std::string_view b) { return a.view() == b; }
  friend bool operator==(const ShortText& a, const char* b) { return a.view() == std::string_view(b); }
  friend bool operator==(const ShortText& a, const std::string& b) { return a.view() == std::string_view(b); }

 private:
  std::array<char, CAPACITY> bytes_;  // only the first `size_` are ever read
  unsigned char size_ = 0;
};

inline std::ostream& operator<<(std::ostream& out, const ShortText& text) {
  return out << text.view();
}
