/*
 * Screens asset paths, joins them to a root and sorts them by extension. Joining checks nothing
 * and adds no separator, so a path has to pass the validity test first and a non-empty root has to
 * end in '/'.
 */
#include "platform/AssetPath.h"

namespace {

bool ends_with(std::string_view text, std::string_view suffix) {
  // The size test comes first because the unsigned subtraction would wrap for a text shorter than
  // the suffix.
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

bool plain(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
         c == '.';
}

}  // namespace

bool AssetPath::valid(std::string_view path) {
  if (path.empty() || path.size() > 400) return false;
  size_t start = 0;
  // The bound is inclusive so that a trailing slash still yields a last, empty segment: for "a/"
  // start becomes 2, the size, and the path is refused.
  while (start <= path.size()) {
    const size_t slash = path.find('/', start);
    const std::string_view segment = path.substr(start, slash == std::string_view::npos ? slash : slash - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    for (char c : segment) {
      if (!plain(c)) return false;
    }
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return true;
}

std::string AssetPath::file(std::string_view root, std::string_view path) {
  std::string out(root);
  out.append(path);
  return out;
}

// Case matters here: "x.PNG" counts as data.
AssetKind AssetPath::kind_of(std::string_view path) {
  if (ends_with(path, ".png")) return AssetKind::picture;
  if (ends_with(path, ".ogg")) return AssetKind::sound;
  if (ends_with(path, ".ttf") || ends_with(path, ".otf") || ends_with(path, ".ttc")) return AssetKind::font;
  return AssetKind::data;
}
