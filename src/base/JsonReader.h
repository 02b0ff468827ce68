#pragma once
// Checked read access to JSON from outside: the profile file, checkpoints inside it, and the tuning resource.
// A reader refers to one value of a parsed document (or to nothing). Every accessor checks the value's type,
// finiteness and range and answers "invalid" (an empty optional, or the given fallback) instead of throwing or
// indexing out of bounds, so a damaged or hostile file can never crash the game. The reader does not own the
// document: keep the parsed `nlohmann::json` alive while readers of it are used.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

class JsonReader {
 public:
  // A reader of nothing: every accessor is invalid.
  JsonReader() = default;
  explicit JsonReader(const nlohmann::json& value) : value_(&value) {}

  // Parses text without throwing; an empty optional for malformed JSON (including invalid UTF-8).
  static std::optional<nlohmann::json> parse(std::string_view text);

  // True when the reader refers to a value (a missing key gives a reader of nothing).
  bool present() const { return value_ != nullptr; }
  bool is_object() const { return value_ && value_->is_object(); }
  bool is_array() const { return value_ && value_->is_array(); }
  bool is_string() const { return value_ && value_->is_string(); }
  bool is_bool() const { return value_ && value_->is_boolean(); }
  bool is_null() const { return value_ && value_->is_null(); }
  // A JSON number (booleans are not numbers) whose value is finite.
  bool is_finite_number() const;

  // The member `key` of an object; nothing for a non-object or an absent key.
  JsonReader operator[](std::string_view key) const;
  // Element `index` of an array; nothing for a non-array or an index out of range.
  JsonReader operator[](size_t index) const;
  // Elements of an array or members of an object; 0 for anything else.
  size_t size() const;
  // The member names of an object (in the document's stored order); empty for anything else.
  std::vector<std::string> keys() const;

  // A finite number; with bounds, also within [lo, hi].
  std::optional<double> number() const;
  std::optional<double> number(double lo, double hi) const;
  // A finite number with no fractional part within [lo, hi].
  std::optional<int64_t> whole(int64_t lo, int64_t hi) const;
  std::optional<bool> boolean() const;
  std::optional<std::string> text() const;

  // The same reads with a fallback for anything invalid.
  double number_or(double fallback) const { return number().value_or(fallback); }
  double number_or(double fallback, double lo, double hi) const { return number(lo, hi).value_or(fallback); }
  int64_t whole_or(int64_t fallback, int64_t lo, int64_t hi) const { return whole(lo, hi).value_or(fallback); }
  bool boolean_or(bool fallback) const { return boolean().value_or(fallback); }
  std::string text_or(std::string fallback) const;

  // The value itself, or null when there is none.
  const nlohmann::json* raw() const { return value_; }

 private:
  const nlohmann::json* value_ = nullptr;
};
