// The level-up offers: the three slots and their guarantees, the draws each roll takes, rerolls and taking a card.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "base/Rng.h"
#include "growth/Progression.h"

namespace {

// A claw run at a pending choice, every route unlocked.
Progression claw_at(int level = 1, int choices_taken = 0) {
  // The fields are written directly, without playing the levels that lead there, so rebuild() has
  // to follow to bring the rest of the state in line with them. Callers that go on to change ranks
  // mostly call it again.
  Progression p({}, 0);
  p.level = level;
  p.choices_taken = choices_taken;
  p.pending_choices = 1;
  p.rebuild();
  return p;
}

// How many draws took `before` to `after` (-1 when more than 16).
int draws_between(Rng before, const Rng& after) {
  // `before` is a copy, so stepping it leaves the caller's generator alone. Equal states at once
  // mean no draw was made; otherwise the number of randi() steps needed to reach the later state
  // is the number of draws.
  for (int n = 0; n <= 16; ++n) {
    if (before.state() == after.state()) return n;
    before.randi();
  }
  return -1;
}

bool offered(const Progression& p, const std::string& id) {
  return std::find(p.offers.begin(), p.offers.end(), id) != p.offers.end();
}

// The numbers are the slots' positions, 0 for weapon, 1 for route and 2 for general, so a test can
// compare them with an index. The weapon is asked first, so a bridge tied to a weapon counts for
// the weapon slot and only the other bridges for the route slot. The id must exist in the table,
// as the row is read without a check.
int group_of(const std::string& id) {
  const UpgradeDefinition& row = *Builds::find(id);
  if (row.weapon >= 0) return 0;
  return row.route || row.category == UpgradeCategory::bridge ? 1 : 2;
}

// Every row at its maximum but the ids given.
void max_all_but(Progression& p, std::set<std::string> left) {
  for (const auto& row : Builds::UPGRADES) p.ranks[row.id] = left.count(row.id) != 0 ? 0 : row.max_rank;
  p.rebuild();
}

}  // namespace

TEST(ProgressionOffers, RollsTakeTheirSlotsGuaranteesAndExactlyTheirDraws) {
  struct Case {
    const char* what;
    std::function<void(Progression&)> setup;
    // The number of draws is part of what is promised: a run replayed from the same seed stays the
    // same only while each roll takes as many draws as before.
    int draws;
    std::vector<std::string> expected;  // ids at positions; "" is any id (of its slot's group when 3 are offered)
    // Only the forced fleet and the advanced cards are listed here. A new route's core or an
    // overdue route decides a slot too, but leaves this list empty.
    std::vector<std::string> guarantees;
  };
  const Case cases[] = {
      {"a first choice: a weapon, a route and a general card", [](Progression&) {}, 3, {"", "", ""}, {}},
      {"the fifth choice shows fleet without a draw",
       [](Progression& p) { p.choices_taken = 4; },
       2,
       {"", "", "fleet"},
       {"fleet"}},
      {"fleet once seen is drawn as usual",
       [](Progression& p) {
         // The same choice as in the case before, and only fleet_seen differs. The general slot
         // goes back to a draw, which makes three again.
         p.choices_taken = 4;
         p.fleet_seen = true;
       },
       3,
       {"", "", ""},
       {}},
      {"fleet at its maximum is not forced",
       [](Progression& p) {
         p.choices_taken = 4;
         p.ranks["fleet"] = 4;
       },
       3,
       {"", "", ""},
       {}},
      {"a newly unlocked route's core takes the route slot (one candidate still draws)",
       [](Progression& p) { p.new_routes = {"servant"}; },
       3,
       {"", "servitude", ""},
       {}},
      {"a new route whose core cannot be offered is used up and the next one preferred",
       [](Progression& p) {
         // At its maximum servitude cannot be offered, so the servant entry is passed over and
         // corrosion, next in the list, supplies the core.
         p.ranks["servitude"] = 6;
         p.new_routes = {"servant", "corrosion"};
       },
       3,
       {"", "corrosion", ""},
       {}},
      {"an owned route missed twice is preferred in the route slot",
       [](Progression& p) {
         p.ranks["bloodthirst"] = 1;
         p.route_misses["predator"] = 2;
         p.rebuild();
       },
       3,
       {"", "bloodthirst", ""},
       {}},
      {"a due owned route replaces a new route's core after the other guarantees, with a draw of its own",
       [](Progression& p) {
         // Two rules want the route slot. The new route's core is drawn first, then the overdue
         // bloodthirst replaces it, and that replacement is the fourth draw.
         p.ranks["bloodthirst"] = 1;
         p.route_misses["predator"] = 2;
         p.new_routes = {"servant"};
         p.rebuild();
       },
       4,
       {"", "bloodthirst", ""},
       {}},
      {"with no weapon card the due route replaces the second position, then the fill draws",
       [](Progression& p) {
         // No weapon row is left below its maximum, so the cards move up and servitude stands
         // first. The overdue route must replace the second card and not this one.
         max_all_but(p, {"bloodthirst", "servitude", "mend", "power", "hunger"});
         // The call above set bloodthirst to 0, so the rank that makes the predator route owned
         // has to come after it.
         p.ranks["bloodthirst"] = 1;
         p.route_misses["predator"] = 2;
         p.new_routes = {"servant"};
         p.rebuild();
       },
       4,
       {"servitude", "bloodthirst", ""},
       {}},
      {"an advanced weapon card passed over at two choices takes the weapon slot",
       [](Progression& p) {
         // Level 6 with both claws at rank 2 is what claw_fan asks for. The queue and the wait of
         // two are written by hand to stand for two choices without it. Unlike the forced fleet,
         // this card still takes its draw.
         p.level = 6;
         p.ranks["long_claw"] = 2;
         p.ranks["fissure"] = 2;
         p.rebuild();
         p.advanced_queue = {"claw_fan"};
         p.advanced_wait["claw_fan"] = 2;
       },
       3,
       {"claw_fan", "", ""},
       {"claw_fan"}},
      {"an advanced route bridge takes the route slot",
       [](Progression& p) {
         p.level = 8;
         p.ranks["bloodthirst"] = 2;
         p.ranks["corrosion"] = 2;
         // Both routes are owned here. Zero misses keep either of them from being overdue and
         // competing with the bridge for the slot.
         p.route_misses = {{"predator", 0}, {"corrosion", 0}};
         p.rebuild();
         p.advanced_queue = {"mix_predator_corrosion"};
         p.advanced_wait["mix_predator_corrosion"] = 2;
       },
       3,
       {"", "mix_predator_corrosion", ""},
       {"mix_predator_corrosion"}},
      {"two choosable upgrades: both, without repeats",
       [](Progression& p) {
         // Both cards left are general ones, so the groups cannot fill three slots. With two
         // offers the group check below does not apply.
         max_all_but(p, {"mend", "power"});
       },
       2,
       {"", ""},
       {}},
      {"nothing choosable: nothing offered, nothing drawn", [](Progression& p) { max_all_but(p, {}); }, 0, {}, {}},
      {"no pending choice: nothing drawn", [](Progression& p) { p.pending_choices = 0; }, 0, {}, {}},
      {"held offers still valid come back unchanged",
       [](Progression& p) {
         // The set breaks the usual slots, with a general card in second place, and is kept all
         // the same: what was shown stays until it is taken or rerolled.
         p.offers = {"rend", "mend", "power"};
       },
       0,
       {"rend", "mend", "power"},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The seeds may change which cards come up, but not the number of draws, the forced positions
    // or the guarantees.
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
      // A fresh progression for every seed, because a roll leaves its offers behind and the next
      // roll would hand them back without drawing.
      Progression p = claw_at();
      c.setup(p);
      Rng rng(seed);
      const Rng before = rng;
      const std::vector<std::string> result = p.roll_choices(rng);
      EXPECT_EQ(draws_between(before, rng), c.draws);
      // This must stop the case on a wrong size, as the loop below reads p.offers at every
      // expected position.
      ASSERT_EQ(p.offers.size(), c.expected.size());
      EXPECT_EQ(result, p.offers);
      for (size_t i = 0; i < c.expected.size(); ++i) {
        if (!c.expected[i].empty()) {
          EXPECT_EQ(p.offers[i], c.expected[i]) << "slot " << i;
        } else if (c.expected.size() == 3) {
          EXPECT_EQ(group_of(p.offers[i]), static_cast<int>(i)) << p.offers[i];
        }
        EXPECT_TRUE(p.can_choose(p.offers[i])) << p.offers[i];
      }
      EXPECT_EQ(std::set<std::string>(p.offers.begin(), p.offers.end()).size(), p.offers.size());
      EXPECT_EQ(p.guarantee_ids, c.guarantees);
    }
  }
}

TEST(ProgressionOffers, HeldOffersThatNoLongerStandAreDrawnAgain) {
  // Each set has one fault: a card twice, a card that cannot be chosen yet, or four cards where at
  // most three are offered.
  for (const std::vector<std::string>& held :
       {std::vector<std::string>{"rend", "rend", "mend"}, std::vector<std::string>{"aftershock", "mend", "power"},
        std::vector<std::string>{"rend", "mend", "power", "hunger"}}) {
    Progression p = claw_at();
    p.offers = held;
    Rng rng(9);
    p.roll_choices(rng);
    EXPECT_NE(p.offers, held);
    EXPECT_EQ(p.offers.size(), 3U);
    EXPECT_FALSE(offered(p, "aftershock")) << "a skill card at the first choice";
  }
}

TEST(ProgressionOffers, ManyRunsNeverOfferATakenMaximumARepeatOrASkillFirst) {
  // Forty choices in a row, always taking the last card, over several seeds and every weapon.
  for (int form = 0; form < 4; ++form) {
    for (uint64_t seed = 0; seed < 12; ++seed) {
      Progression p({}, form);
      Rng rng(seed);
      for (int choice = 0; choice < 40; ++choice) {
        // The level rises by one with every choice, so cards that need a level come into play
        // along the way.
        p.level = 1 + choice;
        p.pending_choices = 1;
        p.rebuild();
        p.roll_choices(rng);
        // A roll may come back empty only when nothing at all is left to take, not because the
        // slots failed to find a card.
        if (p.offers.empty()) {
          EXPECT_TRUE(p.available().empty());
          break;
        }
        std::set<std::string> distinct(p.offers.begin(), p.offers.end());
        ASSERT_EQ(distinct.size(), p.offers.size()) << "seed " << seed << " choice " << choice;
        EXPECT_LE(p.offers.size(), 3U);
        for (const auto& id : p.offers) {
          ASSERT_LT(p.effective_rank(id), Progression::max_rank(id)) << id;
          if (choice == 0) {
            EXPECT_NE(Builds::find(id)->kind, UpgradeKind::skill) << id;
          }
        }
        // Index 4 is the fifth choice. The check stands before choose(), so the roll itself must
        // have marked fleet as seen, whichever card is taken.
        if (choice == 4 && !p.fleet_seen) ADD_FAILURE() << "fleet shown by the fifth choice";
        ASSERT_TRUE(p.choose(p.offers.back()).ok);
      }
    }
  }
}

TEST(ProgressionOffers, ARerollDrawsAwayFromTheShownCardsAndKeepsTheGuaranteed) {
  // Four choices taken makes this the fifth, which forces fleet, and the waiting claw_fan is
  // forced as well. Only the route slot is left for the reroll to change.
  Progression p = claw_at(6, 4);
  p.ranks["long_claw"] = 2;
  p.ranks["fissure"] = 2;
  p.rebuild();
  p.advanced_queue = {"claw_fan"};
  p.advanced_wait["claw_fan"] = 2;
  Rng rng(21);
  p.roll_choices(rng);
  ASSERT_EQ(p.offers[0], "claw_fan");
  ASSERT_EQ(p.offers[2], "fleet");
  const std::vector<std::string> guarantees = p.guarantee_ids;

  const std::string route_card = p.offers[1];
  ASSERT_TRUE(p.reroll(rng));
  EXPECT_EQ(p.rerolls, 1);
  EXPECT_EQ(p.offers[0], "claw_fan") << "the advanced card back in its slot";
  EXPECT_EQ(p.offers[2], "fleet") << "the forced fleet back in its slot";
  EXPECT_NE(p.offers[1], route_card) << "the route card drawn away from the last one";
  EXPECT_EQ(p.guarantee_ids, guarantees);

  // A run starts with two rerolls and this spends the second, so the next one must be refused.
  ASSERT_TRUE(p.reroll(rng));
  const Progression before = p;
  const Rng rng_before = rng;
  EXPECT_FALSE(p.reroll(rng)) << "no reroll left";
  EXPECT_EQ(p.offers, before.offers);
  // A refused reroll must not draw either, or the rolls after it would differ from those of a run
  // that never asked.
  EXPECT_EQ(rng.state(), rng_before.state());

  Progression none = claw_at();
  EXPECT_FALSE(none.reroll(rng)) << "no offers";
  none.pending_choices = 0;
  none.offers = {"rend"};
  EXPECT_FALSE(none.reroll(rng)) << "no pending choice";
  EXPECT_EQ(none.rerolls, 2);
}

TEST(ProgressionOffers, ARerollOfAPlainChoiceAvoidsEveryShownCardWhileTheGroupsAllowIt) {
  for (uint64_t seed = 0; seed < 20; ++seed) {
    // At the second choice neither fleet nor an advanced card is forced, so all three cards are
    // free to change.
    Progression p = claw_at(2, 1);
    Rng rng(seed);
    p.roll_choices(rng);
    const std::vector<std::string> first = p.offers;
    ASSERT_TRUE(p.reroll(rng));
    for (const auto& id : p.offers) {
      EXPECT_FALSE(std::count(first.begin(), first.end(), id)) << id;
    }
  }
  // Only three cards can be offered: avoidance gives way and they come back.
  Progression p = claw_at(2, 1);
  max_all_but(p, {"rend", "mend", "power"});
  p.pending_choices = 1;
  Rng rng(3);
  p.roll_choices(rng);
  ASSERT_TRUE(p.reroll(rng));
  // Compared as sets, because the same three cards may come back in another order.
  EXPECT_EQ(std::set<std::string>(p.offers.begin(), p.offers.end()), (std::set<std::string>{"rend", "mend", "power"}));
}

TEST(ProgressionOffers, ChoosingCountsRouteMissesAndAdvancedWaitsBeforeTheRank) {
  Progression p = claw_at(8, 3);
  // Three choices are pending at the start and two are taken below, which leaves the 1 checked at
  // the end and brings choices_taken from 3 to 5.
  p.pending_choices = 3;
  p.ranks["bloodthirst"] = 2;
  p.ranks["fissure"] = 2;
  p.rebuild();
  p.unlocked_routes = {"predator", "corrosion"};
  p.advanced_queue = {"mix_claw_predator", "claw_fan"};

  // Nothing of the predator route shown: a miss; the corrosion route is not owned and is left alone.
  p.offers = {"rend", "corrosion", "mend"};
  ASSERT_TRUE(p.choose("corrosion").ok);
  EXPECT_EQ(p.route_misses["predator"], 1);
  // The misses are counted before the new rank is added, so corrosion does not count as owned
  // during the choice that takes it. Asking with count() matters, as operator[] would create the
  // entry.
  EXPECT_EQ(p.route_misses.count("corrosion"), 0U) << "counted only from the choice after it was owned";
  EXPECT_EQ(p.advanced_wait["mix_claw_predator"], 1);
  EXPECT_EQ(p.advanced_wait["claw_fan"], 1);

  // A weapon bridge shows the route: the count starts again; an offered advanced card leaves the queue for good.
  p.offers = {"mix_claw_predator", "rend", "power"};
  // Being shown is enough: power is taken, yet the bridge moves from the queue to advanced_seen
  // and its wait is dropped. claw_fan was not shown and goes from 1 to 2.
  ASSERT_TRUE(p.choose("power").ok);
  EXPECT_EQ(p.route_misses["predator"], 0);
  EXPECT_EQ(p.route_misses["corrosion"], 1);
  EXPECT_EQ(p.advanced_queue, std::vector<std::string>{"claw_fan"});
  EXPECT_EQ(p.advanced_seen, std::vector<std::string>{"mix_claw_predator"});
  EXPECT_EQ(p.advanced_wait.count("mix_claw_predator"), 0U);
  EXPECT_EQ(p.advanced_wait["claw_fan"], 2);
  EXPECT_EQ(p.ranks["power"], 1);
  EXPECT_EQ(p.pending_choices, 1);
  EXPECT_EQ(p.choices_taken, 5);
  EXPECT_TRUE(p.offers.empty());
  EXPECT_TRUE(p.guarantee_ids.empty());
}

TEST(ProgressionOffers, ARefusedChoiceChangesNothingAndMendHeals) {
  Progression p = claw_at();
  p.offers = {"rend", "mend", "power"};
  p.route_misses["predator"] = 1;
  const auto unchanged = [](const Progression& a, const Progression& b) {
    return a.ranks == b.ranks && a.offers == b.offers && a.pending_choices == b.pending_choices &&
           a.choices_taken == b.choices_taken && a.route_misses == b.route_misses && a.advanced_wait == b.advanced_wait;
  };
  // Taken after the setup, so the refused choice is compared with the state just before it, and
  // the rise in maximum health below is measured from the same point.
  const Progression before = p;
  const ChoiceResult refused = p.choose("hunger");
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.heal, 0.0);
  EXPECT_TRUE(unchanged(p, before)) << "not offered";
  p.pending_choices = 0;
  EXPECT_FALSE(p.choose("mend").ok);
  EXPECT_EQ(p.ranks["mend"], 0) << "no pending choice";
  p.pending_choices = 1;

  const ChoiceResult taken = p.choose("mend");
  EXPECT_TRUE(taken.ok);
  EXPECT_EQ(taken.heal, 15.0);
  // Maximum health rises by the same 15 that the result reports as healing.
  EXPECT_DOUBLE_EQ(p.stats.max_hp, before.stats.max_hp + 15.0);
}

TEST(ProgressionOffers, AnAdvancedCardIsForcedAfterTwoChoicesWithoutIt) {
  Progression p = claw_at(6, 2);
  // The two ranks and the level meet what claw_fan asks for. Nothing here writes the queue, so the
  // progression has to put the card there itself.
  p.ranks["long_claw"] = 2;
  p.ranks["fissure"] = 2;
  p.rebuild();
  Rng rng(5);
  int choices_without = 0;
  for (int choice = 0; choice < 3; ++choice) {
    p.pending_choices = 1;
    p.roll_choices(rng);
    // The weapon slot may draw the card by luck before it is forced, which is just as good, so the
    // loop ends early.
    if (offered(p, "claw_fan")) break;
    ASSERT_EQ(p.advanced_queue, std::vector<std::string>{"claw_fan"});
    EXPECT_EQ(p.advanced_wait["claw_fan"], choices_without);
    // Take a card that changes nothing of the augment's requirements.
    const std::string take = p.offers[2];
    ASSERT_TRUE(p.choose(take).ok);
    ++choices_without;
  }
  EXPECT_TRUE(offered(p, "claw_fan"));
  EXPECT_LE(choices_without, 2);
  // Only a card that was passed over twice is sure to have come by force, and then it must stand
  // in the weapon slot.
  if (choices_without == 2) {
    EXPECT_EQ(p.offers[0], "claw_fan");
  }
}

TEST(ProgressionOffers, GrowthRevisionOneQueuesNoAdvancedCard) {
  // The last argument is the growth revision. Level and claw ranks would be enough for claw_fan
  // under the current one, so the empty queue comes from the revision and not from a missing
  // requirement.
  Progression p({}, 0, {}, {"predator", "corrosion", "servant"}, 1);
  p.level = 8;
  p.ranks["long_claw"] = 2;
  p.ranks["fissure"] = 2;
  p.pending_choices = 1;
  p.rebuild();
  Rng rng(1);
  p.roll_choices(rng);
  EXPECT_TRUE(p.advanced_queue.empty());
  for (const auto& id : p.offers) {
    EXPECT_FALSE(Builds::advanced(id)) << id;
  }
}

TEST(ProgressionOffers, AvailableAndRouteCover) {
  Progression p({}, 1, {}, {"predator"});
  const std::vector<std::string> ids = p.available();
  EXPECT_EQ(ids.front(), "wide_whip") << "table order, the run's weapon only";
  EXPECT_TRUE(std::count(ids.begin(), ids.end(), "return_blade")) << "skill rows are available, only not choosable";
  EXPECT_FALSE(std::count(ids.begin(), ids.end(), "corrosion")) << "a locked route";
  // No rebuild() follows, so available() has to read the ranks as they are now.
  p.ranks["mend"] = 4;
  const std::vector<std::string> left = p.available();
  EXPECT_FALSE(std::count(left.begin(), left.end(), "mend")) << "at its maximum";
  EXPECT_TRUE(Progression::covers_route("feast", "predator"));
  EXPECT_TRUE(Progression::covers_route("mix_whip_predator", "predator"));
  // A bridge covers each of the routes it joins and no other, and a plain weapon card such as rend
  // covers none.
  EXPECT_TRUE(Progression::covers_route("mix_corrosion_servant", "servant"));
  EXPECT_FALSE(Progression::covers_route("mix_corrosion_servant", "predator"));
  EXPECT_FALSE(Progression::covers_route("rend", "predator"));
}
