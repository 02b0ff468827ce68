#pragma once
// Lookups in the constant tables that map the values of a closed vocabulary (an `enum class`) to their exact
// texts: one pair per value, in declaration order.

#include <array>
#include <cstddef>
#include <string_view>
#include <utility>

template <typename E, size_t N>
using TextTable = std::array<std::pair<E, std::string_view>, N>;

// The text of a value ("" for a value the table lacks).
template <typename E, size_t N>
constexpr std::string_view text_of(const TextTable<E, N>& table, E value) {
  for (const auto& [v, text] : table) {
    if (v == value) return text;
  }
  return "";
}

// The value of a text, or `fallback` for a text the table lacks.
template <typename E, size_t N>
constexpr E value_of(const TextTable<E, N>& table, std::string_view text, E fallback) {
  for (const auto& [v, t] : table) {
    if (t == text) return v;
  }
  return fallback;
}
