#pragma once
// What a profile document of an older format or rule revision owes the player when it is taken in, so that no
// one loses what they earned: the growth of formats 3 and 4 refunded in cores, the first relic ranks that the
// unlock rules of revision 1 made free refunded, the purchase ledger rebuilt at today's prices with what was paid
// above them refunded, and the weapons, devour routes, difficulty and blueprints that older rules would have
// granted by now. `apply_data` of `Profile` calls these in its order, after the document's fields are read;
// each step marks the profile dirty when it changes what must be saved. Stateless; never instantiated.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/JsonReader.h"

class Profile;
struct InvestmentRow;

class ProfileMigrations {
 public:
  // Cores refunded, once, for each of the older relics whose first rank was bought under the older rules.
  static constexpr int UNLOCK_REFUND = 120;
  // Prices of relic ranks 1, 2 and 3 under price revision 1 (today's are `COSTS` of `Relics`).
  static constexpr std::array<int, 3> OLD_RELIC_COSTS = {0, 360, 760};
  // Elites whose devour in an older profile opens the "servant" route.
  static constexpr std::array<std::string_view, 5> SERVANT_ELITES = {"matron", "hunter", "charger", "weaver",
                                                                     "keeper_echo"};

  // One line of the purchase ledger: its key and kind ("meta", "training" or "relic") and where its rank is.
  struct Line {
    std::string key;
    std::string_view kind;
    int* rank = nullptr;
  };

  // The cores a version 3 or 4 document is owed for its permanent upgrades and weapon training.
  static int64_t legacy_refund(JsonReader doc);
  // Whether a document was saved under the unlock rules of revision 1.
  static bool unlocks_done(JsonReader doc);
  // The unlock rules, on every load: the first relic ranks that older rules sold are refunded once.
  static void take_in_unlocks(Profile& profile, JsonReader doc);
  // Weapons, devour routes and a difficulty level that the profile's records earn under today's rules.
  static void backfill(Profile& profile);
  // Growth revision 2, on every load: the ledger, refunds, relic ranks and side-room bags (from the growth
  // mirror where the document lost them), the ledger re-priced line by line, the older relic goals.
  static void take_in_growth(Profile& profile, JsonReader doc);

  // The 32 ledger lines of a profile, in order: six permanent upgrades, eight training lines, eighteen relics.
  static std::vector<Line> lines(Profile& profile);
  // The price of rank index i (the price of rank i + 1) of a line kind under a price revision.
  static int64_t price(std::string_view kind, int index, int revision);
  // Re-prices a line at `rank` from its saved row (null when it has none), saved under `revision`: the new row
  // goes into `row` and the refund owed is returned.
  static int64_t reprice(std::string_view kind, int rank, const InvestmentRow* saved, int revision, InvestmentRow& row);
};
