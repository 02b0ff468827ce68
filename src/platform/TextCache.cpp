/*
 * Renders lines of text to textures and keeps the recently used ones. A list holds the entries,
 * newest use first, and an index maps each key to its place there, so both must change together.
 */
#include "platform/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/Font.h"

TextCache::TextCache(SDL_Renderer* renderer, size_t capacity)
    : renderer_(renderer), capacity_(capacity < 1 ? 1 : capacity) {}

const RenderedText* TextCache::get(const Font& font, int pixel_size, std::string_view text) {
  if (text.empty()) return nullptr;
  std::string key = std::to_string(font.id()) + ':' + std::to_string(pixel_size) + ':';
  key.append(text);
  const auto found = index_.find(key);
  if (found != index_.end()) {
    // Splicing moves the entry to the front without invalidating the iterator held in the index.
    entries_.splice(entries_.begin(), entries_, found->second);
    return &found->second->text;
  }
  TTF_Font* face = font.face(pixel_size);
  if (face == nullptr) return nullptr;
  const std::string line(text);
  SDL_Surface* surface = TTF_RenderUTF8_Blended(face, line.c_str(), SDL_Color{255, 255, 255, 255});
  if (surface == nullptr) return nullptr;
  RenderedText rendered{Texture::from_surface(renderer_, surface), static_cast<double>(TTF_FontAscent(face))};
  SDL_FreeSurface(surface);
  if (rendered.texture == nullptr) return nullptr;
  ++rendered_;
  // Evicts the least recently used line, which ends the life of any pointer returned for it.
  // Failed renders return earlier, so they push nothing out.
  if (entries_.size() >= capacity_) {
    index_.erase(entries_.back().key);
    entries_.pop_back();
  }
  entries_.push_front({key, std::move(rendered)});
  index_.emplace(std::move(key), entries_.begin());
  return &entries_.front().text;
}

void TextCache::clear() {
  index_.clear();
  entries_.clear();
}
