#pragma once
// The older relic engine, kept for runs resumed from revision-1 checkpoints: the twelve older relics with their
// simpler numbers. It answers only the operations every engine has.

#include "growth/RelicEngine.h"

class Profile;

class RelicLegacy : public RelicEngine {
 public:
  explicit RelicLegacy(const Profile* profile = nullptr);

  void update(double delta, Run& game) override;
  double mitigate(double damage, Run& game) override;
  void on_dodge(Run& game) override;
  double skill_cost(const Run& game) const override;
  double speed(const Run& game) const override;
  void gain_energy(double amount, Run& game) override;
};
