#include "shell/logic/StartupLoadList.h"

#include <algorithm>
#include <array>

#include "base/JsonReader.h"
#include "world/logic/CombatArtSheets.h"
#include "world/logic/EnemyArt.h"
#include "world/logic/ExperienceArt.h"
#include "world/logic/GrowthArt.h"
#include "world/logic/Regions.h"

namespace {

// The interface cues the splash and the title need before the audio service could load them itself.
constexpr std::array<std::string_view, 4> kStartCues = {"ui", "ui_select", "ui_confirm", "skill_prepare"};

void add_unique(std::vector<std::string>& list, std::string path) {
  if (std::find(list.begin(), list.end(), path) == list.end()) list.push_back(std::move(path));
}

}  // namespace

std::string StartupLoadList::sheet_path(std::string_view key) {
  std::string path = "assets/art/";
  path.append(key);
  path.append(".png");
  return path;
}

std::vector<std::string> StartupLoadList::sheet_keys() {
  // The loading order of the tables, which is not the catalogue's merge order: the growth sheets come last here.
  std::vector<std::string> keys;
  for (const auto table : {Regions::sheets(), CombatArtSheets::sheets(), EnemyArt::sheets(), ExperienceArt::sheets(),
                           GrowthArt::sheets()}) {
    for (const SheetRecord& sheet : table) keys.emplace_back(sheet.key);
  }
  return keys;
}

std::vector<std::string> StartupLoadList::build(std::span<const std::string> sheet_keys, std::string_view credits) {
  std::vector<std::string> list;
  list.emplace_back(MAIN_SCENE);
  list.emplace_back(SANS_FONT);
  list.emplace_back(SERIF_FONT);
  list.emplace_back(CONTROLS);
  list.emplace_back(BACKGROUND);
  list.emplace_back(IconTables::ACTION_SYMBOLS);
  for (const std::string& key : sheet_keys) list.push_back(sheet_path(key));
  list.emplace_back("assets/art/ui_paint_experience_r2.png");
  list.emplace_back(TRAVELER);
  list.emplace_back(IconTables::CORE);
  list.emplace_back(IconTables::GROWTH_ICONS);
  list.emplace_back(TITLE_MUSIC);

  // The catalogue is read as JSON and skipped unless it is an object; items and files of the wrong shape are
  // passed over one by one. The paths it names are checked when they are requested.
  const std::optional<nlohmann::json> parsed = JsonReader::parse(credits);
  if (!parsed) return list;
  const JsonReader catalogue(*parsed);
  if (!catalogue.is_object()) return list;
  const JsonReader sfx = catalogue["sfx"];
  for (size_t i = 0; i < sfx.size(); ++i) {
    const std::optional<std::string> id = sfx[i]["id"].text();
    if (!id || std::find(kStartCues.begin(), kStartCues.end(), *id) == kStartCues.end()) continue;
    const JsonReader files = sfx[i]["files"];
    for (size_t k = 0; k < files.size(); ++k) {
      if (const std::optional<std::string> file = files[k]["file"].text()) add_unique(list, *file);
    }
  }
  return list;
}
