#pragma once
// Where the game's profile comes from: the player's own, kept in the user data folder through the real file
// system and loaded with creation allowed, or in the art-review mode of debug builds a review profile that owns
// every weapon and never writes.

#include <memory>
#include <string>

class FileSystem;
class Profile;

class ProfileLoader {
 public:
  // The player's profile kept in `directory` through `files` (both must outlive it), loaded now. Without a
  // directory the profile lives in memory only, and says so on the standard error.
  static std::shared_ptr<Profile> load(FileSystem& files, const std::string& directory);
  // The real file system, alive for the whole program.
  static FileSystem& system_files();
  // All four weapons, 120 cores, the whip selected; kept in memory only.
  static std::shared_ptr<Profile> review();
};
