#pragma once
// Asset paths are relative paths under the asset root (the folder of the executable): "assets/art/x.png". Some
// come from data files (the sound catalogue names its files), so a path is only ever opened after `valid` says it
// stays inside the root: plain segments of letters, digits, '_', '-' and '.', never "." or "..", never absolute.
// SDL-free.

#include <string>
#include <string_view>

#include "platform/Asset.h"

class AssetPath {
 public:
  static bool valid(std::string_view path);
  // The file of a valid path under a root folder ("" or ending in '/').
  static std::string file(std::string_view root, std::string_view path);
  // The kind a file holds, by its extension: .png pictures, .ogg sounds, .ttf/.otf/.ttc fonts, anything else data.
  static AssetKind kind_of(std::string_view path);
};
