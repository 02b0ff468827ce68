#pragma once
// Turns the player's keys (and, on phones, the on-screen controls) into the one `RunCommand` of each fixed step.
// The shell feeds it input as it arrives; the run drains it once per step in "play" with `command`. A press is
// true in exactly one command after the key went down, and not again until it is released and pressed anew.

#include <array>
#include <optional>

#include "combat/CastRequest.h"
#include "shell/RunCommand.h"

class Run;

// The run's controls on a keyboard.
enum class InputKey { up, down, left, right, attack, devour, dodge, skill, interact };

class InputRouter {
 public:
  // The step's command; drains the one-shot presses and the pending cast.
  RunCommand command();
  // A key went down (a repeat of a held key does nothing).
  void key_down(InputKey key);
  // A key was released.
  void key_up(InputKey key);
  // A cast request left by the skill aim's release, handed once in the next command.
  void set_cast(const CastRequest& request) { pending_cast_ = request; }
  // Drops pending input and held keys, the run's attack buffer and hold, and the skill aim.
  void clear(Run& game);
  // `clear`, and forgets everything that was down, so nothing made during a transition carries over.
  void reset_after_resume(Run& game);

  bool mobile = false;  // a touch device (or touch preview)

 private:
  static constexpr size_t kKeys = 9;
  std::array<bool, kKeys> held_{};
  std::array<bool, kKeys> pressed_{};
  std::optional<CastRequest> pending_cast_;
};
