#pragma once
// The art catalogue over the build's generated pictures, for screenshot tests on the software renderer: the
// sheets a test names are loaded for real (and kept as surfaces, so the test can read what the picture holds),
// every other sheet and interface picture is a sizeless stand-in of its reference size (it draws nothing).
// Also `PictureMatch`, which checks a rendered rectangle against the picture that should fill it, and `Shot`, a frame
// kept to compare a scene with what one picture drawn alone by the same renderer looks like.

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/Font.h"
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
  // The pixels of a drawing target (a packed page) as the renderer holds them.
  Surface(SDL_Renderer* renderer, const Texture& target) {
    s_ = SDL_CreateRGBSurfaceWithFormat(0, target.width(), target.height(), 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    if (s_ == nullptr || SDL_SetRenderTarget(renderer, target.sdl()) != 0) return;
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, s_->pixels, s_->pitch);
    SDL_SetRenderTarget(renderer, previous);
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
  GeneratedArt(SDL_Renderer* renderer, const std::set<std::string>& sheets) : renderer_(renderer) {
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

  // The interface font as the game ships it among the build's assets (where the game finds it beside its
  // executable), or none when the build has not made it: a test of drawn text skips then.
  static FontPtr shipped_ui_font() {
    const std::string_view path = IconTables::UI_FONT;  // "assets/..." under the build tree
    const std::string file = std::string(YD_ASSET_DIR) + std::string(path.substr(path.find('/')));
    if (!std::filesystem::is_regular_file(file)) return nullptr;
    return Font::open_file(file);
  }

  // The catalogue over them (the resources stay usable for more).
  std::unique_ptr<Art> make() const { return std::make_unique<Art>(resources); }
  const Surface& surface(const std::string& key) const { return *surfaces.at(key); }
  // The decoded picture behind a loaded texture, or none; for a page the sheets were packed into (the game's own
  // catalogue packs them), the page's pixels read back once.
  const Surface* surface_of(const TexturePtr& texture) const {
    for (const auto& [key, surface] : surfaces) {
      if (resources.textures.at("assets/art/" + key + ".png") == texture) return surface.get();
    }
    if (texture == nullptr || texture->sdl() == nullptr || renderer_ == nullptr) return nullptr;
    std::unique_ptr<Surface>& page = pages_[texture.get()];
    if (page == nullptr) page = std::make_unique<Surface>(renderer_, *texture);
    return page.get();
  }

  ArtResources resources;
  std::map<std::string, std::unique_ptr<Surface>> surfaces;

 private:
  SDL_Renderer* renderer_ = nullptr;
  mutable std::map<const Texture*, std::unique_ptr<Surface>> pages_;
};

// A picture as it should show on the target: the decoded source, its region, the target rectangle it fills (in
// target pixels), mirrored or not, and the tint it is drawn with.
//
// Drawn straight onto the target (`exact`), the software renderer's own rule says which texel each pixel shows:
// the rectangle's corners are cut down to whole pixels, and pixel x of [x0, x1) shows texel
// floor(left + (x + 0.5 - x0) x width / (x1 - x0) - 0.5) of the region (from the right edge when mirrored), and
// likewise down, give or take a texel. A picture that went through a second, stretched picture (the offscreen view
// shown over a larger window) is matched loosely instead: any texel within the span of a target pixel of the mapped
// point will do.
struct Placed {
  const Surface* source = nullptr;
  Rect region;
  Rect dest;
  bool flip = false;
  Color tint;
  bool exact = true;
  int margin = -1;  // the opaque margin `solid` asks for; below 0: `reach`

  // The source pixel a target pixel shows, or none outside the rectangle.
  bool source_at(Vec2 p, int& sx, int& sy) const {
    if (source == nullptr) return false;
    if (!exact) {
      if (!dest.contains(p)) return false;
      double u = (p.x - dest.x) / dest.w;
      if (flip) u = 1.0 - u;
      sx = static_cast<int>(region.x + u * region.w);
      sy = static_cast<int>(region.y + (p.y - dest.y) / dest.h * region.h);
      return true;
    }
    const double x0 = std::floor(dest.x), x1 = std::floor(dest.x + dest.w);
    const double y0 = std::floor(dest.y), y1 = std::floor(dest.y + dest.h);
    const double px = std::floor(p.x), py = std::floor(p.y);
    if (px < x0 || px >= x1 || py < y0 || py >= y1) return false;
    const double across = (px + 0.5 - x0) * region.w / (x1 - x0);
    const double down = (py + 0.5 - y0) * region.h / (y1 - y0);
    sx = static_cast<int>(std::floor((flip ? region.x + region.w - across : region.x + across) - 0.5));
    sy = static_cast<int>(std::floor(region.y + down - 0.5));
    return true;
  }
  // How many texels about the mapped one may be the one shown: one when exact (the renderer's steps across a large
  // sheet drift by a texel), else the span of one target pixel and one more.
  int reach() const {
    if (exact) return 1;
    return static_cast<int>(std::ceil(std::max(region.w / dest.w, region.h / dest.h))) + 1;
  }
  // Whether the target pixel shows the source pixel (or one within `reach` of it) times the tint.
  bool shows(const SoftwareTarget& target, int px, int py, int sx, int sy, double tolerance) const {
    return error(target, px, py, sx, sy) <= tolerance;
  }
  // How far the target pixel is from the nearest colour this picture may show there (the largest difference of
  // a channel; 1 when it has no opaque pixel there).
  double error(const SoftwareTarget& target, int px, int py, int sx, int sy) const {
    const Color got = target.pixel(px, py);
    const int r = reach();
    double best = 1.0;
    for (int dy = -r; dy <= r; ++dy) {
      for (int dx = -r; dx <= r; ++dx) {
        const Color c = source->at(sx + dx, sy + dy);
        if (c.a < 0.99) continue;
        const double e =
            std::max({std::fabs(got.r - std::min(1.0, c.r * tint.r)), std::fabs(got.g - std::min(1.0, c.g * tint.g)),
                      std::fabs(got.b - std::min(1.0, c.b * tint.b))});
        best = std::min(best, e);
      }
    }
    return best;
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
// With a rival picture, only the pixels that one of the two shows and the other clearly cannot count: `matched`
// those the picture shows, `rival` those the rival shows. So a walk frame is told from the next, a figure from its
// mirror image, even where they differ only in a limb. Points inside any of `hidden`, and points where a picture of
// `covers` (figures drawn over this one) has paint, are skipped.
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
      if (rival == nullptr) {
        ++m.tested;
        if (want.shows(target, px, py, sx, sy, tolerance)) ++m.matched;
        continue;
      }
      int rx = 0, ry = 0;
      const double own = want.error(target, px, py, sx, sy);
      const double other = rival->source_at({x, y}, rx, ry) ? rival->error(target, px, py, rx, ry) : 1.0;
      // Only pixels one of the two shows and the other clearly cannot.
      if (std::min(own, other) > tolerance || std::max(own, other) < 0.15) continue;
      ++m.tested;
      if (own < other) {
        ++m.matched;
      } else {
        ++m.rival;
      }
    }
  }
  return m;
}

// A frame read back from the target, kept: a whole scene, or one picture drawn alone on a transparent target by
// the same renderer with the same transform, so that its every pixel is exactly what that picture puts there.
class Shot {
 public:
  Shot() = default;
  explicit Shot(const SoftwareTarget& target)
      : width_(target.width()), height_(target.height()), pixels_(target.pixels()) {}

  Color at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const uint32_t p = pixels_[static_cast<size_t>(y) * width_ + x];
    return {((p >> 16) & 0xff) / 255.0, ((p >> 8) & 0xff) / 255.0, (p & 0xff) / 255.0, ((p >> 24) & 0xff) / 255.0};
  }
  // Whether a picture drawn alone fully covers the pixel.
  bool covers(int x, int y) const { return at(x, y).a >= 0.999; }
  // Whether it put any paint there.
  bool paints(int x, int y) const { return at(x, y).a > 0.0; }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint32_t> pixels_;
};

inline bool same_colour(Color a, Color b, double tolerance) {
  return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance && std::fabs(a.b - b.b) <= tolerance;
}

// How a scene shows a picture, against the picture drawn alone (`own`) within a rectangle of target pixels: at
// every pixel the picture fully covers and none of `over` (other pictures, drawn alone) paints, the share the
// scene shows exactly. With `rival` (another picture drawn alone in its place), only the pixels where the two
// differ count, and `rival` counts those the scene shows the rival's colour at.
inline PictureMatch compare_shots(const Shot& scene, const Shot& own, const Shot* rival, const Rect& area,
                                  const std::vector<const Shot*>& over = {}, double tolerance = 0.02) {
  PictureMatch m;
  const int x0 = std::max(0, static_cast<int>(std::floor(area.x)));
  const int y0 = std::max(0, static_cast<int>(std::floor(area.y)));
  const int x1 = static_cast<int>(std::ceil(area.x + area.w));
  const int y1 = static_cast<int>(std::ceil(area.y + area.h));
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      if (!own.covers(x, y)) continue;
      if (std::any_of(over.begin(), over.end(), [&](const Shot* o) { return o->paints(x, y); })) continue;
      const Color mine = own.at(x, y);
      const Color shown = scene.at(x, y);
      if (rival != nullptr) {
        const Color theirs = rival->at(x, y);
        if (rival->covers(x, y) && same_colour(mine, theirs, 0.1)) continue;
        if (rival->covers(x, y) && same_colour(shown, theirs, tolerance)) ++m.rival;
      }
      ++m.tested;
      if (same_colour(shown, mine, tolerance)) ++m.matched;
    }
  }
  return m;
}
