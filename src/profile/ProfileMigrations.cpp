/*
 * Brings a profile read from an older document up to the current rules and works out the cores
 * owed for it. `legacy_refund` and `unlocks_done` answer from the document alone, while the other
 * steps change a `Profile` whose fields are already filled and turn to the document for absent
 * keys and old revision numbers. `take_in_growth` restores ledger and ranks, then sends each entry
 * of `lines` through `reprice`, which asks `price` for the old and the current cost. The refunds
 * of the two `take_in` steps go both to `cores` and to a running total in the profile.
 */
#include "profile/ProfileMigrations.h"

#include <algorithm>
#include <limits>

#include "combat/Weapons.h"
#include "growth/GrowthRules.h"
#include "growth/Progression.h"
#include "growth/Relics.h"
#include "profile/Profile.h"
#include "profile/ProfileDocument.h"
#include "rooms/logic/SideRoom.h"

namespace {

using Doc = ProfileDocument;

// Upper bound for saved revisions, so that a number above the current one is read as it stands.
constexpr int kIntMax = std::numeric_limits<int>::max();

// What ranks 0 .. n - 1 cost under the formats 3 and 4: base + step x r each.
int64_t old_format_total(int ranks, int base, int step) {
  // With base 8 and step 4, three ranks cost 8 + 12 + 16 = 36; rank 0 costs nothing.
  int64_t total = 0;
  for (int r = 0; r < ranks; ++r) total += base + step * r;
  return total;
}

template <typename List, typename T>
bool contains(const List& list, const T& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// Appends `id` when missing; answers whether it did.
bool add_once(std::vector<std::string>& list, std::string_view id) {
  if (contains(list, id)) return false;
  list.emplace_back(id);
  return true;
}

// Side-room kinds of a saved list, in order, without repeats.
std::vector<std::string> room_kinds(const std::vector<std::string>& saved) {
  // A kind `SideRoom` does not know is dropped, and of repeats the first keeps its place.
  std::vector<std::string> out;
  for (const auto& kind : saved) {
    if (SideRoom::kind_index(kind) >= 0 && !contains(out, kind)) out.push_back(kind);
  }
  return out;
}

std::vector<std::string> texts_of(JsonReader list) {
  std::vector<std::string> out;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].is_string()) out.push_back(*list[i].text());
  }
  return out;
}

}  // namespace

int64_t ProfileMigrations::legacy_refund(JsonReader doc) {
  // The permanent upgrades that older formats sold, with their own rank limits, at 8 + 4r cores for rank r + 1.
  constexpr std::array<std::pair<std::string_view, int>, 3> UPGRADES = {
      {{"power", 20}, {"vitality", 20}, {"appetite", 10}}};
  // A saved rank above its limit counts as the limit, and a missing one as 0. Two ranks of "power"
  // alone give 8 + 12 = 20, two of "edge" alone 12 + 18 = 30.
  int64_t total = 0;
  for (const auto& [id, most] : UPGRADES)
    total += old_format_total(Doc::integer(doc["upgrades"][id], 0, most, 0), 8, 4);
  // Weapon training of at most five ranks per line, at 12 + 6r.
  const JsonReader training = doc["weapon_upgrades"];
  if (training.is_object()) {
    for (const auto weapon : Weapons::IDS) {
      const JsonReader ranks = training[weapon];
      if (!ranks.is_object()) continue;
      for (const char* key : {"edge", "skill"}) total += old_format_total(Doc::integer(ranks[key], 0, 5, 0), 12, 6);
    }
  }
  return total;
}

bool ProfileMigrations::unlocks_done(JsonReader doc) {
  // Either sign is enough, the revision number or the tutorial flag, so a document that lost one
  // of them is not refunded a second time.
  return Doc::integer(doc["unlock_revision"], 0, kIntMax, 0) >= 1 || Doc::is_true(doc["tutorials"]["unlock_rules_r1"]);
}

void ProfileMigrations::take_in_unlocks(Profile& p, JsonReader doc) {
  p.unlock_revision = std::max(1, Doc::integer(doc["unlock_revision"], 0, kIntMax, 0));
  const double paid_before = std::clamp(p.counter("unlock_refund_paid"), 0.0, static_cast<double>(Doc::COUNT_MAX));
  // The total is kept in two places, its own key and the milestone "unlock_refund_paid"; the
  // larger one wins, so losing either does not lower it.
  p.unlock_refund = std::max(Doc::count(doc["unlock_refund"]), static_cast<int64_t>(paid_before));
  if (unlocks_done(doc)) {
    if (!p.tutorial("unlock_rules_r1") || !doc["unlock_revision"].present()) p.set_tutorial("unlock_rules_r1");
    return;
  }
  // Under the older rules the first rank of an older relic was bought; today it comes with the blueprint.
  int64_t refund = 0;
  // Two such relics with a rank above 0 give 2 x 120 = 240 cores. The ranks themselves stay, and
  // each relic gets its blueprint if it lacks one.
  for (const auto id : Relics::LEGACY_IDS) {
    if (p.relic_ranks[std::string(id)] <= 0) continue;
    refund += UNLOCK_REFUND;
    add_once(p.relic_blueprints, id);
  }
  p.cores = Doc::add_count(p.cores, refund);
  p.unlock_refund = Doc::add_count(p.unlock_refund, refund);
  // From here on `unlocks_done` holds for the saved profile, which is what makes the refund happen
  // once.
  p.set_tutorial("unlock_rules_r1");
  p.milestones["unlock_refund_paid"] = p.unlock_refund;
  p.record_stat("three_lamps_total", p.counter("three_lamps"), true);
  p.dirty = true;
}

void ProfileMigrations::backfill(Profile& p) {
  // Everything below only adds: a weapon, route or difficulty the profile already has is never
  // taken away.
  const double stage = p.records.best_stage;
  for (const auto& [weapon, needed] : Weapons::UNLOCK_STAGES) {
    if (stage >= needed && add_once(p.unlocked_weapons, weapon)) p.dirty = true;
  }

  bool absorbed_any = false;
  bool absorbed_elite = false;
  for (const auto& [id, entry] : p.bestiary) {
    if (!entry.absorbed) continue;
    absorbed_any = true;
    absorbed_elite = absorbed_elite || contains(SERVANT_ELITES, id);
  }
  DevourMastery& m = p.devour_mastery;
  // `add_once` has to come last in the condition, since it changes the list: it runs only when the
  // route is earned, and the profile turns dirty only when the route is new.
  if ((absorbed_any || m.remnant_total >= 10) && add_once(m.unlocked_routes, "corrosion")) p.dirty = true;
  if ((absorbed_elite || stage >= 1 || m.elite_absorbed || m.live_total >= 5) &&
      add_once(m.unlocked_routes, "servant")) {
    p.dirty = true;
  }

  if (stage >= 3 && p.unlocked_difficulty < 1) {
    p.unlocked_difficulty = 1;
    p.dirty = true;
  }
}

void ProfileMigrations::take_in_growth(Profile& p, JsonReader doc) {
  // 1. The mirror kept among the milestones stands in for top-level keys the document lost.
  const JsonReader saved_mirror = JsonReader(p.milestones)["growth_r2"];
  const GrowthMirror mirror = saved_mirror.is_object() ? GrowthMirror::from_json(saved_mirror) : GrowthMirror{};
  // Without a saved mirror the revision must be 0, not the default of a new `GrowthMirror`, or
  // step 6 could take an old profile for a converted one.
  const int mirror_collection = saved_mirror.is_object() ? mirror.collection_revision : 0;
  const int previous_collection = std::max(Doc::integer(doc["collection_revision"], 0, kIntMax, 0), mirror_collection);

  // 2.
  p.investments.clear();
  // The mirror's ledger is used only when the key is absent. A ledger that is present but lacks a
  // line leaves that line without a row, and `reprice` then takes its ranks as paid in full at the
  // old price.
  if (doc["investments"].present()) {
    const JsonReader ledger = doc["investments"];
    for (const auto& key : ledger.keys()) {
      if (ledger[key].is_object()) p.investments[key] = InvestmentRow::from_json(ledger[key]);
    }
  } else {
    p.investments = mirror.investments;
  }
  p.price_refund = std::max(Doc::count(doc["price_refund"]), mirror.price_refund);
  p.room_bag = room_kinds(doc["room_bag"].present() ? texts_of(doc["room_bag"]) : mirror.room_bag);
  p.rooms_seen = room_kinds(doc["rooms_seen"].present() ? texts_of(doc["rooms_seen"]) : mirror.rooms_seen);
  p.portal_misses = doc["portal_misses"].present() ? Doc::integer(doc["portal_misses"], 0, 2, 0)
                                                   : std::clamp(mirror.portal_misses, 0, 2);

  // 3.
  for (const auto id_view : Relics::IDS) {
    // Ranks only rise here: 1 in the profile and 2 in the mirror give 2. This has to precede step
    // 5, which prices each line at its final rank.
    const std::string id(id_view);
    const auto mirrored = mirror.ranks.find(id);
    if (mirrored != mirror.ranks.end())
      p.relic_ranks[id] = std::max(p.relic_ranks[id], std::clamp(mirrored->second, 0, 3));
    if (contains(mirror.blueprints, id)) add_once(p.relic_blueprints, id);
  }

  // 4. The highest difficulty cleared, as far as the unlocked difficulty and the settled runs tell it.
  double highest = std::max(0, p.unlocked_difficulty - 1);
  // An unlocked difficulty of 3 implies that 2 was cleared; a settled run of at least 3 stages on
  // difficulty 3 raises that to 3.
  for (const auto& sample : p.economy_samples) {
    if (sample.stages >= 3) highest = std::max(highest, static_cast<double>(sample.difficulty));
  }
  if (highest > p.counter("highest_clear")) p.milestones["highest_clear"] = highest;

  // 5. Every ledger line re-priced at its rank; what was paid above today's prices comes back.
  const int economy = Doc::integer(doc["economy_revision"], 0, kIntMax, 1);
  int64_t refund = 0;
  // The old row is read through `it` before the new one replaces it under the same key. A document
  // without an economy revision is priced under revision 1.
  for (const Line& line : lines(p)) {
    const auto it = p.investments.find(line.key);
    InvestmentRow row;
    refund += reprice(line.kind, *line.rank, it != p.investments.end() ? &it->second : nullptr, economy, row);
    p.investments[line.key] = std::move(row);
  }
  p.cores = Doc::add_count(p.cores, refund);
  p.price_refund = Doc::add_count(p.price_refund, refund);

  // 6. Goals met under the older collection rules still grant their blueprints.
  if (previous_collection < 2) {
    // Asked of the profile as the steps above left it, with ranks and "highest_clear" already
    // restored.
    for (const auto id : Relics::LEGACY_IDS) {
      if (Relics::legacy_condition(id, p)) add_once(p.relic_blueprints, id);
    }
    p.dirty = true;
  }

  // 7.
  if (refund > 0 || Doc::integer(doc["growth_revision"], 0, kIntMax, 0) < 2) p.dirty = true;
  // The revisions are set before the mirror is written, and the mirror comes last, when ledger,
  // ranks, blueprints and refunds have their final values.
  p.growth_revision = GrowthRules::REVISION;
  p.economy_revision = GrowthRules::ECONOMY_REVISION;
  p.collection_revision = GrowthRules::COLLECTION_REVISION;
  p.mirror_growth_receipts();
}

std::vector<ProfileMigrations::Line> ProfileMigrations::lines(Profile& p) {
  // The rank pointers lead into the maps of `p`. A missing entry is created with rank 0, and
  // `std::map` does not move entries on insertion, so the pointers hold until an entry is erased
  // or a map is replaced.
  std::vector<Line> out;
  out.reserve(32);
  for (const auto& [id, most] : Progression::META_LIMITS) {
    out.push_back({"meta:" + std::string(id), "meta", &p.upgrades[std::string(id)]});
  }
  for (const auto weapon : Weapons::IDS) {
    for (const char* key : {"edge", "skill"}) {
      out.push_back(
          {"training:" + std::string(weapon) + ":" + key, "training", &p.weapon_upgrades[std::string(weapon)][key]});
    }
  }
  for (const auto id : Relics::IDS)
    out.push_back({"relic:" + std::string(id), "relic", &p.relic_ranks[std::string(id)]});
  return out;
}

int64_t ProfileMigrations::price(std::string_view kind, int index, int revision) {
  if (kind == "relic") {
    const auto& prices = revision < 2 ? OLD_RELIC_COSTS : Relics::COSTS;
    // An index outside the table takes the nearest price, so index 5 costs the same as index 2.
    return prices[static_cast<size_t>(std::clamp(index, 0, 2))];
  }
  return GrowthRules::cost(kind, index, revision);
}

int64_t ProfileMigrations::reprice(std::string_view kind, int rank, const InvestmentRow* saved, int revision,
                                   InvestmentRow& row) {
  const int known = saved != nullptr ? saved->rank : 0;
  // What the saved total still covers. It shrinks with each known rank and pays for ranks that
  // have no payment of their own.
  int64_t unaccounted = saved != nullptr ? std::max<int64_t>(0, saved->net) : 0;
  row = InvestmentRow{};
  int64_t refund = 0;
  for (int i = 0; i < rank; ++i) {
    // Revisions below 2 share the old prices, and those from 2 up the current ones.
    const int64_t old_price = price(kind, i, revision < 2 ? 1 : 2);
    int64_t paid = old_price;
    // With a net of 500, payments {200}, two known ranks and an old price of 360 for the second,
    // the first rank was paid 200 and the second min(360, 300) = 300. Ranks above `known` count as
    // paid at the old price.
    if (saved != nullptr && i < known) {
      // A rank the row knows was paid what the row says, or, without a payment for it, what its total still
      // accounts for.
      paid = static_cast<size_t>(i) < saved->payments.size()
                 ? std::max<int64_t>(0, saved->payments[static_cast<size_t>(i)])
                 : std::min(old_price, std::max<int64_t>(0, unaccounted));
      unaccounted -= paid;
    }
    const int64_t current = price(kind, i, 2);
    // Each rank is settled alone, so a rank bought below today's price neither costs more now nor
    // reduces another's refund. Paid 100 and 50 against prices of 80 and 70 gives a refund of 20,
    // payments {80, 50} and a net of 130.
    refund += std::max<int64_t>(0, paid - current);
    // Storing at most the current price means that the same row, priced again at the same prices,
    // owes nothing.
    row.payments.push_back(std::min(paid, current));
    row.net += std::min(paid, current);
  }
  row.rank = std::max(0, rank);
  return refund;
}
