#pragma once
// The overlays built over the current page: none, the move demonstration, the quit confirmation opened when
// saving fails on quit, and the departure page's question before a new run replaces a saved one that could still
// be resumed. An overlay lasts until "back" or the next run state change.

#include <array>
#include <string_view>
#include <utility>

enum class OverlayKind { none, demo, save_exit, confirm_depart };

inline constexpr std::array<std::pair<OverlayKind, std::string_view>, 4> OVERLAY_KIND_TEXTS = {{
    {OverlayKind::none, ""},
    {OverlayKind::demo, "demo"},
    {OverlayKind::save_exit, "save_exit"},
    {OverlayKind::confirm_depart, "confirm_depart"},
}};
