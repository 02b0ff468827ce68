#include "world/EvolutionArt.h"

#include <cmath>
#include <numbers>

#include "combat/Forms.h"
#include "growth/Progression.h"
#include "run/Run.h"
#include "world/Art.h"
#include "world/logic/HeroPose.h"

void EvolutionArt::hero(Canvas& canvas, const Run& game, Art& art, const HeroPoseRecord& pose) {
  if (!game.progress) return;
  const int rank = game.progress->effective_rank("bloodthirst");
  if (rank <= 0) return;
  const Forms* forms = game.forms.get();
  const bool striking = forms != nullptr && forms->action == FormAction::attack && forms->age >= 0.0 && forms->frame &&
                        forms->info.blood_bonus > 0.0;
  // The evolution keeps no blood charges yet: the glow shows charged only while a charged strike runs.
  const bool charged = false;
  const double swell = striking ? 1.0 + 0.2 * std::sin(forms->frame->progress * std::numbers::pi) : 1.0;
  const Vec2 size = Vec2{9.0 + rank * 1.25, 6.0 + rank * 0.8} * swell;
  const double alpha = striking ? 0.92 : charged ? 0.58 : 0.24;
  for (const double side : {-1.0, 1.0}) {
    art.fx(canvas, 1, side < 0.0 ? pose.left_hand : pose.right_hand, size, side * 0.75, {1.0, 1.0, 1.0, alpha});
  }
}
