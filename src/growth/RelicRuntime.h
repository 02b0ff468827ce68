#pragma once
// The current relic engine (runs of growth revision 2): the carried relics' effects on devours, hits, hurts,
// dodges, energy and speed. Built by the run at every start from the profile's carried relics and ranks.

#include "growth/RelicEngine.h"

class Profile;

class RelicRuntime : public RelicEngine {
 public:
  explicit RelicRuntime(const Profile* profile = nullptr);

  void update(double delta, Run& game) override;
  double mitigate(double damage, Run& game) override;
  void on_dodge(Run& game) override;
  double skill_cost(const Run& game) const override;
  double speed(const Run& game) const override;
  void gain_energy(double amount, Run& game) override;
  bool has_clear_active() const override { return true; }
  void clear_active(Run& game) override;
  bool has_lamp_lifetime() const override { return true; }
  double lamp_lifetime() const override;
  bool has_lamp_interval() const override { return true; }
  double lamp_interval() const override;
  bool has_avoided_move() const override { return true; }
  void avoided_move(const DamageSource& source, Run& game) override;
};
