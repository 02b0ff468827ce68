#include "run/RunRules.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "enemies/Expedition.h"
#include "enemies/Roster.h"
#include "base/Format.h"
#include "base/JsonReader.h"
#include "run/SpecRow.h"
#include "world/logic/EnemyArt.h"

namespace {

// The compiled-in prototype rows; the three boss rows keep only their place, their values come from the bosses.
// clang-format off
constexpr std::array<SpecRow, 16> PROTOTYPE_ROWS = {{
    {"blob", "影团", 0, "normal", "chase", 24, 46, 8, 7, 1, 10, 26},
    {"pouncer", "扑影", 1, "normal", "pounce", 16, 105, 6, 6, 1, 10, 26},
    {"shell", "硬壳", 2, "normal", "chase", 60, 30, 14, 10, 3, 30, 34},
    {"spitter", "吐影", 3, "normal", "spit", 36, 34, 10, 8, 2, 20, 30},
    {"charger", "裂角冲锋者", 2, "elite", "charge", 380, 30, 18, 14, 8, 80, 46},
    {"weaver", "织影散射者", 3, "elite", "fan", 300, 27, 12, 12, 8, 80, 44},
    {"keeper", "守井者", 2, "boss", "keeper", 5600, 31, 20, 25, 20, 200, 72},
    {"matron", "缠影母团", 0, "elite", "snare", 340, 24, 13, 15, 8, 80, 38},
    {"hunter", "疾爪追猎者", 1, "elite", "hunt", 260, 47, 15, 11, 8, 80, 34},
    {"keeper_echo", "守井残躯", 2, "elite", "keeper_echo", 900, 32, 20, 19, 8, 80, 54},
    {"flanker", "绕刃影", 1, "normal", "flank", 28, 84, 8, 7, 1, 10, 30, 8, 90, 0, 4},
    {"shield_guard", "盾影卫", 2, "normal", "guard", 64, 36, 10, 10, 3, 30, 36, 8, 150, 0, 3},
    {"root_pod", "腐根囊", 3, "normal", "root", 36, 22, 8, 9, 2, 20, 30, 8, 285, 0, 2},
    {"lantern", "鸣灯侍", 0, "normal", "support", 30, 42, 6, 7, 1, 10, 34, 8, 330, 0, 1},
    {"binder", "缚灯者", 3, "boss", "binder", 900, 27, 12, 17, 20, 200, 96, 4},
    {"colossus", "裂庭巨像", 2, "boss", "colossus", 2600, 30, 18, 25, 20, 200, 78, 4},
}};
// clang-format on

// The object entry: the candle pillar that the bosses' linking move raises.
constexpr SpecRow CANDLE_PILLAR_ROW = {
    RunRules::CANDLE_PILLAR, "连接烛柱", 0, "object", "object", 85, 0, 0, 10, 0, 0, 52, 1, 0.0, 0, 0, "courtyard"};

// Limits of the capped lists above this are typing errors, not tuning; they would only cost memory.
constexpr int64_t kMaxLimit = 100000;

// Lower-case letters, digits and underscores, 1 to 64 of them: the form of every content id and art key. Ids
// become art keys, and art keys name files, so nothing else may come in from the tuning file.
bool plain_id(std::string_view text) {
  if (text.empty() || text.size() > 64) return false;
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; });
}

// A key from the file as it may appear in a message: printable ASCII, at most 48 characters.
std::string shown(std::string_view key) {
  std::string out;
  for (const char c : key.substr(0, 48)) out += (c >= 0x20 && c < 0x7f) ? c : '?';
  return out;
}

// One prototype row of the file; `why` says what is wrong when it is refused.
std::optional<EnemySpec> read_row(const JsonReader& row, std::string& why) {
  if (!row.is_object()) {
    why = "a row must be an object";
    return std::nullopt;
  }
  EnemySpec s;
  const auto text = [&](const char* key, std::string& into, bool id_form) {
    const auto v = row[key].text();
    if (!v || (id_form && !plain_id(*v)) || (!id_form && (v->empty() || v->size() > 96))) {
      why = format("%s needs %s", key, id_form ? "lower-case letters, digits and _" : "a text of 1 to 96 bytes");
      return false;
    }
    into = *v;
    return true;
  };
  const auto number = [&](const char* key, double& into, double lo, double hi, bool required) {
    if (!required && !row[key].present()) return true;
    const auto v = row[key].number(lo, hi);
    if (!v) {
      why = format("%s needs a number from %g to %g", key, lo, hi);
      return false;
    }
    into = *v;
    return true;
  };
  const auto whole = [&](const char* key, int& into, int64_t lo, int64_t hi, bool required) {
    if (!required && !row[key].present()) return true;
    const auto v = row[key].whole(lo, hi);
    if (!v) {
      why = format("%s needs a whole number from %lld to %lld", key, static_cast<long long>(lo),
                   static_cast<long long>(hi));
      return false;
    }
    into = static_cast<int>(*v);
    return true;
  };
  const bool ok =
      text("id", s.id, true) && text("name", s.name, false) && whole("family", s.family, 0, 3, true) &&
      text("tier", s.tier, true) && text("behavior", s.behavior, true) && number("hp", s.hp, 0.001, 1e9, true) &&
      number("speed", s.speed, 0.0, 10000.0, true) && number("damage", s.damage, 0.0, 1e6, true) &&
      number("radius", s.radius, 0.5, 200.0, true) && whole("essence", s.essence, 0, 1000000, true) &&
      whole("xp_reward", s.xp_reward, 0, 1000000000, true) && number("height", s.height, 1.0, 1000.0, true) &&
      whole("frames", s.frames, 1, 8, false) && number("first_at", s.first_at, 0.0, 1e7, false) &&
      whole("first_stage", s.first_stage, 0, 2, false) && whole("quota", s.quota, 0, kMaxLimit, false) &&
      whole("core_reward", s.core_reward, 0, 1000000, false) &&
      (!row["appearance"].present() || text("appearance", s.appearance, true)) &&
      (!row["movement"].present() || text("movement", s.movement, true));
  if (!ok) return std::nullopt;
  if (s.tier != "normal" && s.tier != "elite" && s.tier != "boss" && s.tier != "object") {
    why = "tier needs \"normal\", \"elite\", \"boss\" or \"object\"";
    return std::nullopt;
  }
  if (s.frames != 1 && s.frames != 4 && s.frames != 8) {
    why = "frames needs 1, 4 or 8";
    return std::nullopt;
  }
  return s;
}

// The file's prototype rows, all or none: a table with a row missing would shift every later index.
std::optional<std::vector<EnemySpec>> read_rows(const JsonReader& list, std::string& why) {
  if (!list.is_array() || list.size() == 0) {
    why = "needs a non-empty list of rows";
    return std::nullopt;
  }
  // Ids the construction adds itself may not come from the file, or the table would hold them twice.
  std::vector<std::string> taken{std::string(RunRules::CANDLE_PILLAR)};
  for (const EnemySpec& s : Expedition::normal_specs()) taken.push_back(s.id);
  for (const EnemySpec& s : Roster::specs()) taken.push_back(s.id);
  std::vector<EnemySpec> rows;
  for (size_t i = 0; i < list.size(); ++i) {
    std::string row_why;
    auto row = read_row(list[i], row_why);
    if (row && std::find(taken.begin(), taken.end(), row->id) != taken.end()) {
      row_why = format("id \"%s\" is already in the table", row->id.c_str());
      row.reset();
    }
    if (!row) {
      why = format("row %zu: %s", i, row_why.c_str());
      return std::nullopt;
    }
    taken.push_back(row->id);
    rows.push_back(std::move(*row));
  }
  // Every monster a map's pool names must be spawnable by id: the pools name some prototype rows.
  for (const auto map : Expedition::MAP_IDS) {
    for (const char* tier : {"normal", "elite"}) {
      for (const std::string& id : Roster::pool(map, tier)) {
        if (std::find(taken.begin(), taken.end(), id) == taken.end()) {
          why = format("no row for \"%s\", which the %s pool of %s names", id.c_str(), tier, std::string(map).c_str());
          return std::nullopt;
        }
      }
    }
  }
  return rows;
}

}  // namespace

RunRules::RunRules() : enemy_specs(build_table(prototype_rows())) {}

const std::vector<std::string>& RunRules::new_ids() {
  static const std::vector<std::string> ids = [] {
    std::vector<std::string> out{"flanker", "shield_guard", "root_pod", "lantern"};
    out.insert(out.end(), Expedition::NEW_NORMALS.begin(), Expedition::NEW_NORMALS.end());
    out.insert(out.end(), Roster::NEW_NORMAL_IDS.begin(), Roster::NEW_NORMAL_IDS.end());
    return out;
  }();
  return ids;
}

std::vector<EnemySpec> RunRules::prototype_rows() {
  std::vector<EnemySpec> out;
  out.reserve(PROTOTYPE_ROWS.size());
  for (const SpecRow& row : PROTOTYPE_ROWS) out.push_back(row.spec());
  return out;
}

std::vector<EnemySpec> RunRules::build_table(std::vector<EnemySpec> rows) {
  std::vector<EnemySpec> table = std::move(rows);
  // 1. The candle pillar.
  EnemySpec pillar = CANDLE_PILLAR_ROW.spec();
  pillar.appearance = "candle_pillar";
  table.push_back(std::move(pillar));
  // 2. The bosses: over the first entry of the same id, else appended.
  for (const std::string_view id : Expedition::BOSS_IDS) {
    const auto boss = Expedition::spec(id);
    if (!boss) continue;
    const auto at = std::find_if(table.begin(), table.end(), [&](const EnemySpec& e) { return e.id == id; });
    if (at != table.end()) {
      boss->merge_into(*at);
    } else {
      EnemySpec entry;
      boss->merge_into(entry);
      table.push_back(std::move(entry));
    }
  }
  // 3. and 4. The extra normals and the roster rows.
  for (EnemySpec& s : Expedition::normal_specs()) table.push_back(std::move(s));
  for (EnemySpec& s : Roster::specs()) table.push_back(std::move(s));
  // 5. Looks, facings and owner maps.
  for (EnemySpec& e : table) {
    if (e.appearance.empty()) e.appearance = e.id;
    e.source_facing = EnemyArt::facing(e.id);
    if (e.tier != "object") e.map = Roster::map_for(e.id);
  }
  // 6. The keeper's echo is an elite of its own, not the old prototype.
  for (EnemySpec& e : table) {
    if (e.id != "keeper_echo") continue;
    e.frames = 4;
    e.key_poses = true;
    e.hp = 620.0;
    e.core_reward = 8;
    e.essence = 12;
    e.xp_reward = 120;
    break;
  }
  return table;
}

std::vector<std::string> RunRules::load_json(std::string_view text) {
  const auto doc = JsonReader::parse(text);
  if (!doc || !doc->is_object()) return {"tuning file: not a JSON object; every value kept"};
  const JsonReader file(*doc);

  // Every value is checked against a copy first; the copy replaces this resource in one assignment at the end.
  RunRules next = *this;
  std::vector<std::string> refusals;
  const auto length = [&](const std::string& key, double& into) {
    const auto v = file[key].number();
    if (v && *v > 0.0) {
      into = *v;
    } else {
      refusals.push_back(format("%s: needs a number of seconds above 0; kept %g", key.c_str(), into));
    }
  };
  const auto limit = [&](const std::string& key, int& into) {
    const auto v = file[key].whole(0, kMaxLimit);
    if (v) {
      into = static_cast<int>(*v);
    } else {
      refusals.push_back(format("%s: needs a whole number from 0 to %lld; kept %d", key.c_str(),
                                static_cast<long long>(kMaxLimit), into));
    }
  };
  for (const std::string& key : file.keys()) {
    if (key == "boss_time") {
      length(key, next.boss_time);
    } else if (key == "wave_duration") {
      length(key, next.wave_duration);
    } else if (key == "enemy_limit") {
      limit(key, next.enemy_limit);
    } else if (key == "enemy_bolt_limit") {
      limit(key, next.enemy_bolt_limit);
    } else if (key == "remnant_limit") {
      limit(key, next.remnant_limit);
    } else if (key == "effect_limit") {
      limit(key, next.effect_limit);
    } else if (key == "floater_limit") {
      limit(key, next.floater_limit);
    } else if (key == "arena_size") {
      const JsonReader size = file[key];
      if (size.size() != 2 || size[0].number() != Arena::SIZE.x || size[1].number() != Arena::SIZE.y) {
        refusals.push_back("arena_size: the arena is fixed at [1280, 960]; kept it");
      }
    } else if (key == "enemy_specs") {
      std::string why;
      auto rows = read_rows(file[key], why);
      if (rows) {
        next.enemy_specs = build_table(std::move(*rows));
      } else {
        refusals.push_back("enemy_specs: " + why + "; kept the table as it was");
      }
    } else {
      refusals.push_back(format("%s: not a tuning value; ignored", shown(key).c_str()));
    }
  }
  *this = std::move(next);
  return refusals;
}

int RunRules::spec_index(std::string_view enemy_id) const {
  for (size_t i = 0; i < enemy_specs.size(); ++i) {
    if (enemy_specs[i].id == enemy_id) return static_cast<int>(i);
  }
  return 0;
}

int RunRules::region(Vec2 p) const {
  const Vec2 half = arena_size * 0.5;
  return (p.x >= half.x ? 1 : 0) + (p.y >= half.y ? 2 : 0);
}
