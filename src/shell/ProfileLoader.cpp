#include "shell/ProfileLoader.h"

#include <cstdio>

#include "combat/Weapons.h"
#include "platform/OsSource.h"
#include "profile/PosixFileSystem.h"
#include "profile/Profile.h"

std::shared_ptr<Profile> ProfileLoader::load(FileSystem& files, const std::string& directory) {
  auto profile = std::make_shared<Profile>();
  if (directory.empty()) {
    // Never a guessed folder (the working directory, the file system's root): without the system's answer the
    // game plays on without saving.
    std::fputs("影灯：找不到用户数据目录，本次游戏的进度不会保存\n", stderr);
  } else {
    profile->attach_storage(files, directory, &OsSource::instance());
  }
  profile->load_profile(true);
  return profile;
}

FileSystem& ProfileLoader::system_files() {
  static PosixFileSystem files;
  return files;
}

std::shared_ptr<Profile> ProfileLoader::review() {
  auto profile = std::make_shared<Profile>();
  profile->unlocked_weapons.assign(Weapons::IDS.begin(), Weapons::IDS.end());
  profile->cores = 120;
  profile->selected_weapon = "whip";
  return profile;
}
