#include "platform/AtlasLayout.h"

#include <algorithm>
#include <numeric>

AtlasPlan AtlasLayout::pack(std::span<const Size> sizes, int side, int border) {
  struct Shelf {
    int page;
    int y;       // top of the shelf, border included
    int height;  // tallest picture on it, borders included
    int used;    // width taken, borders included
  };
  AtlasPlan plan;
  plan.slots.resize(sizes.size());
  std::vector<size_t> order(sizes.size());
  std::iota(order.begin(), order.end(), size_t{0});
  // Tallest first keeps the shelves full; ties keep the order given.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return sizes[a].h > sizes[b].h; });
  std::vector<Shelf> shelves;
  std::vector<int> bottoms;  // per page: the bottom of its lowest shelf
  for (const size_t i : order) {
    const int w = sizes[i].w + 2 * border;
    const int h = sizes[i].h + 2 * border;
    if (sizes[i].w <= 0 || sizes[i].h <= 0 || w > side || h > side) continue;
    Shelf* chosen = nullptr;
    for (Shelf& s : shelves) {
      if (s.height >= h && s.used + w <= side) {
        chosen = &s;
        break;
      }
    }
    if (chosen == nullptr) {
      // A new shelf under the last page's lowest one, else on a new page.
      if (bottoms.empty() || bottoms.back() + h > side) {
        bottoms.push_back(0);
        plan.pages.push_back({});
      }
      const int page = static_cast<int>(bottoms.size()) - 1;
      shelves.push_back({page, bottoms.back(), h, 0});
      bottoms.back() += h;
      chosen = &shelves.back();
    }
    plan.slots[i] = {chosen->page, chosen->used + border, chosen->y + border};
    chosen->used += w;
    AtlasPage& page = plan.pages[static_cast<size_t>(chosen->page)];
    page.width = std::max(page.width, chosen->used);
    page.height = std::max(page.height, chosen->y + chosen->height);
  }
  return plan;
}
