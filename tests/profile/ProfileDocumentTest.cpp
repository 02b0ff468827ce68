/*
 * Checks how a profile becomes its JSON document and how good, odd and damaged documents are read
 * back. The first two tests work in memory on serialized() and apply_data(). The last one is a
 * table: load() puts each text on a fresh fake disk, loads it and keeps what was logged. A
 * document with a broken structure is refused as a whole and blocks saving, while a single bad
 * value inside a sound one is clamped, defaulted or dropped.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "profile/Profile.h"
#include "support/FakeFileSystem.h"
#include "support/SampleProfile.h"

namespace {

const std::string kFile = "/data/profile.json";

// Keys in `extra` join or replace those of the minimal document, so a case spells out only what it
// is about.
std::string doc(const nlohmann::json& extra = nlohmann::json::object()) { return minimal_document(extra).dump(); }

// nested(3) is "[[[]]]".
std::string nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Keeps the file system beside the profile, which goes on using it after the load, as when save()
// is tried on a refused document.
struct Loaded {
  Profile profile;
  FakeFileSystem fs;
  std::string log;
};

// Loads `text` as the only profile file.
void load(Loaded& l, const std::string& text) {
  l.fs.put(kFile, text);
  l.profile.attach_storage(l.fs, "/data");
  // Google Test allows one stdout capture at a time, so this one has to be closed before the next
  // case loads.
  testing::internal::CaptureStdout();
  l.profile.load_profile();
  l.log = testing::internal::GetCapturedStdout();
}

}  // namespace

TEST(ProfileDocument, RoundTripKeepsEveryFieldInCompactText) {
  Profile p;
  fill_sample_profile(p);
  const ProfileDocument d = p.serialized();
  // The equal count and the loop together show that the document has the keys in KEYS and no
  // others.
  ASSERT_EQ(d.data.size(), ProfileDocument::KEYS.size());
  for (const auto key : ProfileDocument::KEYS) EXPECT_TRUE(d.data.contains(key)) << key;
  const std::string text = d.text();
  EXPECT_EQ(text.find('\n'), std::string::npos);
  EXPECT_EQ(text.find("\": "), std::string::npos) << "compact, no spaces after keys";

  Profile q;
  ASSERT_TRUE(q.apply_data(d.data));
  EXPECT_EQ(q.serialized().text(), text);
  // These read the members directly: a value that serialized() left out would be missing from both
  // texts, and they would still be equal.
  EXPECT_EQ(q.active_run->paid, 96);
  EXPECT_EQ(q.active_run->receipts.at("run-7:side0").score, 240);
  EXPECT_EQ(q.counter("dodges"), 412);
}

TEST(ProfileDocument, NewProfileHasTheStatedDefaults) {
  Profile p;
  const nlohmann::json d = p.serialized().data;
  EXPECT_EQ(d["version"], 5);
  EXPECT_EQ(d["upgrades"].size(), 6u);
  EXPECT_EQ(d["relic_ranks"].size(), 18u);
  // In nlohmann::json, braces around key and value pairs build an object; braces around a single
  // string, as for unlocked_routes below, build an array of one.
  EXPECT_EQ(d["weapon_upgrades"]["wheel"], (nlohmann::json{{"edge", 0}, {"skill", 0}}));
  EXPECT_EQ(d["tutorials"], (nlohmann::json{{"unlock_rules_r1", true}}));
  EXPECT_EQ(d["devour_mastery"]["unlocked_routes"], (nlohmann::json{"predator"}));
  EXPECT_EQ(d["settings"]["mobile_controls_size"], "standard");
  EXPECT_EQ(d["settings"]["music"], 0.65);
  EXPECT_EQ(d["active_run"], nlohmann::json::object());
  EXPECT_EQ(d["unlock_revision"], 1);
  EXPECT_EQ(d["growth_revision"], 2);
  EXPECT_EQ(d["loot_failures"], (nlohmann::json{{"whip", 0}}));
}

// Each document is the only profile file. Refused ones block saving with the load error and stay on disk as
// they were; the others load by the document's rules.
TEST(ProfileDocument, DamagedDocumentsLoadByTheRulesOrAreRefused) {
  using Check = std::function<void(Profile&)>;
  struct Case {
    const char* name;
    std::string text;
    Check check;  // empty: the document is refused
  };
  // The root object and milestones add two levels to the brackets, so this text reaches MAX_DEPTH
  // exactly and must still load.
  const std::string deep_but_fine =
      doc({{"milestones", {{"deep", nlohmann::json::parse(nested(ProfileDocument::MAX_DEPTH - 2))}}}});
  // What is refused depends on the version: a list under tutorials is refused in one case, yet
  // ignored in version 3, which did not read that key. Damage that the JSON builder cannot
  // produce, such as 1e400 or broken UTF-8, is written as literal text. The two bad bytes sit in
  // an ordinary literal between raw ones, because a raw string would keep the backslashes.
  const std::vector<Case> cases = {
      {"truncated", doc().substr(0, 20), {}},
      {"not an object", "[5]", {}},
      {"invalid UTF-8",
       R"({"version":5,"upgrades":{},"last_map":")"
       "\xff\xfe"
       R"("})",
       {}},
      {"huge number", R"({"version":5,"upgrades":{},"cores":1e400})", {}},
      {"nesting too deep", R"({"version":5,"upgrades":{},"x":)" + nested(100) + "}", {}},
      {"version 6", doc({{"version", 6}}), {}},
      {"version missing", R"({"upgrades":{}})", {}},
      {"version as object", doc({{"version", {{"v", 5}}}}), {}},
      {"upgrades a list", doc({{"upgrades", {1, 2}}}), {}},
      {"investments a list", doc({{"investments", {1}}}), {}},
      {"room bag an object", doc({{"room_bag", {{"a", 1}}}}), {}},
      {"tutorials a list", doc({{"tutorials", {1}}}), {}},
      {"version 4 training a list", doc({{"version", 4}, {"weapon_upgrades", {1}}}), {}},
      {"nesting within limits", deep_but_fine, [](Profile& p) { EXPECT_TRUE(p.milestones.contains("deep")); }},
      {"version as text", doc({{"version", "5"}, {"cores", 7}}), [](Profile& p) { EXPECT_EQ(p.cores, 7); }},
      {"version 3 ignores later keys", R"({"version":3,"upgrades":{},"tutorials":[1],"whip_unlocked":true})",
       [](Profile& p) { EXPECT_TRUE(p.whip_unlocked()); }},
      {"numbers as text, truncated and clamped",
       doc({{"cores", "120.9"}, {"upgrades", {{"power", 1e308}, {"vitality", -3.7}, {"appetite", "4"}}}}),
       [](Profile& p) {
         // Text is read as a number, then the fraction is cut off: "120.9" gives 120. Ranks are
         // held within 0 and 10, so 1e308 becomes 10 and -3.7 becomes 0.
         EXPECT_EQ(p.cores, 120);
         EXPECT_EQ(p.upgrades.at("power"), 10);
         EXPECT_EQ(p.upgrades.at("vitality"), 0);
         EXPECT_EQ(p.upgrades.at("appetite"), 4);
       }},
      {"numbers that are not",
       doc({{"cores", "inf"},
            {"price_refund", "1e400"},
            {"migration_refund", "nan"},
            {"difficulty", true},
            {"records", {{"best_time", -4}, {"runs", "2 "}}}}),
       [](Profile& p) {
         // As text, a number out of range gives 0 and the document still loads, whereas the bare
         // 1e400 above gets it refused. The whole text has to be a number: the trailing space in
         // "2 " makes runs 0.
         EXPECT_EQ(p.cores, 0);
         EXPECT_EQ(p.price_refund, 0);
         EXPECT_EQ(p.migration_refund, 0);
         EXPECT_EQ(p.records.best_time, 0.0);
         EXPECT_EQ(p.records.runs, 0);
       }},
      {"huge counters stay bounded", doc({{"cores", 9e18}, {"devour_mastery", {{"live_total", 1e300}}}}),
       [](Profile& p) {
         // The cap is 2^53 - 1, up to which a double holds every whole number exactly. 1e300 does
         // not fit a 64-bit integer, and converting it unchecked would be undefined, so the cap
         // has to come before the conversion.
         EXPECT_EQ(p.cores, 9007199254740991);
         EXPECT_EQ(p.devour_mastery.live_total, 9007199254740991);
       }},
      {"large counts are kept whole and saved so",
       doc({{"cores", 1.5e9}, {"price_refund", 4e12}, {"devour_mastery", {{"remnant_total", 3000000000.0}}}}),
       [](Profile& p) {
         // 4e12 and 3e9 are beyond a 32-bit int, so these counters need 64 bits all the way from
         // load to save.
         EXPECT_EQ(p.cores, 1'500'000'000);
         EXPECT_EQ(p.price_refund, 4'000'000'000'000);
         EXPECT_EQ(p.devour_mastery.remnant_total, 3'000'000'000);
         EXPECT_EQ(p.serialized().data["cores"], 1'500'000'000);
       }},
      {"records keep their fractions",
       doc({{"records",
             {{"best_time", 612.75},
              {"best_wave", 7.5},
              {"boss_clears", 2.25},
              {"runs", "41.5"},
              {"best_stage", 1.5}}}}),
       [](Profile& p) {
         // Records are not truncated as cores is: even the text "41.5" keeps its half.
         EXPECT_EQ(p.records.best_time, 612.75);
         EXPECT_EQ(p.records.best_wave, 7.5);
         EXPECT_EQ(p.records.boss_clears, 2.25);
         EXPECT_EQ(p.records.runs, 41.5);
         EXPECT_EQ(p.records.best_stage, 1.5);
         EXPECT_EQ(p.serialized().data["records"]["best_wave"], 7.5);
       }},
      {"settings by their rules",
       doc({{"settings", {{"music", 1.5}, {"sfx", -1}, {"fps", 45}, {"shake", 1}, {"muted", true}}}}),
       [](Profile& p) {
         // Volumes are held within 0 and 1, while an fps of 45 is not rounded to a neighbour but
         // replaced by 60.
         EXPECT_EQ(p.settings.music, 1.0);
         EXPECT_EQ(p.settings.sfx, 0.0);
         EXPECT_EQ(p.settings.fps, 60);
         EXPECT_FALSE(p.settings.shake) << "true only for the boolean true";
         EXPECT_TRUE(p.settings.muted);
         EXPECT_TRUE(p.settings.auto_attack) << "a missing key takes its default";
         // Only a settings object without this key gives "large"; a new profile, or a document
         // whose settings is no object, gives "standard".
         EXPECT_EQ(p.settings.mobile_controls_size, "large") << "missing from a saved settings object";
       }},
      {"fps 30 as text", doc({{"settings", {{"fps", "30"}, {"mobile_controls_size", "standard"}}}}),
       [](Profile& p) {
         EXPECT_EQ(p.settings.fps, 30);
         EXPECT_EQ(p.settings.mobile_controls_size, "standard");
       }},
      {"no settings object", doc({{"settings", 3}}),
       [](Profile& p) { EXPECT_EQ(p.settings.mobile_controls_size, "standard"); }},
      {"old control layout set aside", doc({{"settings", {{"control_layout", {{"stick", {{"x", 1}}}}}}}}),
       [](Profile& p) {
         // The old layout is moved, not converted: its JSON turns up unchanged in the legacy field
         // and the current layout starts empty.
         EXPECT_TRUE(p.settings.control_layout.empty());
         EXPECT_EQ(p.settings.control_layout_legacy, (nlohmann::json{{"stick", {{"x", 1}}}}));
       }},
      {"bestiary flags only for true",
       doc({{"bestiary", {{"shard_flea", {{"encountered", true}, {"absorbed", 1}}}, {"bad", "x"}}}}),
       [](Profile& p) {
         // The number 1 does not count as true, and an entry that is not an object, like "bad", is
         // left out altogether.
         EXPECT_TRUE(p.entry("shard_flea").encountered);
         EXPECT_FALSE(p.entry("shard_flea").absorbed);
         EXPECT_EQ(p.bestiary.count("bad"), 0u);
       }},
      {"ids checked and not repeated",
       doc({{"unlocked_weapons", {"whip", "sword", "whip", 3}},
            {"selected_weapon", "arrow"},
            {"map_bag", {"well", "moon", "well"}},
            {"relic_blueprints", {"fang", "fang", "crown"}},
            {"room_bag", {"catch", "maze"}},
            {"devour_mastery", {{"unlocked_routes", {"servant", "fly"}}}}}),
       [](Profile& p) {
         // "claw" is owned although the document does not list it. The unknown "sword", the second
         // "whip" and the number 3 are dropped without refusing the rest.
         EXPECT_EQ(p.unlocked_weapons, (std::vector<std::string>{"claw", "whip"}));
         EXPECT_EQ(p.selected_weapon, "claw") << "the arrow is not unlocked";
         EXPECT_EQ(p.map_bag, (std::vector<std::string>{"well"}));
         EXPECT_EQ(p.relic_blueprints.front(), "fang");
         EXPECT_EQ(p.room_bag, (std::vector<std::string>{"catch"}));
         // "predator" is put in front in the same way, and the unknown "fly" is dropped.
         EXPECT_EQ(p.devour_mastery.unlocked_routes, (std::vector<std::string>{"predator", "servant"}));
       }},
      {"three carried relics: the first two",
       doc({{"relic_ranks", {{"fang", 1}, {"knot", 9}, {"bell", 2}, {"wick", 0}}},
            {"equipped_relics", {"wick", "knot", "fang", "bell"}}}),
       [](Profile& p) {
         // The rank 9 is cut to 3. "wick" has rank 0 and cannot be carried, so "knot" and "fang"
         // fill the two places in the document's order and "bell" is left over.
         EXPECT_EQ(p.relic_ranks.at("knot"), 3);
         EXPECT_EQ(p.equipped_relics, (std::vector<std::string>{"knot", "fang"}));
       }},
      {"difficulty within what is unlocked", doc({{"difficulty", 4}, {"unlocked_difficulty", 2}}),
       [](Profile& p) { EXPECT_EQ(p.difficulty, 2); }},
      {"best stage 3 unlocks a difficulty", doc({{"records", {{"best_stage", 3}}}}),
       [](Profile& p) { EXPECT_EQ(p.unlocked_difficulty, 1); }},
      {"economy samples: the last 100 with time",
       doc({{"economy_samples",
             [] {
               nlohmann::json s = nlohmann::json::array();
               // Makes 130 samples, of which every tenth has no time; the junk text then becomes
               // entry 131.
               for (int i = 0; i < 130; ++i) s.push_back({{"seconds", i % 10 == 0 ? 0 : 40}, {"cores", i}});
               s.push_back("junk");
               return s;
             }()}}),
       [](Profile& p) {
         // The cut to 100 comes before the filter: it leaves samples 31 to 129 and the junk, and
         // 40, 50 and so on up to 120 have no time, so 99 - 9 = 90. Filtering first would leave
         // 117 and keep 100 of them.
         EXPECT_EQ(p.economy_samples.size(), 90u) << "of the last 100 entries, not the 9 without time nor the junk";
         EXPECT_EQ(p.economy_samples.back().cores, 129);
       }},
      {"unknown keys dropped", doc({{"cheat", 1}, {"cores", 3}}),
       [](Profile& p) {
         EXPECT_EQ(p.cores, 3);
         // An unknown key is not carried through to the next save.
         EXPECT_EQ(p.serialized().data.count("cheat"), 0u);
       }},
      {"version 4: growth refunded, weapons kept, bosses tell the stage",
       R"({"version":4,"upgrades":{"power":3},"unlocked_weapons":["whip"],"selected_weapon":"whip",
           "bestiary":{"keeper":{"defeated":true}},"relic_ranks":{"fang":2},"cores":5})",
       [](Profile& p) {
         EXPECT_EQ(p.upgrades.at("power"), 0);
         // The ranks cost 8, 12 and 16, so cores ends at 41 while power goes back to 0.
         EXPECT_EQ(p.cores, 5 + 8 + 12 + 16) << "the three ranks are refunded";
         EXPECT_EQ(p.selected_weapon, "whip");
         // The document has no records; the defeated keeper alone stands for stage 3, which in
         // turn unlocks difficulty 1.
         EXPECT_EQ(p.records.best_stage, 3);
         EXPECT_EQ(p.unlocked_difficulty, 1);
         EXPECT_EQ(p.relic_ranks.at("fang"), 0) << "version 4 carries no relics";
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new profile and disk for each case, so nothing carries over from the one before.
    Loaded l;
    load(l, c.text);
    // An empty std::function tests as false, which marks the case as one to be refused.
    if (!c.check) {
      EXPECT_FALSE(l.profile.storage_valid);
      EXPECT_EQ(l.profile.error, Profile::LOAD_FAILED);
      EXPECT_NE(l.log.find("PROFILE_LOAD_FAILED code="), std::string::npos);
      EXPECT_EQ(l.fs.contents(kFile), c.text) << "a refused file is never overwritten";
      // save() has to answer false here, and the file is compared again afterwards, because a
      // write at this point would replace the player's only copy.
      EXPECT_FALSE(l.profile.save());
      EXPECT_EQ(l.fs.contents(kFile), c.text);
    } else {
      // Checking members of a profile that did not load would mean nothing, so a failure here ends
      // the test and prints the log.
      ASSERT_TRUE(l.profile.storage_valid) << l.log;
      c.check(l.profile);
    }
  }
}
