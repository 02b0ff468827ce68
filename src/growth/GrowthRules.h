#pragma once
// The rules that tie the long-term economy to in-run growth and that change between balance revisions: the
// revisions a profile and a run were made under, the core prices of permanent upgrades and weapon training, the
// in-run damage tables of the power upgrade and the weapon upgrades, the reward factor of each difficulty and the
// training nodes, and the test that tells the traveler's own hits from the hits of effects. Constants and static
// functions only; the progression, the weapon table, the profile, the run's rewards and its hit resolution read
// them.

#include <array>
#include <string_view>

struct HitContext;

class GrowthRules {
 public:
  // Growth revision of new runs; revision 1 is the older rule set (no advanced upgrades, simpler damage tables,
  // smaller permanent effects, the older relic engine). A resumed run keeps the revision it was started under.
  static constexpr int REVISION = 2;
  // Price revision of purchases; the profile re-prices purchases recorded under an older one.
  static constexpr int ECONOMY_REVISION = 2;
  // Relic-collection revision the profile records.
  static constexpr int COLLECTION_REVISION = 2;

  // Core prices by the number of ranks already owned (0..9).
  static constexpr std::array<int, 10> META_COSTS = {20, 35, 55, 80, 110, 230, 340, 480, 640, 810};
  static constexpr std::array<int, 10> TRAINING_COSTS = {25, 40, 60, 85, 115, 300, 400, 530, 700, 845};
  static constexpr std::array<int, 10> OLD_META_COSTS = {20, 40, 70, 110, 160, 230, 320, 440, 600, 810};
  static constexpr std::array<int, 10> OLD_TRAINING_COSTS = {25, 50, 85, 130, 190, 270, 370, 495, 650, 835};
  // Factor on the current price lists from the sixth rank on.
  static constexpr double TAIL_SCALE = 1.73;

  // Damage bonus by effective rank 0..4: of the general power upgrade, and of the weapons' damage upgrades.
  static constexpr std::array<double, 5> LOCAL_DAMAGE = {0.0, 0.12, 0.22, 0.3, 0.36};
  static constexpr std::array<double, 5> WEAPON_DAMAGE = {0.0, 0.15, 0.28, 0.38, 0.45};

  // Core reward factor per difficulty 0..5 for runs of revision 2.
  static constexpr std::array<double, 6> DIFFICULTY_REWARD = {1.0, 1.15, 1.3, 1.45, 1.6, 1.75};

  // Price in cores of the next rank when `rank` ranks are owned: kind "meta" for a permanent upgrade, any other
  // kind for a weapon training line, at the given price revision.
  static int cost(std::string_view kind, int rank, int revision = REVISION);
  // Bonus of the power upgrade at a rank under a growth revision.
  static double local_damage(int rank, int revision = REVISION);
  // Bonus of a weapon damage upgrade at a rank under a growth revision.
  static double weapon_damage(int rank, int revision = REVISION);
  // Training node 0..3 reached by a training rank (steps at 3, 6 and 10).
  static int node(int rank);
  // Whether a hit is the traveler's own: not terminal and without a relic, build or devour-route source (their
  // presence alone counts, whatever their text). Only such hits set off the build, route and relic effects.
  static bool native(const HitContext& context);
  // A native hit of the charged skill.
  static bool native_skill(const HitContext& context);
};
