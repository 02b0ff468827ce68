#pragma once
// Reading the generated assets back in the generator's tests: the build's assets folder, pictures decoded to
// RGBA, Ogg Vorbis files decoded to float samples, and the picture of a look's frame cut out by the tables.

#include <SDL.h>
#include <SDL_image.h>
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "world/logic/SheetCatalog.h"

namespace generated {

inline const std::string ROOT = YD_ASSET_DIR;  // the build's assets/ folder

// Asset paths of the game ("assets/art/hero.png") to files of the build.
inline std::string file_of(const std::string& asset_path) {
  return ROOT + "/" + asset_path.substr(std::string("assets/").size());
}

inline std::string read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline bool exists(const std::string& path) {
  return std::ifstream(path).good();
}

// A picture decoded to 8-bit RGBA, row by row.
struct Surface {
  SDL_Surface* s = nullptr;
  explicit Surface(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded) {
      s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(loaded);
    }
  }
  ~Surface() { SDL_FreeSurface(s); }
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;
  int w() const { return s->w; }
  int h() const { return s->h; }
  const uint8_t* pixel(int x, int y) const { return static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4; }
  uint8_t alpha(int x, int y) const { return pixel(x, y)[3]; }
};

// The sheet picture of a key, from the build's art folder.
inline std::string sheet_path(std::string_view key) {
  return ROOT + "/art/" + std::string(key) + ".png";
}

// The whole pixels a crop rectangle covers: [x0, x1) x [y0, y1).
struct PixelRect {
  int x0, y0, x1, y1;
};
inline PixelRect pixels_of(const Rect& c) {
  return {static_cast<int>(std::ceil(c.x)), static_cast<int>(std::ceil(c.y)), static_cast<int>(std::floor(c.end().x)),
          static_cast<int>(std::floor(c.end().y))};
}

// CIE L* (0 black .. 100 white) of an sRGB pixel.
inline double lightness(const uint8_t* p) {
  const auto lin = [](uint8_t v) {
    const double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  const double y = 0.2126 * lin(p[0]) + 0.7152 * lin(p[1]) + 0.0722 * lin(p[2]);
  return y > 0.008856 ? 116.0 * std::cbrt(y) - 16.0 : 903.3 * y;
}

struct Decoded {
  bool ok = false;
  int channels = 0;
  long rate = 0;
  std::vector<float> left;   // first channel
  std::vector<float> right;  // second channel (empty for mono)
};

inline Decoded decode(const std::string& path) {
  Decoded d;
  OggVorbis_File vf;
  if (ov_fopen(path.c_str(), &vf) != 0) return d;
  const vorbis_info* vi = ov_info(&vf, -1);
  d.channels = vi->channels;
  d.rate = vi->rate;
  for (;;) {
    float** pcm = nullptr;
    int section = 0;
    const long n = ov_read_float(&vf, &pcm, 4096, &section);
    if (n < 0) {
      ov_clear(&vf);
      return d;
    }
    if (n == 0) break;
    d.left.insert(d.left.end(), pcm[0], pcm[0] + n);
    if (d.channels > 1) d.right.insert(d.right.end(), pcm[1], pcm[1] + n);
  }
  ov_clear(&vf);
  d.ok = !d.left.empty();
  return d;
}

}  // namespace generated
