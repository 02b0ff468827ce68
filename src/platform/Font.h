#pragma once
// A font face held in memory (the loader reads the file; the font keeps the bytes for as long as it lives), opened
// through SDL2_ttf once per pixel size on first use. Measures single lines at any size; the canvas rasterises text
// through the text cache. Main thread only (FreeType faces are not shared across threads).

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

typedef struct _TTF_Font TTF_Font;

class Font {
 public:
  // Opens a font file's bytes. In a collection, the first face whose family name ends in `family_suffix` is taken
  // (the Simplified Chinese face " SC" of a CJK collection), else the first face. Null when nothing opens.
  static std::shared_ptr<Font> open(std::shared_ptr<const std::string> bytes, std::string_view family_suffix = " SC");
  // Opens a font file outside the asset folder; null when it cannot be read or opened.
  static std::shared_ptr<Font> open_file(const std::string& file, std::string_view family_suffix = " SC");
  // A Chinese face that the system itself ships, for when the game's own fonts cannot be read (the first of the
  // usual places that opens); null when the system has none.
  static std::shared_ptr<Font> system_fallback();
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // The face at a whole pixel size (clamped to 1..512), opened on first use; null if SDL2_ttf fails.
  TTF_Font* face(int pixel_size) const;
  // Width of one line of UTF-8 text at a size in units (one unit per pixel at size = pixels).
  double measure(std::string_view text, double size) const;
  // Height above the baseline, and the distance between baselines, at a size.
  double ascent(double size) const;
  double line_height(double size) const;

  const std::string& family() const { return family_; }
  int face_index() const { return index_; }
  // Unique for the life of the program: a key for caches (an address may be reused).
  uint64_t id() const { return id_; }

 private:
  Font(std::shared_ptr<const std::string> bytes, int index, std::string family);
  // The pixel size a fractional size is measured at.
  static int pixels_for(double size);

  std::shared_ptr<const std::string> bytes_;
  int index_;
  std::string family_;
  uint64_t id_;
  mutable std::map<int, TTF_Font*> faces_;
};

using FontPtr = std::shared_ptr<Font>;
