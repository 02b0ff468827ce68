#pragma once
// One loaded asset, found by its asset path ("assets/art/hero_v1.png", "scenes/main/main"): a picture (a texture),
// a decoded sound, a font, the bytes of a data file (JSON), or a scene built into the program. The loader makes
// them; `PreloadedResources` (the start-up loader's map, handed to the art catalogue and the audio service) maps
// paths to them.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/Font.h"
#include "platform/SoundData.h"
#include "platform/Texture.h"

class Scene;

enum class AssetKind { picture, sound, font, data, scene };

struct Asset {
  AssetKind kind = AssetKind::data;
  TexturePtr texture;                        // picture
  SoundDataPtr sound;                        // sound
  FontPtr font;                              // font
  std::shared_ptr<const std::string> bytes;  // data: the file's bytes
  std::function<std::unique_ptr<Scene>()> scene;  // scene: makes a fresh, not yet entered instance

  // Whether the asset holds what its kind promises.
  bool valid() const {
    switch (kind) {
      case AssetKind::picture: return texture != nullptr;
      case AssetKind::sound: return sound != nullptr && sound->channels > 0 && sound->rate > 0;
      case AssetKind::font: return font != nullptr;
      case AssetKind::data: return bytes != nullptr;
      case AssetKind::scene: return static_cast<bool>(scene);
    }
    return false;
  }
};

using AssetPtr = std::shared_ptr<const Asset>;
using PreloadedResources = std::map<std::string, AssetPtr>;
