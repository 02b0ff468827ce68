#pragma once
// The overlays built over the current page: none, the move demonstration, and the quit confirmation opened when
// saving fails on quit. An overlay lasts until "back" or the next run state change.

#include <array>
#include <string_view>
#include <utility>

enum class OverlayKind { none, demo, save_exit };

inline constexpr std::array<std::pair<OverlayKind, std::string_view>, 3> OVERLAY_KIND_TEXTS = {{
    {OverlayKind::none, ""},
    {OverlayKind::demo, "demo"},
    {OverlayKind::save_exit, "save_exit"},
}};
