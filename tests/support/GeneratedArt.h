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
  // Every sheet key of the tables.
  static std::set<std::string> every_sheet() {
    std::set<std::string> keys;
    for (const auto& s : SheetCatalog::merged().sheets()) keys.insert(std::string(s.key));
    return keys;
  }

  // The catalogue over them (the resources stay usable for more).
  std::unique_ptr<Art> make() const { return std::make_unique<Art>(resources); }
  const Surface& surface(const std::string& key) const { return *surfaces.at(key); }
  // The decoded picture behind a loaded texture, or none.
  const Surface* surface_of(const TexturePtr& texture) const {
    for (const auto& [key, surface] : surfaces) {
      if (resources.textures.at("assets/art/" + key + ".png") == texture) return surface.get();
    }
    return nullptr;
  }

  ArtResources resources;
  std::map<std::string, std::unique_ptr<Surface>> surfaces;
};

// A picture as it should show on the target: the decoded source, its region, the target rectangle it fills (in
// target pixels), mirrored or not, and the tint it is drawn with.
struct Placed {
  const Surface* source = nullptr;
  Rect region;
  Rect dest;
  bool flip = false;
  Color tint;
  int margin = -1;  // the opaque margin `solid` asks for; below 0: `reach`

  // The source pixel under a target point, or none outside the rectangle.
  bool source_at(Vec2 p, int& sx, int& sy) const {
    if (source == nullptr || !dest.contains(p)) return false;
    double u = (p.x - dest.x) / dest.w;
    if (flip) u = 1.0 - u;
    sx = static_cast<int>(region.x + u * region.w);
    sy = static_cast<int>(region.y + (p.y - dest.y) / dest.h * region.h);
    return true;
  }
  // How many source pixels one target pixel spans, and one more: the renderer may sample a texel over.
  int reach() const { return static_cast<int>(std::ceil(std::max(region.w / dest.w, region.h / dest.h))) + 1; }
  // Whether the target pixel shows the source pixel (or one within the span of a target pixel of it, as the
  // renderer samples the nearest texel) times the tint.
  bool shows(const SoftwareTarget& target, int px, int py, int sx, int sy, double tolerance) const {
    const int r = reach();
    for (int dy = -r; dy <= r; ++dy) {
      for (int dx = -r; dx <= r; ++dx) {
        const Color c = source->at(sx + dx, sy + dy);
        const Color want{std::min(1.0, c.r * tint.r), std::min(1.0, c.g * tint.g), std::min(1.0, c.b * tint.b), 1.0};
        if (c.a >= 0.99 && target.near(px, py, want, tolerance)) return true;
      }
    }
    return false;
  }
  // Whether every colour this picture may show at a source pixel is far from every colour the other may show at
  // its own (a transparent pixel of the other counts as far: the other would show what lies behind).
  bool apart(int sx, int sy, const Placed& other, int ox, int oy, double distance) const {
    const int r = reach(), q = other.reach();
    for (int dy = -r; dy <= r; ++dy) {
      for (int dx = -r; dx <= r; ++dx) {
        const Color a = source->at(sx + dx, sy + dy);
        for (int ey = -q; ey <= q; ++ey) {
          for (int ex = -q; ex <= q; ++ex) {
            const Color b = other.source->at(ox + ex, oy + ey);
            if (b.a >= 0.99 && std::fabs(a.r - b.r) <= distance && std::fabs(a.g - b.g) <= distance &&
                std::fabs(a.b - b.b) <= distance) {
              return false;
            }
          }
        }
      }
    }
    return true;
  }
  // Opaque all around a source pixel, off the soft edges where what lies behind blends in.
  bool solid(int sx, int sy) const {
    const int r = margin >= 0 ? margin : reach();
    for (int dy = -r; dy <= r; ++dy) {
      for (int dx = -r; dx <= r; ++dx) {
        if (source->at(sx + dx, sy + dy).a < 0.99) return false;
      }
    }
    return true;
  }
};

// How well the target shows a picture: at a grid of target pixels where it is solid, the share that show it.
// With a rival picture, only the points where the two differ are tested, and `rival` counts those that show the
// rival instead: so a walk frame is told from the next, a figure from its mirror image. Points inside any of
// `hidden`, and points where a picture of `covers` (figures drawn over this one) has paint, are skipped.
struct PictureMatch {
  int tested = 0;
  int matched = 0;
  int rival = 0;
  double share() const { return tested > 0 ? static_cast<double>(matched) / tested : 0.0; }
  double rival_share() const { return tested > 0 ? static_cast<double>(rival) / tested : 0.0; }
};

inline PictureMatch match_picture(const SoftwareTarget& target, const Placed& want, const Placed* rival = nullptr,
                                  const std::vector<Rect>& hidden = {}, const std::vector<Placed>& covers = {},
                                  double tolerance = 0.05) {
  PictureMatch m;
  const Rect& dest = want.dest;
  // Every pixel against a rival (the telling points are few), else a grid.
  const double step = rival != nullptr ? 1.0 : std::max(1.0, std::min(dest.w, dest.h) / 24.0);
  for (double y = std::ceil(dest.y) + 0.5; y < dest.y + dest.h; y += step) {
    for (double x = std::ceil(dest.x) + 0.5; x < dest.x + dest.w; x += step) {
      const int px = static_cast<int>(x), py = static_cast<int>(y);
      if (px < 0 || py < 0 || px >= target.width() || py >= target.height()) continue;
      if (std::any_of(hidden.begin(), hidden.end(), [&](const Rect& h) { return h.contains({x, y}); })) continue;
      // Points where another figure drawn over this one has paint are not this one's to show.
      const bool covered = std::any_of(covers.begin(), covers.end(), [&](const Placed& c) {
        int cx = 0, cy = 0;
        return c.source_at({x, y}, cx, cy) && c.source->at(cx, cy).a > 0.01;
      });
      if (covered) continue;
      int sx = 0, sy = 0;
      if (!want.source_at({x, y}, sx, sy) || !want.solid(sx, sy)) continue;
      int rx = 0, ry = 0;
      const bool rival_here = rival != nullptr && rival->source_at({x, y}, rx, ry);
      // Only where no colour the rival could show there comes near a colour this picture could show.
      if (rival_here && !want.apart(sx, sy, *rival, rx, ry, 2.0 * tolerance)) continue;
      ++m.tested;
      if (want.shows(target, px, py, sx, sy, tolerance)) ++m.matched;
      if (rival_here && rival->shows(target, px, py, rx, ry, tolerance)) ++m.rival;
    }
  }
  return m;
}
