#pragma once
// The saved form of a profile record as one table of field rows: each row spells its key once and holds both
// how the field is written and how a saved value is read back into it, so that a reader can never drift from
// its writer. Reading starts from the record's defaults; a row leaves its field at the default when the value is
// missing, and also when it is of a type its rule cannot read, which it reports as a repair. The usual rules
// (the profile's number rules of `ProfileDocument`) have their own row makers; anything else is a row made from
// a pair of functions.

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "base/JsonReader.h"
#include "profile/ProfileDocument.h"

// Counts the saved values that had to be left at their defaults because they were of the wrong type. A document
// that needed any is not trusted as much as one that needed none (see `load_profile` of `Profile`).
struct Repairs {
  int count = 0;

  // Notes one more repair when `readable` is false; answers `readable`.
  bool check(bool readable) {
    if (!readable) ++count;
    return readable;
  }
};

template <typename R>
struct FieldRow {
  std::string_view key;
  std::function<nlohmann::json(const R&)> write;
  // Takes a present saved value in; false when its type is not one the rule reads (the field keeps its value).
  std::function<bool(R&, JsonReader)> read;
};

// Row makers for the profile's number rules.
namespace fields {

// True only for the boolean true; another type is a repair.
template <typename R>
FieldRow<R> flag(std::string_view key, bool R::*member) {
  return {key, [member](const R& r) { return nlohmann::json(r.*member); },
          [member](R& r, JsonReader v) {
            r.*member = ProfileDocument::is_true(v);
            return v.is_bool();
          }};
}

// A counter: a number truncated toward zero and kept within 0..COUNT_MAX.
template <typename R>
FieldRow<R> count(std::string_view key, int64_t R::*member) {
  return {key, [member](const R& r) { return nlohmann::json(r.*member); },
          [member](R& r, JsonReader v) {
            if (!ProfileDocument::number(v)) return false;
            r.*member = ProfileDocument::count(v, r.*member);
            return true;
          }};
}

// A whole number truncated toward zero and clamped to [lo, hi].
template <typename R>
FieldRow<R> whole(std::string_view key, int R::*member, int lo, int hi) {
  return {key, [member](const R& r) { return nlohmann::json(r.*member); },
          [member, lo, hi](R& r, JsonReader v) {
            if (!ProfileDocument::number(v)) return false;
            r.*member = ProfileDocument::integer(v, lo, hi, r.*member);
            return true;
          }};
}

// A real number clamped to [lo, hi].
template <typename R>
FieldRow<R> real(std::string_view key, double R::*member, double lo, double hi) {
  return {key, [member](const R& r) { return nlohmann::json(r.*member); },
          [member, lo, hi](R& r, JsonReader v) {
            if (!ProfileDocument::number(v)) return false;
            r.*member = ProfileDocument::real(v, lo, hi, r.*member);
            return true;
          }};
}

template <typename R>
FieldRow<R> text(std::string_view key, std::string R::*member) {
  return {key, [member](const R& r) { return nlohmann::json(r.*member); },
          [member](R& r, JsonReader v) {
            if (!v.is_string()) return false;
            r.*member = *v.text();
            return true;
          }};
}

}  // namespace fields

// The record's saved object: every row's key with its written value.
template <typename R, size_t N>
nlohmann::json write_rows(const std::array<FieldRow<R>, N>& rows, const R& record) {
  nlohmann::json j = nlohmann::json::object();
  for (const auto& row : rows) j[row.key] = row.write(record);
  return j;
}

// A record read from a saved object by its rows, from its defaults; the repairs are counted into `repairs` when
// given.
template <typename R, size_t N>
R read_rows(const std::array<FieldRow<R>, N>& rows, JsonReader value, Repairs* repairs = nullptr, R record = R{}) {
  Repairs local;
  Repairs& noted = repairs != nullptr ? *repairs : local;
  for (const auto& row : rows) {
    const JsonReader v = value[row.key];
    if (v.present()) noted.check(row.read(record, v));
  }
  return record;
}
