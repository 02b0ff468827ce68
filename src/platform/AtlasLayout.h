#pragma once
// Where pictures go when they are packed into a few large pages: pure arithmetic, no pixels. Pictures are laid on
// shelves (rows as tall as their tallest picture), tallest first, each on the first shelf with room, a new shelf
// below when none has any, a new page when the page is full. Every picture keeps a transparent border around it,
// so filtering at its edge never samples a neighbour. A page is as wide as it must be and as tall as its shelves.

#include <span>
#include <vector>

struct AtlasSlot {
  int page = -1;  // -1: larger than a page, left out
  int x = 0;      // the picture's top-left corner on its page, inside its border
  int y = 0;
};

struct AtlasPage {
  int width = 0;
  int height = 0;
};

struct AtlasPlan {
  std::vector<AtlasSlot> slots;  // one per picture, in the order given
  std::vector<AtlasPage> pages;
};

class AtlasLayout {
 public:
  struct Size {
    int w = 0;
    int h = 0;
  };
  // Packs pictures of the given sizes into pages of at most `side` x `side`, with `border` pixels kept clear
  // around each. A picture with no area is left out.
  static AtlasPlan pack(std::span<const Size> sizes, int side, int border);
};
