#include "platform/BatchOrder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A draw by a letter: 'P' and 'Q' pictures of two pages (with white texels), 'M' of a page holding premultiplied
// colour, 'S' a lone sheet, '.' plain geometry; a following '+' adds its bright copy. Each at its own place across the
// target unless a test stacks them.
struct Draw {
  char texture;
  bool bright = false;
  Rect box;
  bool clipped = false;
};

int batches(const std::vector<Draw>& draws) {
  static const char page_p = 0, page_q = 0, page_m = 0, sheet = 0;
  BatchOrder order;
  for (const Draw& d : draws) {
    const void* t = d.texture == 'P'   ? &page_p
                    : d.texture == 'Q' ? &page_q
                    : d.texture == 'M' ? &page_m
                    : d.texture == 'S' ? &sheet
                                       : nullptr;
    const bool has_white = d.texture == 'P' || d.texture == 'Q' || d.texture == 'M';
    std::optional<BatchClip> clip;
    if (d.clipped) clip = BatchClip{0, 0, 10, 10};
    order.add(t, has_white, false, clip, d.box, d.texture == 'M');
    if (d.bright) order.add(t, false, true, clip, d.box);
  }
  return order.batches();
}

// Draws side by side, 20 pixels apart.
std::vector<Draw> row(const std::string& letters) {
  std::vector<Draw> out;
  for (size_t i = 0; i < letters.size(); ++i) {
    if (letters[i] == '+') {
      out.back().bright = true;
      continue;
    }
    out.push_back({letters[i], false, {20.0 * static_cast<double>(out.size()), 0, 10, 10}});
  }
  return out;
}

TEST(BatchOrder, BatchesByTextureWithShapesOnPagesAndBrightCopiesAside) {
  struct Case {
    const char* draws;
    int batches;
  };
  const std::vector<Case> cases = {
      {"PPPP", 1}, {"P.P.P", 1}, {"S.S", 3},   {"PQP", 3},  {"P+P+P+P", 2},
      {"P+QP", 4}, {"..P", 2},   {".+.+P", 3}, {"P.+P", 2}, {"S+S+S", 2},
  };
  for (const Case& c : cases) EXPECT_EQ(batches(row(c.draws)), c.batches) << c.draws;
}

TEST(BatchOrder, ADrawOverAWaitingBrightCopyOrAnotherClipSendsEverything) {
  // Over the bright one (touching by a pixel counts): the copy must go before it, so both batches go.
  std::vector<Draw> stacked = {
      {'P', true, {0, 0, 10, 10}}, {'P', false, {10.5, 0, 10, 10}}, {'P', false, {40, 0, 5, 5}}};
  EXPECT_EQ(batches(stacked), 3);
  stacked[1].box.x = 12.0;
  EXPECT_EQ(batches(stacked), 2);
  std::vector<Draw> clipped = row("PPP");
  clipped[1].clipped = true;
  EXPECT_EQ(batches(clipped), 3);
}

TEST(BatchOrder, APremultipliedPageKeepsBrightCopiesInItsBatchEvenUnderLaterDraws) {
  // Stacked: every draw over the one before, each of them bright.
  std::vector<Draw> stacked;
  for (int i = 0; i < 6; ++i) stacked.push_back({'M', true, {2.0 * i, 0, 10, 10}});
  EXPECT_EQ(batches(stacked), 1);
  stacked[3].texture = '.';  // a bright plain shape between them, drawn from the page's white texel
  EXPECT_EQ(batches(stacked), 1);
  stacked[3].texture = 'P';  // a plain page's bright draw waits beside its own batch as before
  EXPECT_EQ(batches(stacked), 4);
  stacked[3] = {'M', true, {6, 0, 10, 10}, true};  // another clip: a batch of its own
  EXPECT_EQ(batches(stacked), 3);
  // A plain shape on its own, bright, keeps its additive copy apart.
  EXPECT_EQ(batches(row(".+M+")), 3);
}

}  // namespace
