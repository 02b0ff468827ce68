/*
 * Builds fixed sample data for the saving code: a run's checkpoint as JSON, a small document that
 * takes overrides, and a filled Profile. fill_sample_profile writes the fields directly, embeds
 * the checkpoint in an active run, then passes the profile through its own serialization. Values
 * that occur in several places, such as the run id, the weapon and the session time, are kept in
 * agreement.
 */
#include "support/SampleProfile.h"

#include <string>

#include "enemies/Roster.h"
#include "profile/Profile.h"

nlohmann::json sample_checkpoint(const char* run_id) {
  // The seed and generator state are strings, which keeps all their digits: 9876543210123456789 is
  // above the largest signed 64-bit integer and beyond what a double holds exactly.
  nlohmann::json cp = {{"run_id", run_id}, {"seed", "12345678901234"}, {"rng_state", "9876543210123456789"},
                       {"map_id", "corridor"}, {"boss_order", {"colossus", "burrower", "stone_heart"}},
                       {"weapon", "whip"}, {"difficulty", 2}, {"state", "play"}, {"stage", 1},
                       {"session_seconds", 412.5}, {"elapsed", 388.25}, {"stage_elapsed", 61.0}, {"level", 17},
                       {"xp", 33.5}, {"total_value", 5120}, {"pending_choices", 0}, {"rerolls", 1},
                       {"hp", 142.0}, {"energy", 64.0}, {"kills", 311}, {"devoured", 45}, {"absorbed", 980},
                       {"cleared_bosses", {"colossus"}}, {"portal_enabled", true}, {"portal_stage", 1},
                       {"portal_at", 95.5}, {"room_kind", "pinball"}, {"room_seed", 4242},
                       {"content_revision", "exclusive_v1"}, {"balance_revision", 3}, {"growth_revision", 2}};
  nlohmann::json ranks = nlohmann::json::object();
  // Gives 40 made-up ids ranks that cycle from 0 to 4; upgrade_7 gets 2.
  for (int i = 0; i < 40; ++i) ranks["upgrade_" + std::to_string(i)] = i % 5;
  cp["ranks"] = ranks;
  cp["meta"] = {{"power", 4}, {"vitality", 3}, {"appetite", 2}, {"reach", 1}, {"reserve", 0}, {"agility", 5}};
  cp["training"] = {{"edge", 6}, {"skill", 2}};
  cp["routes"] = {"predator", "corrosion"};
  cp["relics"] = {{"fang", 2}, {"cinder", 1}};
  // A checkpoint a resume would take: the required counters and flags, the map's real elite order and kinds.
  cp.update({{"choices_taken", 16}, {"elite_kills", 4}, {"event_cores", 6}, {"event_next", 2},
             {"event_completed", 1}, {"side_cores", 0}, {"portal_seen", false}, {"portal_used", false}});
  cp["elite_order"] = Roster::pool("corridor", "elite");
  // Starting from an explicit object keeps this an empty object, not null, if the pool has no
  // entries.
  nlohmann::json introduced = nlohmann::json::object();
  double at = 20.0;
  // The sum is stored after the addition, so the times rise as 32.5, 45.0, 57.5 and so on in the
  // pool's order.
  for (const std::string& id : Roster::pool("corridor", "normal")) introduced[id] = at += 12.5;
  cp["introduced"] = introduced;
  for (int i = 0; i < 20; ++i) cp["field_" + std::to_string(i)] = i * 1.25;
  return cp;
}

// Merge patch rules apply: nested objects are merged, arrays and plain values are replaced, and a
// null in `extra` removes the key. Passing {"upgrades": null} thus gives a document without
// upgrades.
nlohmann::json minimal_document(const nlohmann::json& extra) {
  nlohmann::json d = {{"version", 5},         {"upgrades", nlohmann::json::object()}, {"growth_revision", 2},
                      {"economy_revision", 2}, {"collection_revision", 2},              {"unlock_revision", 1}};
  d.merge_patch(extra);
  return d;
}

void fill_sample_profile(Profile& p) {
  p.cores = 4321;
  // Changes the ranks of entries already in the map and adds none; the weapon upgrades below work
  // the same way.
  for (auto& [id, rank] : p.upgrades) rank = 4;
  p.unlocked_weapons = {"claw", "whip", "arrow"};
  p.selected_weapon = "whip";
  for (auto& [weapon, ranks] : p.weapon_upgrades) ranks = {{"edge", 3}, {"skill", 2}};
  p.tutorials["devour"] = true;
  p.tutorials["skill_whip"] = true;
  for (int i = 0; i < 48; ++i) {
    // The flags vary by index: enemy_6 has all three set, enemy_2 the first two, enemy_1 just the
    // first.
    p.bestiary["enemy_" + std::to_string(i)] = {true, i % 2 == 0, i % 3 == 0};
  }
  // Values are matched by position, so reordering the record's fields would shift them without an
  // error where the types allow it.
  p.records = {2, 1804.5, 0, 1, 37};
  p.settings.music = 0.4;
  p.settings.control_layout = {{"attack", {{"x", 0.8}, {"y", 0.7}, {"scale", 1.1}}},
                               {"devour", {{"x", 0.7}, {"y", 0.8}, {"scale", 1.0}}}};
  p.devour_mastery = {{"predator", "corrosion"}, 180, 64, false};
  p.relic_ranks["fang"] = 2;
  p.relic_ranks["cinder"] = 1;
  p.relic_blueprints = {"fang", "cinder"};
  p.equipped_relics = {"fang", "cinder"};
  p.record_stat("dodges", 412);
  p.record_stat("run_capture_heal_best", 88.5, true);
  p.room_records["pinball"] = {3, 2, 260, 2};
  p.map_bag = {"well"};
  p.last_map = "corridor";
  p.unlocked_difficulty = 3;
  p.difficulty = 2;
  ActiveRun run;
  run.checkpoint = sample_checkpoint();
  run.paid = 96;
  // The receipt repeats its map key as its first value, and the key begins with the checkpoint's
  // default run id, run-7.
  run.receipts["run-7:side0"] = {"run-7:side0", "pinball", 1, 2, 240, 20, 3, 71.5};
  run.looted_stages = {0};
  run.session_seconds = 412.5;
  p.active_run = run;
  // Sample 37 has 137 cores, 337 s, 317 s of combat, 1 stage and level 27.
  for (int i = 0; i < 100; ++i) {
    EconomySample s;
    s.cores = 100 + i;
    s.seconds = 300.0 + i;
    s.combat_seconds = 280.0 + i;
    s.map = "courtyard";
    s.weapon = "claw";
    s.stages = i % 4;
    s.level = 10 + i % 20;
    p.economy_samples.push_back(s);
  }
  // The totals agree with the lists: 20 + 35 + 55 + 80 = 190 over 4 entries, and 0 + 180 = 180
  // over 2, matching the ranks set above.
  p.investments["meta:power"] = {4, 190, {20, 35, 55, 80}};
  p.investments["relic:fang"] = {2, 180, {0, 180}};
  p.room_bag = {"catch"};
  p.rooms_seen = {"parkour", "pinball", "catch"};
  p.portal_misses = 1;
  // As a loaded profile would be: every goal already met granted (the pinball silver gives its relic), the
  // routes the records earn open, every ledger line with its row.
  p.apply_data(p.serialized().data);
  // Must stay last, so that the flag ends false whatever the steps above did to it.
  p.dirty = false;
}
