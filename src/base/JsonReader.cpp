/*
 * Parses JSON text into a document and reads checked values out of it. The index operators return
 * a reader of the child, or a reader of nothing on a wrong type, an absent key or an index past
 * the end, so a chain of look-ups can be tested once at its end. Numeric reads first pass
 * is_finite_number, then convert by the stored kind of number.
 */
#include "base/JsonReader.h"

#include <cmath>

std::optional<nlohmann::json> JsonReader::parse(std::string_view text) {
  // allow_exceptions = false: a syntax error, truncation or invalid UTF-8 gives a "discarded" value.
  nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (doc.is_discarded()) return std::nullopt;
  return doc;
}

bool JsonReader::is_finite_number() const {
  if (!value_ || !value_->is_number()) return false;
  if (value_->is_number_float()) return std::isfinite(value_->get<double>());
  return true;
}

JsonReader JsonReader::operator[](std::string_view key) const {
  if (!is_object()) return {};
  const auto it = value_->find(key);
  if (it == value_->end()) return {};
  return JsonReader(*it);
}

JsonReader JsonReader::operator[](size_t index) const {
  if (!is_array() || index >= value_->size()) return {};
  return JsonReader((*value_)[index]);
}

size_t JsonReader::size() const {
  if (is_object() || is_array()) return value_->size();
  return 0;
}

std::vector<std::string> JsonReader::keys() const {
  std::vector<std::string> out;
  if (!is_object()) return out;
  out.reserve(value_->size());
  for (auto it = value_->begin(); it != value_->end(); ++it) out.push_back(it.key());
  return out;
}

std::optional<double> JsonReader::number() const {
  if (!is_finite_number()) return std::nullopt;
  // Unsigned is asked first because is_number_integer() is also true for unsigned values; read as
  // int64_t, one above INT64_MAX would turn negative.
  if (value_->is_number_unsigned()) return static_cast<double>(value_->get<uint64_t>());
  if (value_->is_number_integer()) return static_cast<double>(value_->get<int64_t>());
  return value_->get<double>();
}

std::optional<double> JsonReader::number(double lo, double hi) const {
  const auto v = number();
  // Both ends are allowed. A whole number beyond 2^53 may already have been rounded to a nearby
  // double here, while whole() compares integers exactly.
  if (!v || *v < lo || *v > hi) return std::nullopt;
  return v;
}

std::optional<int64_t> JsonReader::whole(int64_t lo, int64_t hi) const {
  if (!is_finite_number()) return std::nullopt;
  int64_t v = 0;
  if (value_->is_number_unsigned()) {
    const auto u = value_->get<uint64_t>();
    if (u > static_cast<uint64_t>(INT64_MAX)) return std::nullopt;
    v = static_cast<int64_t>(u);
  } else if (value_->is_number_integer()) {
    v = value_->get<int64_t>();
  } else {
    // A float counts when it has no fraction: 3.0 gives 3, 3.5 gives nothing. The lower test is
    // strict because -2^63 itself fits.
    const double d = value_->get<double>();
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    if (d != std::floor(d) || d < -9223372036854775808.0 || d >= 9223372036854775808.0) return std::nullopt;
    v = static_cast<int64_t>(d);
  }
  if (v < lo || v > hi) return std::nullopt;
  return v;
}

std::optional<bool> JsonReader::boolean() const {
  if (!is_bool()) return std::nullopt;
  return value_->get<bool>();
}

std::optional<std::string> JsonReader::text() const {
  if (!is_string()) return std::nullopt;
  return value_->get<std::string>();
}

std::string JsonReader::text_or(std::string fallback) const {
  if (!is_string()) return fallback;
  return value_->get<std::string>();
}
