#pragma once
// The levels of the music and ambience players, advanced once a frame: the equal-power cross-fade between the two
// music players (0.8 s), the music's rest (0.8 while a page is over the play) and duck (0.82 after a loud cue),
// and the fade of the two ambience players toward the one in use. The audio service owns one, starts fades when it
// changes track or ambience, and sets each player's volume from `music_db` and `ambience_db`.

#include <array>

class MusicMix {
 public:
  static constexpr double FADE_SECONDS = 0.8;
  static constexpr double REST_LEVEL = 0.8;
  static constexpr double REST_RATE = 1.6;  // per second
  static constexpr double DUCK_FLOOR = 0.82;
  static constexpr double DUCK_RATE = 3.5;  // per second
  static constexpr double AMBIENCE_RATE = 2.0;
  static constexpr double MUSIC_DB = 3.0;  // over the music bus
  static constexpr double AMBIENCE_DB = -6.0;

  // Music player `next` becomes the active one; the cross-fade starts from both players' gains of now.
  void start_fade(int next);
  // The music ducks for at least `seconds` from now.
  void duck_for(double seconds);
  // Ambience player `next` becomes the active one (its mix rises from where it is).
  void switch_ambience(int next) { ambience_active = next; }

  // One frame of `delta` seconds; `resting` lowers the music, `ambience_on` says whether the active ambience
  // player has something to play.
  void advance(double delta, bool resting, bool ambience_on);

  // The music's volume factor: rest times duck.
  double factor() const { return rest_gain * duck_gain; }
  // The volume of music player k and of ambience player k in dB.
  double music_db(int k) const;
  double ambience_db(int k) const;
  // Whether the cross-fade has ended (the other music player may then be emptied).
  bool fade_done() const { return fade >= 1.0; }
  // Whether ambience player k has faded out and is no longer wanted.
  bool ambience_silent(int k) const;

  // Linear gain to dB, the gain taken as at least 0.0001 (-80 dB).
  static double db(double gain);

  int active = 0;
  std::array<double, 2> gains{0.0, 0.0};
  double fade = 1.0;
  std::array<double, 2> fade_from{0.0, 0.0};
  double duck = 0.0;  // seconds of ducking left
  double duck_gain = 1.0;
  double rest_gain = 1.0;
  int ambience_active = 0;
  std::array<double, 2> ambience_mix{0.0, 0.0};
  bool ambience_wanted = false;
};
