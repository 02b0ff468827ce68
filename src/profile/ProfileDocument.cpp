#include "profile/ProfileDocument.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// The deepest nesting of arrays and objects in JSON text, skipping strings. Linear and allocation-free, so a
// hostile file of a million brackets costs one pass and never reaches the recursive parts of the JSON library.
int nesting_depth(std::string_view text, int limit) {
  int depth = 0;
  int deepest = 0;
  bool in_string = false;
  bool escaped = false;
  for (const char c : text) {
    if (in_string) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        in_string = false;
      }
      continue;
    }
    if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
      if (deepest > limit) return deepest;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

}  // namespace

std::string ProfileDocument::text() const {
  // Strings come from parsed (valid) documents and our own tables; replacing stray bytes rather than throwing
  // keeps a save from ever failing on text.
  return data.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<nlohmann::json> ProfileDocument::parse(std::string_view bytes) {
  if (bytes.size() > MAX_BYTES || nesting_depth(bytes, MAX_DEPTH) > MAX_DEPTH) return std::nullopt;
  auto doc = JsonReader::parse(bytes);
  if (!doc || !doc->is_object()) return std::nullopt;
  return doc;
}

std::optional<double> ProfileDocument::number(JsonReader value) {
  if (const auto n = value.number()) return n;
  const auto text = value.text();
  if (!text || text->empty()) return std::nullopt;
  double out = 0.0;
  const char* first = text->data();
  const char* last = first + text->size();
  const auto [end, error] = std::from_chars(first, last, out);
  if (error != std::errc() || end != last || !std::isfinite(out)) return std::nullopt;
  return out;
}

int ProfileDocument::integer(JsonReader value, int lo, int hi, int fallback) {
  const auto n = number(value);
  if (!n) return fallback;
  // Clamp before converting: a huge or tiny double must never be cast to an integer it does not fit.
  const double clamped = std::clamp(std::trunc(*n), static_cast<double>(lo), static_cast<double>(hi));
  return static_cast<int>(clamped);
}

int64_t ProfileDocument::count(JsonReader value, int64_t fallback, int64_t lo) {
  const auto n = number(value);
  if (!n) return fallback;
  // Both bounds are exactly representable, so the clamped value converts without loss.
  const double low = static_cast<double>(std::max(lo, -COUNT_MAX));
  return static_cast<int64_t>(std::clamp(std::trunc(*n), low, static_cast<double>(COUNT_MAX)));
}

double ProfileDocument::real(JsonReader value, double lo, double hi, double fallback) {
  const auto n = number(value);
  return n ? std::clamp(*n, lo, hi) : fallback;
}
