#pragma once
// The fixed, ordered list of assets the splash loads before the game starts: the main scene, the two CJK fonts,
// three interface pictures, the picture of every sprite sheet (in the order of the sheet tables), four more
// interface pictures, the title music, and the files of the interface cues named in the sound catalogue. Also
// the asset paths the splash itself draws with.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "world/logic/IconTables.h"

class StartupLoadList {
 public:
  static constexpr std::string_view MAIN_SCENE = "scenes/main/main";
  static constexpr std::string_view SANS_FONT = IconTables::UI_FONT;
  static constexpr std::string_view SERIF_FONT = IconTables::TITLE_FONT;
  static constexpr std::string_view CONTROLS = "assets/art/startup_controls.png";
  static constexpr std::string_view BACKGROUND = IconTables::UI_BACKGROUND;
  static constexpr std::string_view TRAVELER = IconTables::TRAVELER;
  static constexpr std::string_view TITLE_LOGO = "assets/art/title_logo.png";
  static constexpr std::string_view TITLE_MUSIC = "assets/audio/music/title.ogg";
  static constexpr std::string_view CREDITS = "assets/audio/credits.json";
  static constexpr std::string_view START_SOUND = "assets/audio/sfx/skill_prepare_0.ogg";

  // The sheet keys of the five sheet tables, table by table, each in its own order.
  static std::vector<std::string> sheet_keys();
  // The list for the sheet keys of the five sheet tables (table by table, each in its own order) and the text of
  // the sound catalogue (empty when there is none: the cue files are then left out).
  static std::vector<std::string> build(std::span<const std::string> sheet_keys, std::string_view credits);
  // The picture path of a sheet key.
  static std::string sheet_path(std::string_view key);
};
