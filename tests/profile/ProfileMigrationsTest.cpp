/*
 * Feeds hand-written JSON documents to a profile and checks what it holds after the upgrade to
 * format 5: refunds, unlocks, the re-priced investment ledger and values restored from a second
 * copy. Most tests go through `taken`, which applies a document in memory; one also loads through
 * a fake file system to check the backup and the immediate save, and one calls the re-pricing
 * function directly. Several tests serialize the result and take it in again, because a refund
 * paid on both passes would hand out cores twice.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "profile/Profile.h"
#include "profile/ProfileMigrations.h"
#include "support/FakeFileSystem.h"
#include "support/SampleProfile.h"

namespace {

// The storage test attaches only the directory "/data" and the profile adds the file name itself,
// so this path has to stay in step with both.
const std::string kFile = "/data/profile.json";

nlohmann::json current(const nlohmann::json& extra = nlohmann::json::object()) { return minimal_document(extra); }

// The profile a document gives, taken in without storage.
Profile taken(const nlohmann::json& document) {
  // EXPECT_TRUE rather than ASSERT_TRUE, since gtest's ASSERT macros return without a value and so
  // do not compile in a function that returns a Profile.
  Profile p;
  EXPECT_TRUE(p.apply_data(document));
  return p;
}

// Lets an expected list be written inside EXPECT_EQ: a bare braced list would be split at its
// commas by the preprocessor.
std::vector<std::string> list(std::initializer_list<const char*> ids) {
  return {ids.begin(), ids.end()};
}

}  // namespace

// Versions 3 and 4 paid 8 + 4r cores for rank r + 1 of power, vitality and appetite and 12 + 6r for a training
// rank: all of it comes back, and the ranks start again at 0.
TEST(ProfileMigrations, OlderFormatsAreRefundedTheirGrowth) {
  struct Case {
    const char* name;
    nlohmann::json document;
    // Cores expected back, on top of the 5 that the loop puts into each document.
    int64_t refund;
  };
  // The sums are written rank by rank. Power 3 paid 8 + 12 + 16 = 36 and edge 4 paid 12 + 18 + 24
  // + 30 = 84. In the clamped case 190 is 0 + 1 + ... + 19, so power 20 gives 160 + 760 = 920,
  // appetite 10 gives 80 + 180 = 260 and training 5 gives 60 + 60 = 120; the rank in reach adds
  // nothing. The case with a malformed weapon entry still returns the 8 of its vitality rank.
  const std::vector<Case> cases = {
      {"power 3, vitality 2, whip edge 4",
       {{"version", 4}, {"upgrades", {{"power", 3}, {"vitality", 2}}}, {"weapon_upgrades", {{"whip", {{"edge", 4}}}}}},
       (8 + 12 + 16) + (8 + 12) + (12 + 18 + 24 + 30)},
      {"power 3, claw edge 2",
       {{"version", 4}, {"upgrades", {{"power", 3}}}, {"weapon_upgrades", {{"claw", {{"edge", 2}}}}}},
       (8 + 12 + 16) + (12 + 18)},
      {"ranks past the old limits are clamped (power 20, appetite 10, training 5)",
       {{"version", 3},
        {"upgrades", {{"power", 25}, {"appetite", 15}, {"reach", 4}}},
        {"weapon_upgrades", {{"wheel", {{"skill", 9}}}}}},
       (20 * 8 + 4 * 190) + (10 * 8 + 4 * 45) + (5 * 12 + 6 * 10)},
      {"appetite and a skill line",
       {{"version", 4}, {"upgrades", {{"appetite", 2}}}, {"weapon_upgrades", {{"arrow", {{"skill", 1}}}}}},
       (8 + 12) + 12},
      {"training that is not an object, or a weapon entry that is not",
       {{"version", 3}, {"upgrades", {{"vitality", 1}}}, {"weapon_upgrades", {{"claw", 3}}}},
       8},
      {"current format: nothing", current({{"upgrades", {{"power", 3}}}}), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    nlohmann::json d = c.document;
    // A balance other than zero shows that the refund is added to the cores and does not replace
    // them.
    d["cores"] = 5;
    const Profile p = taken(d);
    EXPECT_EQ(p.cores, 5 + c.refund);
    EXPECT_EQ(p.migration_refund, c.refund);
    // The current document keeps its power rank of 3, so the check for ranks back at 0 applies to
    // the older formats alone.
    if (d["version"] != 5) {
      for (const auto& [id, rank] : p.upgrades) EXPECT_EQ(rank, 0) << id;
      for (const auto& [weapon, ranks] : p.weapon_upgrades) {
        for (const auto& [key, rank] : ranks) EXPECT_EQ(rank, 0) << weapon << ":" << key;
      }
    }
  }
}

// The first load of a version 4 file saves it at once as version 5 with the refund, after keeping the bytes as
// they were; its weapons, tutorial flags and loot counter come along, a version 3 file's take their defaults.
TEST(ProfileMigrations, OlderFilesAreSavedAtOnceWithWhatTheyCarry) {
  // Kept as text and not as a JSON object, because the backup is compared byte for byte and a dump
  // could order or space the keys differently.
  const std::string v4 =
      R"({"version":4,"cores":10,"upgrades":{"power":3,"vitality":2},"weapon_upgrades":{"whip":{"edge":4}},)"
      R"("unlocked_weapons":["whip"],"selected_weapon":"whip","loot_failures":{"whip":2},)"
      R"("tutorials":{"devour":true,"dodge_v090":true}})";
  FakeFileSystem fs;
  fs.put(kFile, v4);
  Profile p;
  p.attach_storage(fs, "/data");
  p.load_profile();
  EXPECT_EQ(fs.contents(kFile + ".pre-v5.bak"), v4);
  const auto saved = ProfileDocument::parse(fs.contents(kFile).value_or(""));
  ASSERT_TRUE(saved);
  EXPECT_EQ((*saved)["version"], 5);
  // 10 cores plus the refund of 140: 36 for power 3, 20 for vitality 2 and 84 for edge 4.
  EXPECT_EQ((*saved)["cores"], 150);
  EXPECT_EQ((*saved)["migration_refund"], 140);
  EXPECT_EQ((*saved)["upgrades"]["power"], 0);
  EXPECT_EQ((*saved)["selected_weapon"], "whip");
  EXPECT_EQ((*saved)["loot_failures"]["whip"], 2);
  EXPECT_EQ((*saved)["tutorials"]["devour"], true);
  EXPECT_EQ((*saved)["tutorials"]["unlock_rules_r1"], true) << "the unlock rules are applied on the way";

  // Loading the migrated file again refunds nothing more.
  Profile again;
  again.attach_storage(fs, "/data");
  again.load_profile();
  EXPECT_EQ(again.cores, 150);
  EXPECT_FALSE(again.dirty);

  // Version 3 marks the whip with a flag of its own, which becomes an entry in the weapon list.
  // The selected weapon, the loot counter and the tutorial flag are present in the document but
  // are expected at their defaults, unlike in the version 4 file above.
  const Profile v3 = taken({{"version", 3},
                            {"upgrades", nlohmann::json::object()},
                            {"whip_unlocked", true},
                            {"selected_weapon", "whip"},
                            {"loot_failures", {{"whip", 2}}},
                            {"tutorials", {{"devour", true}}}});
  EXPECT_EQ(v3.unlocked_weapons, list({"claw", "whip"}));
  EXPECT_EQ(v3.selected_weapon, "claw");
  EXPECT_EQ(v3.loot_failures.at("whip"), 0);
  EXPECT_FALSE(v3.tutorial("devour"));
}

// Fang and bell have a rank but no blueprint, while the seal has both. The first two are paid
// back, 240 together, and gain blueprints, which are appended after the one already listed. The
// same load raises the lamp total from 4 to the 6 held by the other counter.
TEST(ProfileMigrations, FirstRanksSoldUnderTheOlderUnlockRulesAreRefundedOnce) {
  const nlohmann::json before_rules = {
      {"version", 5},
      {"upgrades", nlohmann::json::object()},
      {"growth_revision", 2},
      {"economy_revision", 2},
      {"collection_revision", 2},
      {"cores", 7},
      {"relic_ranks", {{"fang", 1}, {"bell", 1}, {"vow_seal", 1}}},
      {"relic_blueprints", {"vow_seal"}},
      {"milestones", {{"three_lamps", 6}, {"three_lamps_total", 4}}},
      {"tutorials", {{"devour", true}}},
  };
  Profile p = taken(before_rules);
  EXPECT_EQ(p.cores, 7 + 240) << "the two older relics, not the newer one";
  EXPECT_EQ(p.unlock_refund, 240);
  EXPECT_EQ(p.relic_blueprints, list({"vow_seal", "fang", "bell"}));
  EXPECT_TRUE(p.tutorial("unlock_rules_r1"));
  EXPECT_TRUE(p.tutorial("devour"));
  EXPECT_EQ(p.unlock_revision, 1);
  // The amount is also kept as a milestone; the document with the erased keys further down gets
  // its refund back from this copy.
  EXPECT_EQ(p.counter("unlock_refund_paid"), 240);
  EXPECT_EQ(p.counter("three_lamps_total"), 6);
  EXPECT_TRUE(p.dirty);

  // Taken in again, the profile is under the rules: nothing more is paid.
  Profile q = taken(p.serialized().data);
  EXPECT_EQ(q.cores, 247);
  EXPECT_EQ(q.unlock_refund, 240);

  // A document that lost its refund keeps it from the milestone; one whose rules were marked only by the flag
  // gets the revision and is saved.
  nlohmann::json lost = p.serialized().data;
  // With both keys gone, the tutorial flag is what still shows that the rules were applied. The
  // cores therefore stay at 247, while the revision is written again and the profile becomes
  // dirty.
  lost.erase("unlock_refund");
  lost.erase("unlock_revision");
  Profile r = taken(lost);
  EXPECT_EQ(r.unlock_refund, 240);
  EXPECT_EQ(r.cores, 247);
  EXPECT_EQ(r.unlock_revision, 1);
  EXPECT_TRUE(r.dirty);
}

// Each row carries the one record that should unlock something, so an unexpected entry points at
// its rule. The lists are compared in order: claw and predator come first, and corrosion is
// expected before servant when both are earned.
TEST(ProfileMigrations, RecordsEarnWeaponsRoutesAndADifficulty) {
  struct Case {
    const char* name;
    nlohmann::json extra;
    std::vector<std::string> weapons;
    std::vector<std::string> routes;
    int difficulty;
  };
  // The first row sits one below both devour goals, with 4 of 5 live and 9 of 10 remnants, so a
  // threshold that is off by one shows up here or in the rows that just reach it.
  const std::vector<Case> cases = {
      {"nothing yet", {{"devour_mastery", {{"live_total", 4}, {"remnant_total", 9}}}}, {"claw"}, {"predator"}, 0},
      {"first stage", {{"records", {{"best_stage", 1}}}}, {"claw", "whip"}, {"predator", "servant"}, 0},
      {"third stage",
       {{"records", {{"best_stage", 3}}}},
       {"claw", "whip", "arrow", "wheel"},
       {"predator", "servant"},
       1},
      {"ten remnants", {{"devour_mastery", {{"remnant_total", 10}}}}, {"claw"}, {"predator", "corrosion"}, 0},
      {"five live devours", {{"devour_mastery", {{"live_total", 5}}}}, {"claw"}, {"predator", "servant"}, 0},
      {"an elite devoured", {{"devour_mastery", {{"elite_absorbed", true}}}}, {"claw"}, {"predator", "servant"}, 0},
      {"a normal absorbed",
       {{"bestiary", {{"shard_flea", {{"absorbed", true}}}}}},
       {"claw"},
       {"predator", "corrosion"},
       0},
      {"an older elite absorbed",
       {{"bestiary", {{"keeper_echo", {{"absorbed", true}}}}}},
       {"claw"},
       {"predator", "corrosion", "servant"},
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Profile p = taken(current(c.extra));
    EXPECT_EQ(p.unlocked_weapons, c.weapons);
    EXPECT_EQ(p.devour_mastery.unlocked_routes, c.routes);
    EXPECT_EQ(p.unlocked_difficulty, c.difficulty);
  }
}

// One ledger line re-priced at its rank: what the row says was paid (or the older price), refunded above
// today's price, with the lower of the two recorded.
TEST(ProfileMigrations, ALedgerLineIsRepricedFromWhatWasPaid) {
  struct Case {
    const char* name;
    std::string_view kind;
    int rank;
    // Empty when the ledger has no row for the line; the loop then passes a null pointer.
    std::optional<InvestmentRow> saved;
    int revision;
    int64_t refund;
    InvestmentRow row;
  };
  // In each row that is cut, what was paid equals the recorded total plus the refund: training
  // rank 10 paid 3100, of which 155 comes back and 2945 stays. In the case with one listed
  // payment, the total of 100 leaves 80 for ranks 2 and 3, taken as 40 each. Rank 2 is cut to
  // today's 35 with 5 refunded, and rank 3 stays at 40, below today's 55. The row of revision 2
  // keeps its 510 for rank 6 although the price there is 270.
  const std::vector<Case> cases = {
      {"meta rank 6 of revision 1 without a row",
       "meta",
       6,
       std::nullopt,
       1,
       100,
       {6, 530, {20, 35, 55, 80, 110, 230}}},
      {"training rank 10 of revision 1 without a row",
       "training",
       10,
       std::nullopt,
       1,
       10 + 25 + 45 + 75,
       {10, 3100 - 155 + 0, {25, 40, 60, 85, 115, 270, 370, 495, 650, 835}}},
      {"relic rank 3 of revision 1 without a row", "relic", 3, std::nullopt, 1, 180 + 400, {3, 540, {0, 180, 360}}},
      {"a row's payments, then what its total still accounts for",
       "meta",
       3,
       InvestmentRow{3, 100, {20}},
       1,
       5,
       {3, 95, {20, 35, 40}}},
      {"ranks beyond the row's are paid at the older price",
       "meta",
       4,
       InvestmentRow{2, 55, {20, 35}},
       2,
       0,
       {4, 190, {20, 35, 55, 80}}},
      {"a current row stays as it is",
       "training",
       6,
       InvestmentRow{6, 835, {25, 40, 60, 85, 115, 510}},
       2,
       0,
       {6, 835, {25, 40, 60, 85, 115, 510}}},
      {"a damaged negative payment counts as nothing paid",
       "meta",
       2,
       InvestmentRow{2, -50, {-5, 40}},
       1,
       5,
       {2, 35, {0, 35}}},
      {"rank 0 leaves an empty row", "relic", 0, InvestmentRow{2, 180, {0, 180}}, 1, 0, {0, 0, {}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Filled with values that no case expects, so a field that is left alone, or payments appended
    // to the old ones, would fail the comparison.
    InvestmentRow row{99, 99, {99}};
    EXPECT_EQ(ProfileMigrations::reprice(c.kind, c.rank, c.saved ? &*c.saved : nullptr, c.revision, row), c.refund);
    EXPECT_EQ(row, c.row);
  }
}

// On a load every one of the 32 lines is re-priced with the document's price revision; the refund goes to the
// cores and to `price_refund`, and the revisions are then all 2.
TEST(ProfileMigrations, LoadingRepricesTheWholeLedgerOnce) {
  // Holds one line of each kind with ranks, so the three refunds can be told apart: 100 for reach
  // 6, 10 + 25 for edge 3 and 580 for knot 3. The earlier `price_refund` of 3 has to be added to
  // and not overwritten.
  const nlohmann::json older = current({{"economy_revision", 1},
                                        {"growth_revision", 1},
                                        {"cores", 1000},
                                        {"price_refund", 3},
                                        {"upgrades", {{"reach", 6}}},
                                        {"weapon_upgrades", {{"claw", {{"edge", 3}}}}},
                                        {"relic_ranks", {{"knot", 3}}},
                                        {"relic_blueprints", {"knot"}}});
  Profile p = taken(older);
  EXPECT_EQ(p.cores, 1000 + 100 + (10 + 25) + 580);
  EXPECT_EQ(p.price_refund, 3 + 100 + 35 + 580);
  EXPECT_EQ(p.growth_revision, 2);
  EXPECT_EQ(p.economy_revision, 2);
  EXPECT_EQ(p.collection_revision, 2);
  EXPECT_TRUE(p.dirty);
  ASSERT_EQ(p.investments.size(), 32u);
  // Starts from a new ledger and fills in the three lines that have ranks, so that comparing the
  // whole map also catches a change in a line that has none.
  auto ledger = ProfileData::new_ledger();
  ledger["meta:reach"] = {6, 530, {20, 35, 55, 80, 110, 230}};
  ledger["training:claw:edge"] = {3, 125, {25, 40, 60}};
  ledger["relic:knot"] = {3, 540, {0, 180, 360}};
  EXPECT_EQ(p.investments, ledger);

  // Loading the result again refunds nothing and leaves every row as it was.
  Profile once;
  fill_sample_profile(once);
  // Runs the second pass on both the ledger that was just re-priced and the one from the sample
  // profile.
  for (Profile* before : {&p, &once}) {
    const Profile again = taken(before->serialized().data);
    EXPECT_EQ(again.cores, before->cores);
    EXPECT_EQ(again.price_refund, before->price_refund);
    EXPECT_EQ(again.investments, before->investments);
    EXPECT_FALSE(again.dirty);
  }
}

TEST(ProfileMigrations, TheGrowthMirrorGivesBackWhatTheTopLevelLost) {
  Profile p;
  fill_sample_profile(p);
  p.relic_ranks["knot"] = 3;
  p.relic_blueprints.push_back("knot");
  p.investments["relic:knot"] = {3, 540, {0, 180, 360}};
  p.price_refund = 77;
  p.room_bag = {"pinball", "catch"};
  p.rooms_seen = {"catch"};
  p.portal_misses = 2;
  // The serialized document carries these values twice. The steps below damage the top level only:
  // five keys are removed, the knot's rank drops to 0 and its blueprint disappears, so whatever
  // comes back must stem from the other copy.
  nlohmann::json d = p.serialized().data;
  for (const char* key : {"investments", "price_refund", "room_bag", "rooms_seen", "portal_misses"}) d.erase(key);
  d["relic_ranks"]["knot"] = 0;
  d["relic_blueprints"] = {"fang"};

  const Profile back = taken(d);
  EXPECT_EQ(back.investments, p.investments);
  EXPECT_EQ(back.price_refund, 77);
  EXPECT_EQ(back.relic_ranks.at("knot"), 3);
  // Still present at the top level, so restoring the knot must not disturb it.
  EXPECT_EQ(back.relic_ranks.at("fang"), 2);
  EXPECT_NE(std::find(back.relic_blueprints.begin(), back.relic_blueprints.end(), "knot"), back.relic_blueprints.end());
  EXPECT_EQ(back.room_bag, list({"pinball", "catch"}));
  EXPECT_EQ(back.rooms_seen, list({"catch"}));
  EXPECT_EQ(back.portal_misses, 2);
  EXPECT_EQ(back.cores, p.cores) << "nothing is refunded twice";

  // Keys that are present win over the mirror, except the refund, which keeps the larger.
  d["room_bag"] = {"parkour", "maze"};
  d["price_refund"] = 5;
  d["portal_misses"] = 9;
  const Profile kept = taken(d);
  EXPECT_EQ(kept.room_bag, list({"parkour"}));
  EXPECT_EQ(kept.price_refund, 77);
  EXPECT_EQ(kept.portal_misses, 2) << "clamped to 0..2";
}

TEST(ProfileMigrations, OlderCollectionRulesAndClearsStillCount) {
  // Ten live devours met the fang's older goal; under today's goals they would not.
  const nlohmann::json samples = {{{"seconds", 300}, {"stages", 3}, {"difficulty", 4}},
                                  {{"seconds", 300}, {"stages", 2}, {"difficulty", 5}}};
  const Profile older = taken(current({{"collection_revision", 1},
                                       {"devour_mastery", {{"live_total", 12}}},
                                       {"unlocked_difficulty", 3},
                                       {"economy_samples", samples}}));
  EXPECT_EQ(older.relic_ranks.at("fang"), 1);
  // The rank was granted and not bought: the row lists one payment of 0, so a later refund has
  // nothing to return for it.
  EXPECT_EQ(older.investments.at("relic:fang"), (InvestmentRow{1, 0, {0}}));
  EXPECT_EQ(older.counter("highest_clear"), 4) << "the third boss fell at difficulty 4";
  EXPECT_TRUE(older.relic_unlock_events.empty()) << "a load announces nothing";

  const Profile today = taken(current({{"devour_mastery", {{"live_total", 12}}}, {"unlocked_difficulty", 3}}));
  EXPECT_EQ(today.relic_ranks.at("fang"), 0);
  EXPECT_EQ(today.counter("highest_clear"), 2) << "at least the unlocked difficulty less one";
}
