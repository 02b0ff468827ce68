#pragma once
// The audio service as the gameplay code sees it: cues asked for by name. The run holds one as `sound` and
// calls it from the fixed step; it never relies on a result. `play` is the one operation every service has;
// the others are optional, and each default below is what a caller does when the service lacks them, so a
// quiet service for tests or previews overrides only what it must. The mixer-backed service implements all.

#include <string_view>

#include "audio/logic/Cues.h"

struct AttackProfile;

class Sound {
 public:
  virtual ~Sound() = default;

  // Plays a cue in a scope ("game", "ui", "preview", "preview:<owner>"); `sample` picks a variant (-1: any).
  virtual void play(CueName cue, std::string_view scope = "game", int sample = -1) = 0;

  // The impact sound of one hit of an action; without an impact limiter the fallback is a plain "hit".
  virtual void impact(int action_id, bool heavy, bool shielded) {
    (void)action_id;
    (void)heavy;
    (void)shielded;
    play(CueName::hit);
  }

  // A run starts or resumes: forget impact counts, stop the game voices, pick fresh run music.
  virtual void begin_run() {}

  // Whether the service voices enemy events itself; without it the enemy code plays "warning" at strong
  // strikes on its own.
  virtual bool has_enemy_event() const { return false; }
  // Plays the cue chosen for an enemy's attack event in the scope "game".
  virtual void enemy_event(std::string_view enemy_id, const AttackProfile& profile, std::string_view event,
                           int index) {
    (void)enemy_id;
    (void)profile;
    (void)event;
    (void)index;
  }
};
