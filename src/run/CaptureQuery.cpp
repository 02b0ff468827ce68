/*
 * Turns capture marks and reasons into their fixed texts, each through one lookup in its own
 * compile-time table.
 */
#include "run/CaptureQuery.h"

#include "base/TextTable.h"

namespace {

// The row count is part of the type, so a new mark needs both a row here and a larger count.
constexpr TextTable<CaptureMark, 4> MARK_TEXTS = {{
    {CaptureMark::blocked, "blocked"},
    {CaptureMark::distant, "distant"},
    {CaptureMark::cooldown, "cooldown"},
    {CaptureMark::ready, "ready"},
}};

constexpr TextTable<CaptureReason, 4> REASON_TEXTS = {{
    {CaptureReason::none, ""},
    {CaptureReason::blocked, "blocked"},
    {CaptureReason::out_of_range, "out_of_range"},
    {CaptureReason::no_target, "no_target"},
}};

}  // namespace

std::string_view capture_mark_text(CaptureMark mark) {
  return text_of(MARK_TEXTS, mark);
}

std::string_view capture_reason_text(CaptureReason reason) {
  return text_of(REASON_TEXTS, reason);
}
