#pragma once
// The traveler's projectiles, fields and waves: they move and strike once per fixed step. Serials of their hits
// count from 100000 so they never clash with attack actions or skill casts.

class Run;

class Manifestations {
 public:
  // Moves every projectile, field and wave and resolves their hits.
  void update(double delta, Run& game);
  // Removes everything in flight.
  void clear();

  int serial = 100000;
};
