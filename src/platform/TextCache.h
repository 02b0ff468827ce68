#pragma once
// Rendered lines of text, kept as textures so that a label drawn every frame is rasterised once. Keyed by the
// font, the whole pixel size and the text; the least recently used lines go when the cache is full. Owned by the
// SDL canvas; main thread only.

#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/Texture.h"

class Font;
struct SDL_Renderer;

struct RenderedText {
  TexturePtr texture;  // white glyphs on transparent, tinted when drawn
  double ascent = 0.0;  // pixels above the baseline
};

class TextCache {
 public:
  explicit TextCache(SDL_Renderer* renderer, size_t capacity = 1024);

  // The line rendered at a pixel size; null for empty text or when the font cannot render it.
  const RenderedText* get(const Font& font, int pixel_size, std::string_view text);
  // Drops every line (the renderer lost its textures, or fonts went away).
  void clear();
  size_t size() const { return entries_.size(); }
  // Lines rasterised since the cache was made (misses).
  uint64_t rendered() const { return rendered_; }

 private:
  struct Entry {
    std::string key;
    RenderedText text;
  };
  SDL_Renderer* renderer_;
  size_t capacity_;
  std::list<Entry> entries_;  // most recently used first
  std::unordered_map<std::string, std::list<Entry>::iterator> index_;
  uint64_t rendered_ = 0;
};
