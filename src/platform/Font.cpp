/*
 * Opens font faces from bytes in memory through SDL_ttf and measures lines of text with them.
 * `open` settles which face of a collection to use, and the object keeps the bytes and that index.
 * `face` then opens the face at each pixel size on first use and caches it in `faces_`. The
 * measuring methods all go through it at a whole pixel size and scale the result back to the size
 * asked for.
 */
#include "platform/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::atomic<uint64_t> next_font_id{1};

// Opens face `index` of the bytes at a pixel size; the reading stream is freed with the face, the bytes are not.
TTF_Font* open_face(const std::string& bytes, int index, int pixels) {
  // The stream reads the bytes in place, so they must outlive the face. The cast to int relies on
  // the size check in `open`.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (rw == nullptr) return nullptr;
  // The 1 hands the stream over to SDL_ttf, which closes it even when opening fails, so nothing is
  // left to free here.
  return TTF_OpenFontIndexRW(rw, 1, pixels, index);
}

// Where the systems we run on keep a face with Simplified Chinese glyphs, the most common first. A face without
// them would draw boxes, so only such faces are listed.
constexpr const char* kSystemFaces[] = {
#if defined(__ANDROID__)
    "/system/fonts/NotoSansCJK-Regular.ttc",
    "/system/fonts/NotoSansSC-Regular.otf",
    "/system/fonts/DroidSansFallback.ttf",
#elif defined(__APPLE__)
    "/System/Library/Fonts/PingFang.ttc",
    "/System/Library/Fonts/STHeiti Light.ttc",
    "/System/Library/Fonts/Hiragino Sans GB.ttc",
#elif defined(_WIN32)
    "C:/Windows/Fonts/msyh.ttc",
    "C:/Windows/Fonts/simhei.ttf",
    "C:/Windows/Fonts/simsun.ttc",
#else
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/noto-cjk/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/google-noto-cjk/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/opentype/noto/NotoSerifCJK-Regular.ttc",
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
    "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
#endif
};

bool ends_with(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

}  // namespace

Font::Font(std::shared_ptr<const std::string> bytes, int index, std::string family)
    : bytes_(std::move(bytes)), index_(index), family_(std::move(family)), id_(next_font_id++) {}

// The faces are closed in the body, before the members go, because they still read from `bytes_`.
Font::~Font() {
  for (auto& [size, face] : faces_) TTF_CloseFont(face);
}

std::shared_ptr<Font> Font::open(std::shared_ptr<const std::string> bytes, std::string_view family_suffix) {
  if (bytes == nullptr || bytes->empty() || bytes->size() > static_cast<size_t>(INT32_MAX)) return nullptr;
  if (TTF_WasInit() == 0 && TTF_Init() != 0) return nullptr;
  // The 16 pixels matter little here: this face is opened only to count the faces and read the
  // family name, then closed.
  TTF_Font* first = open_face(*bytes, 0, 16);
  if (first == nullptr) return nullptr;
  const long faces = std::max(1L, TTF_FontFaces(first));
  int chosen = 0;
  const char* first_family = TTF_FontFaceFamilyName(first);
  // The name belongs to the face, so it is copied before the face is closed.
  std::string family = first_family != nullptr ? first_family : "";
  TTF_CloseFont(first);
  // When no face matches the suffix, `chosen` stays 0 and the first face is used with its own
  // family name, so a miss is not an error.
  if (!family_suffix.empty() && !ends_with(family, family_suffix)) {
    // A collection lists its faces in a fixed order; the wanted one is found by its name, never by position.
    for (int i = 1; i < faces; ++i) {
      TTF_Font* face = open_face(*bytes, i, 16);
      if (face == nullptr) continue;
      const char* name = TTF_FontFaceFamilyName(face);
      const std::string face_family = name != nullptr ? name : "";
      TTF_CloseFont(face);
      if (ends_with(face_family, family_suffix)) {
        chosen = i;
        family = face_family;
        break;
      }
    }
  }
  return std::shared_ptr<Font>(new Font(std::move(bytes), chosen, std::move(family)));
}

std::shared_ptr<Font> Font::open_file(const std::string& file, std::string_view family_suffix) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return nullptr;
  auto bytes =
      std::make_shared<const std::string>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) return nullptr;
  return open(std::move(bytes), family_suffix);
}

std::shared_ptr<Font> Font::system_fallback() {
  for (const char* file : kSystemFaces) {
    if (std::shared_ptr<Font> font = open_file(file)) return font;
  }
  return nullptr;
}

// A size of 0.4 rounds to 0 and is raised to 1, and 900 is held to 512. The methods below divide
// by the result, so it must never be 0.
int Font::pixels_for(double size) {
  if (!std::isfinite(size)) return 1;
  return static_cast<int>(std::clamp(std::lround(size), 1L, 512L));
}

TTF_Font* Font::face(int pixel_size) const {
  pixel_size = std::clamp(pixel_size, 1, 512);
  const auto it = faces_.find(pixel_size);
  if (it != faces_.end()) return it->second;
  TTF_Font* face = open_face(*bytes_, index_, pixel_size);
  // A failed open is not cached, so the next call for that size tries again.
  if (face != nullptr) faces_.emplace(pixel_size, face);
  return face;
}

double Font::measure(std::string_view text, double size) const {
  if (text.empty()) return 0.0;
  const int pixels = pixels_for(size);
  TTF_Font* f = face(pixels);
  if (f == nullptr) return 0.0;
  // SDL_ttf wants a terminated string, which a view does not promise; a zero byte inside the text
  // would end the measuring there.
  const std::string line(text);
  int w = 0;
  int h = 0;
  if (TTF_SizeUTF8(f, line.c_str(), &w, &h) != 0) return 0.0;
  // A size of 20.4 is measured at 20 pixels, so a width of 100 becomes 100 * 20.4 / 20 = 102.
  return w * (size / pixels);
}

double Font::ascent(double size) const {
  const int pixels = pixels_for(size);
  TTF_Font* f = face(pixels);
  // Without a face the size itself stands in, so layout still gets a plausible height, while
  // `measure` gives 0.
  return f == nullptr ? size : TTF_FontAscent(f) * (size / pixels);
}

double Font::line_height(double size) const {
  const int pixels = pixels_for(size);
  TTF_Font* f = face(pixels);
  return f == nullptr ? size : TTF_FontLineSkip(f) * (size / pixels);
}
