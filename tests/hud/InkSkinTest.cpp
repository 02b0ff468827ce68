// The ink skin by kind and state, read off the recording canvas: what each kind draws at rest, focused, selected
// and pressed, the corner cut of the cut-corner panel by its formula, and a skin following its button.

#include "hud/InkSkin.h"

#include <gtest/gtest.h>

#include <optional>

#include "hud/Paint.h"
#include "platform/RecordingCanvas.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiRoot.h"
#include "world/Art.h"

namespace {

using K = SkinKind;
using Kind = DrawCommand::Kind;

// Replaces the alpha and does not multiply it, so the numbers in the table are the final
// opacities.
Color alpha(Color c, double a) {
  return {c.r, c.g, c.b, a};
}

ArtResources paint_sheet() {
  ArtResources r;
  r.textures[Paint::SHEET] = Texture::stand_in(1536, 1024);
  return r;
}

// One drawing reduced to what the table compares. An empty optional means that no command of that
// kind was recorded, which is a result to check in its own right.
struct Drawn {
  std::optional<Color> fill;     // the first filled polygon
  std::optional<Color> outline;  // the first outline
  double outline_width = 0.0;
  std::optional<Color> picture;  // the first picture's tint
  int polylines = 0;
  size_t commands = 0;
};

class InkSkinTest : public ::testing::Test {
 protected:
  // Draws a skin that has no button, with its state flags set by hand, so each state is tested
  // apart from focus and press handling.
  Drawn draw(K kind, bool selected, bool focused, bool pressed, Vec2 size = {120, 48}) {
    InkSkin skin(&paint);
    skin.kind = kind;
    skin.selected = selected;
    skin.focused = focused;
    skin.pressed = pressed;
    skin.rect = Rect::from({}, size);
    // Primary is handed its picture here; card and popup are expected to draw one without being
    // given any.
    if (kind == K::primary) skin.source = paint.part(0);
    RecordingCanvas canvas;
    skin.draw(canvas);
    Drawn d;
    d.commands = canvas.commands().size();
    for (const DrawCommand& c : canvas.commands()) {
      if (c.kind == Kind::polygon && !d.fill) d.fill = c.color;
      if (c.kind == Kind::picture && !d.picture) d.picture = c.color;
      if (c.kind == Kind::polyline) {
        // Only the first line gives the colour and width, but each one is counted, which is how
        // the card's two flourishes are told from a single edge.
        if (!d.outline) {
          d.outline = c.color;
          d.outline_width = c.width;
        }
        ++d.polylines;
      }
    }
    return d;
  }
  // The paint is bound to the art, so the art has to be declared, and so built, first.
  Art art{paint_sheet()};
  Paint paint{art};
};

void expect_color(const std::optional<Color>& got, const std::optional<Color>& want, const char* what) {
  // Something drawn where nothing is expected, or the reverse, fails here and leaves the helper
  // before either value is read. When both are empty there is nothing more to compare.
  ASSERT_EQ(got.has_value(), want.has_value()) << what;
  if (!got) return;
  EXPECT_NEAR(got->r, want->r, 1e-9) << what;
  EXPECT_NEAR(got->g, want->g, 1e-9) << what;
  EXPECT_NEAR(got->b, want->b, 1e-9) << what;
  EXPECT_NEAR(got->a, want->a, 1e-9) << what;
}

}  // namespace

TEST_F(InkSkinTest, EachKindDrawsItsSurfaceInEachState) {
  const Color gold = InkSkin::GOLD;
  const Color edge = InkSkin::EDGE;
  const Color cyan = InkSkin::CYAN;
  const Color bone = InkSkin::BONE;
  const Color paper_rest{0.035, 0.075, 0.115, 0.54};
  struct Case {
    const char* what;
    K kind;
    bool selected, focused, pressed;
    std::optional<Color> fill;
    std::optional<Color> outline;
    double width;
    std::optional<Color> picture;
  };
  const std::optional<Color> none;
  // Some rows set two flags to pin down which one wins. For the panel, selected with focused takes
  // the selected fill and the 0.58 edge, while selected with pressed takes the pressed fill and
  // keeps the selected edge at 0.58.
  const Case cases[] = {
      {"panel at rest", K::panel, false, false, false, Color{0.075, 0.135, 0.185, 0.78}, alpha(edge, 0.62), 1, none},
      {"panel focused", K::panel, false, true, false, Color{0.075, 0.135, 0.185, 0.78}, alpha(gold, 0.62), 1, none},
      {"panel selected", K::panel, true, true, false, Color{0.28, 0.27, 0.18, 0.38}, alpha(gold, 0.58), 1, none},
      {"panel pressed", K::panel, true, false, true, Color{0.12, 0.25, 0.29, 0.95}, alpha(gold, 0.58), 1, none},
      {"quiet focused", K::quiet, false, true, false, Color{0.55, 0.65, 0.68, 0.035}, alpha(gold, 0.62), 1, none},
      {"quiet pressed", K::quiet, false, false, true, Color{0.12, 0.25, 0.29, 0.95}, alpha(bone, 0.18), 1, none},
      {"button focused", K::button, false, true, false, Color{0.26, 0.42, 0.43, 0.23}, alpha(gold, 0.65), 1, none},
      {"row pressed", K::row, false, false, true, Color{0.26, 0.42, 0.43, 0.4}, alpha(gold, 0.65), 1, none},
      {"card at rest: no edge, the paper dimmed blue", K::card, false, false, false, paper_rest, none, 0,
       Color{0.38, 0.58, 1.5, 0.48}},
      {"card focused: the paper as painted", K::card, false, true, false, paper_rest, gold, 2, Color{}},
      {"popup", K::popup, false, false, false, Color{0.035, 0.075, 0.115, 0.88}, alpha(edge, 0.8), 1,
       Color{0.8, 0.85, 0.86, 0.55}},
      {"popup focused", K::popup, false, true, false, Color{0.035, 0.075, 0.115, 0.88}, alpha(gold, 0.95), 2,
       Color{0.8, 0.85, 0.86, 0.55}},
      {"chip", K::chip, false, false, false, Color{0.12, 0.24, 0.29, 0.35}, alpha(cyan, 0.48), 1, none},
      {"chip active", K::chip, true, false, false, Color{0.12, 0.24, 0.29, 0.35}, alpha(gold, 0.95), 2, none},
      {"selected row", K::selected_row, false, false, false, Color{0.14, 0.39, 0.4, 0.3}, alpha(cyan, 0.5), 1, none},
      {"primary at rest", K::primary, false, false, false, none, none, 0, Color{}},
      {"primary pressed", K::primary, false, false, true, none, none, 0, Color{0.86, 0.91, 0.88, 1.0}},
  };
  for (const Case& c : cases) {
    const Drawn d = draw(c.kind, c.selected, c.focused, c.pressed);
    expect_color(d.fill, c.fill, c.what);
    expect_color(d.outline, c.outline, c.what);
    // Without an outline the width stays at its initial 0 and says nothing, so it is compared only
    // when a line is expected.
    if (c.outline) {
      EXPECT_EQ(d.outline_width, c.width) << c.what;
    }
    expect_color(d.picture, c.picture, c.what);
  }
  EXPECT_EQ(draw(K::card, false, true, false).polylines, 2) << "two flourishes, and no edge";
  EXPECT_EQ(draw(K::card, false, false, false).polylines, 0);

  // Kinds that draw nothing at rest, or nothing at all.
  for (const K kind : {K::quiet, K::row, K::button}) EXPECT_EQ(draw(kind, false, false, false).commands, 0u);
  // These two stay empty with all three flags set, so no state can bring out a surface.
  for (const K kind : {K::note, K::tab}) {
    EXPECT_EQ(draw(kind, true, true, true).commands, 0u);
  }
}

TEST_F(InkSkinTest, ThePanelCutsItsCornersByTheFormula) {
  // The box drawn is the skin inset by one unit; its corners are cut by min(5, 22 % of its shorter side), so the
  // cut stops growing where 0.22 s reaches 5, at s = 22.727...
  struct Case {
    double shorter;  // of the drawn box
    double cut;
  };
  // The two middle values straddle the limit: 0.22 * 22.72 = 4.9984 is still under 5, while 0.22 *
  // 22.73 = 5.0006 is held to 5.
  const Case cases[] = {{10, 2.2}, {22.72, 0.22 * 22.72}, {22.73, 5}, {23, 5}, {60, 5}};
  for (const Case& c : cases) {
    EXPECT_NEAR(InkSkin::corner_cut({200, c.shorter}), c.cut, 1e-12) << c.shorter;
    // No kind is set, so this relies on a new skin starting out as the cut-corner panel.
    InkSkin skin(&paint);
    // Two units more each way, so that the inset of one on every side leaves a drawn box of
    // exactly 200 by c.shorter.
    skin.rect = {0, 0, 202, c.shorter + 2};
    RecordingCanvas canvas;
    skin.draw(canvas);
    const auto polygons = canvas.of_kind(Kind::polygon);
    ASSERT_FALSE(polygons.empty());
    // The outline starts on the top edge: for a side of 10 the cut is 2.2 and the first point is
    // (3.2, 1). Point 7, checked last, is the other end of the same cut, on the left edge at y
    // 3.2. A change in the order of the points would break both checks.
    const Vec2 first = polygons[0]->points[0];
    EXPECT_NEAR(first.x, 1 + c.cut, 1e-12) << "the top edge starts after the cut";
    EXPECT_NEAR(first.y, 1, 1e-12);
    EXPECT_NEAR(polygons[0]->points[7].y, 1 + c.cut, 1e-12);
  }
}

TEST_F(InkSkinTest, ASkinThatFollowsItsButtonShowsItsFocusAndPressAndSinks) {
  UiRoot root;
  // The root owns the button and the button owns the skin, so both references last as long as the
  // root does.
  Button& button = root.top().add<Button>();
  button.rect = {0, 0, 120, 48};
  InkSkin& skin = button.add<InkSkin>(&paint);
  skin.kind = K::button;
  // From here the skin's own focused and pressed flags are never set; what it shows must come from
  // the button it belongs to.
  skin.follows_owner = true;
  skin.fills_parent = true;
  skin.sinks = true;
  EXPECT_FALSE(skin.shows_focus());
  root.focus(&button);
  EXPECT_TRUE(skin.shows_focus());
  button.set_held(true);
  EXPECT_TRUE(skin.shows_pressed());
  RecordingCanvas canvas;
  skin.draw(canvas);
  ASSERT_FALSE(canvas.commands().empty());
  EXPECT_NEAR(canvas.commands()[0].points[0].y, 2.0, 1e-9) << "one unit lower while pressed, inside the 1-unit inset";
  // The button is still held at this point, so the result shows that being disabled overrides the
  // press and does not depend on a release.
  button.disabled = true;
  EXPECT_FALSE(skin.shows_pressed()) << "a disabled button never shows pressed";
}

TEST_F(InkSkinTest, ThePaintPiecesAreTheSheetsEightRectanglesMadeOnceAndShared) {
  const Rect stated[8] = {{36, 18, 704, 178},   {792, 22, 722, 171},   {248, 222, 306, 339}, {820, 238, 640, 307},
                          {263, 585, 270, 265}, {1000, 584, 268, 264}, {110, 881, 613, 129}, {812, 920, 660, 43}};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(paint.part(i).region, stated[i]) << i;
  // Compares addresses, not contents: a part built anew for each call would have equal values and
  // still fail.
  EXPECT_EQ(&paint.part(3), &paint.part(3)) << "made once";
  // An index below 0 gives the first piece and one above 7 the last, so a bad index never reads
  // outside the eight.
  EXPECT_EQ(paint.part(-2).region, stated[0]) << "the index is held to the pieces";
  EXPECT_EQ(paint.part(12).region, stated[7]);

  // A smaller sheet binds the same rectangles, cut to what it holds.
  ArtResources small;
  // Half the size each way. Part 0 ends at x 740 and y 196, inside 768 by 512, and is left whole.
  // Part 5 starts at x 1000 and part 6 at y 881, both beyond the sheet, so nothing of them
  // remains.
  small.textures[Paint::SHEET] = Texture::stand_in(768, 512);
  Art half(small);
  Paint cut(half);
  EXPECT_EQ(cut.part(0).region, (Rect{36, 18, 704, 178}));
  EXPECT_FALSE(cut.part(5).valid()) << "outside the sheet: nothing to draw";
  EXPECT_FALSE(cut.part(6).valid());
}
