#pragma once
// Where the game's profile comes from: the player's own, loaded from the user data folder (made when there is
// none), or in the art-review mode of debug builds a review profile that owns every weapon and never writes.

#include <memory>

class Host;
class Profile;

class ProfileLoader {
 public:
  // The player's profile, loaded with creation allowed.
  static std::shared_ptr<Profile> load(Host& host);
  // All four weapons, 120 cores, the whip selected; kept in memory only.
  static std::shared_ptr<Profile> review();
};
