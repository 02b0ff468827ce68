#pragma once
// The art catalogue over the build's generated pictures, for screenshot tests on the software renderer: the
// sheets a test names are loaded for real (and kept as surfaces, so the test can read what the picture holds),
// every other sheet and interface picture is a sizeless stand-in of its reference size (it draws nothing).
// Also `PictureMatch`, which checks a rendered rectangle against the picture that should fill it.

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/Picture.h"
#include "support/SoftwareTarget.h"
#include "world/Art.h"
#include "world/logic/IconTables.h"
#include "world/logic/SheetCatalog.h"

// A decoded picture of the build, RGBA.
class Surface {
 public:
  explicit Surface(const std::string& file) {
    if (SDL_Surface* loaded = IMG_Load(file.c_str())) {
      s_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(loaded);
    }
  }
  ~Surface() { SDL_FreeSurface(s_); }
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  SDL_Surface* sdl() const { return s_; }
  int width() const { return s_ != nullptr ? s_->w : 0; }
  int height() const { return s_ != nullptr ? s_->h : 0; }
  // The pixel at (x, y), components 0..1 (transparent outside).
  Color at(int x, int y) const {
    if (s_ == nullptr || x < 0 || y < 0 || x >= s_->w || y >= s_->h) return {0, 0, 0, 0};
    const auto* row = static_cast<const uint8_t*>(s_->pixels) + y * s_->pitch;
    uint32_t p = 0;
    std::memcpy(&p, row + x * 4, 4);
    return {((p >> 16) & 0xff) / 255.0, ((p >> 8) & 0xff) / 255.0, (p & 0xff) / 255.0, ((p >> 24) & 0xff) / 255.0};
  }

 private:
  SDL_Surface* s_ = nullptr;
};

class GeneratedArt {
 public:
  // Loads the named sheets of the build's assets onto a renderer.
  GeneratedArt(SDL_Renderer* renderer, const std::set<std::string>& sheets) {
    for (const auto& s : SheetCatalog::merged().sheets()) {
      const std::string key(s.key);
      const std::string path = "assets/art/" + key + ".png";
      if (sheets.count(key) != 0) {
        auto surface = std::make_unique<Surface>(std::string(YD_ASSET_DIR) + "/art/" + key + ".png");
        resources.textures[path] = Texture::from_surface(renderer, surface->sdl());
        surfaces[key] = std::move(surface);
      } else {
        resources.textures[path] = Texture::stand_in(s.source_size.w, s.source_size.h);
      }
    }
    resources.textures[std::string(IconTables::CORE)] = Texture::stand_in(100, 200);
    resources.textures[std::string(IconTables::ACTION_SYMBOLS)] = Texture::stand_in(512, 256);
    resources.textures[std::string(IconTables::GROWTH_ICONS)] = Texture::stand_in(300, 200);
    resources.textures[std::string(IconTables::TRAVELER)] = Texture::stand_in(1774, 887);
    resources.textures[std::string(IconTables::UI_BACKGROUND)] = Texture::stand_in(960, 540);
  }
  // The catalogue over them (the resources stay usable for more).
  std::unique_ptr<Art> make() const { return std::make_unique<Art>(resources); }
  const Surface& surface(const std::string& key) const { return *surfaces.at(key); }

  ArtResources resources;
  std::map<std::string, std::unique_ptr<Surface>> surfaces;
};

// How well a rendered rectangle shows a picture: at a grid of target pixels inside `dest` (target pixels) where
// the picture is opaque and locally flat (so the renderer's sampling cannot matter), the share whose colour is
// the picture's times the tint. Points inside any of `hidden` (target pixels) are skipped.
struct PictureMatch {
  int tested = 0;
  int matched = 0;
  double share() const { return tested > 0 ? static_cast<double>(matched) / tested : 0.0; }
};

inline PictureMatch match_picture(const SoftwareTarget& target, const Surface& source, const Rect& region,
                                  const Rect& dest, bool flip = false, Color tint = {},
                                  const std::vector<Rect>& hidden = {}, double tolerance = 0.06) {
  PictureMatch m;
  const double step = std::max(1.0, std::min(dest.w, dest.h) / 14.0);
  // How many source pixels one target pixel spans, plus a margin: the neighbourhood that must be flat.
  const int reach = static_cast<int>(std::ceil(std::max(region.w / dest.w, region.h / dest.h))) + 1;
  for (double y = std::ceil(dest.y) + 0.5; y < dest.y + dest.h; y += step) {
    for (double x = std::ceil(dest.x) + 0.5; x < dest.x + dest.w; x += step) {
      const int px = static_cast<int>(x), py = static_cast<int>(y);
      if (px < 0 || py < 0 || px >= target.width() || py >= target.height()) continue;
      bool skip = false;
      for (const Rect& h : hidden) skip = skip || h.contains({x, y});
      if (skip) continue;
      double u = (x - dest.x) / dest.w;
      if (flip) u = 1.0 - u;
      const int sx = static_cast<int>(region.x + u * region.w);
      const int sy = static_cast<int>(region.y + (y - dest.y) / dest.h * region.h);
      const Color c = source.at(sx, sy);
      if (c.a < 0.99) continue;
      bool flat = true;
      for (int dy = -reach; dy <= reach && flat; ++dy) {
        for (int dx = -reach; dx <= reach && flat; ++dx) {
          const Color n = source.at(sx + dx, sy + dy);
          flat =
              n.a >= 0.99 && std::fabs(n.r - c.r) < 0.03 && std::fabs(n.g - c.g) < 0.03 && std::fabs(n.b - c.b) < 0.03;
        }
      }
      if (!flat) continue;
      const Color want{std::min(1.0, c.r * tint.r), std::min(1.0, c.g * tint.g), std::min(1.0, c.b * tint.b), 1.0};
      ++m.tested;
      if (target.near(px, py, want, tolerance)) ++m.matched;
    }
  }
  return m;
}
