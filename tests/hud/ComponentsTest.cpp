// The widget kit's pieces as built, read off the control tree: which paint each surface shows, the looks a
// button's text takes, what restyling keeps and drops, and the composite pieces' stated parts.

#include "hud/Components.h"

#include <gtest/gtest.h>

#include <tuple>
#include <utility>
#include <vector>

#include "hud/CardFace.h"
#include "hud/InkButton.h"
#include "hud/InkPanel.h"
#include "hud/Paint.h"
#include "hud/Ribbon.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiRoot.h"
#include "world/Art.h"

namespace {

// The sheet must be large enough for the pieces compared below: part 6, for one, ends at y 881 +
// 129 = 1010, just inside the 1024.
ArtResources paint_sheet() {
  ArtResources r;
  r.textures[Paint::SHEET] = Texture::stand_in(1536, 1024);
  return r;
}

// Members are built in the order they are declared: the paint is bound to the art, the kit takes
// both, and page refers into root. Moving one above what it uses would hand its constructor an
// object that does not exist yet.
class ComponentsTest : public ::testing::Test {
 protected:
  Art art{paint_sheet()};
  Paint paint{art};
  Components kit{art, paint};
  UiRoot root;
  Control& page = root.top();
};

Color look_color(const InkButton& b, ButtonLook look) {
  return b.text_colors[static_cast<size_t>(look)];
}

}  // namespace

TEST_F(ComponentsTest, ButtonsCarryTheirSkinAndTextColoursByLook) {
  // The two flags are primary and selected, in that order.
  InkButton& plain = kit.button(page, "出发", {0, 0, 120, 48}, false, true);
  ASSERT_NE(plain.paint, nullptr);
  EXPECT_EQ(plain.paint->kind, SkinKind::button);
  EXPECT_TRUE(plain.paint->selected) << "the selected flag only passes into the skin";
  EXPECT_EQ(look_color(plain, ButtonLook::focus), PageColors::CREAM) << "its text stays cream";
  EXPECT_EQ(look_color(plain, ButtonLook::disabled), PageColors::DIM);
  EXPECT_EQ(plain.pad_left, 12);
  EXPECT_EQ(plain.pad_top, 6);

  InkButton& primary = kit.button(page, "开始远征", {0, 0, 208, 48}, true);
  EXPECT_EQ(primary.paint->kind, SkinKind::primary);
  EXPECT_EQ(primary.paint->source.region, paint.part(0).region) << "the gold brush stroke";
  for (const ButtonLook look : {ButtonLook::normal, ButtonLook::hover, ButtonLook::focus, ButtonLook::pressed}) {
    EXPECT_EQ(look_color(primary, look), Components::PRIMARY_TEXT) << "dark text on the stroke";
  }
  // The closing 20 is what gives the button the title font.
  EXPECT_EQ(kit.button(page, "大字", {0, 0, 100, 48}, false, false, 20).font, art.title_font());

  // Restyling: a text-only button never shows its skin, even focused; a quiet one shows it again.
  InkButton& bare = kit.button(page, "x", {0, 0, 48, 48});
  kit.text_only(bare);
  // The focus comes after text_only on purpose: a focused button would otherwise have reason to
  // show its skin, so the hidden paint proves the restyling wins over the state.
  root.focus(&bare);
  EXPECT_FALSE(bare.paint->visible);
  EXPECT_TRUE(bare.no_paint);
  EXPECT_EQ(bare.pad_left, 0);
  kit.quiet_button(bare, true, true);
  EXPECT_TRUE(bare.paint->visible);
  EXPECT_EQ(bare.paint->kind, SkinKind::selected_row);
  EXPECT_FALSE(bare.paint->source.valid()) << "a selected row has no picture";

  // Made primary first, so its text starts dark in the pressed look; the cream found after chip()
  // shows that the restyling replaces the text colours as well as the skin.
  InkButton& chip = kit.button(page, "普攻", {0, 0, 76, 22}, true);
  kit.chip(chip, true);
  EXPECT_EQ(chip.paint->kind, SkinKind::chip);
  EXPECT_TRUE(chip.paint->selected);
  EXPECT_EQ(look_color(chip, ButtonLook::pressed), PageColors::CREAM) << "quiet buttons are cream in every state";
  // An unselected chip is not a paler chip: its skin goes over to the quiet kind.
  kit.chip(chip, false);
  EXPECT_EQ(chip.paint->kind, SkinKind::quiet);

  // The selected tab is underlined by a gold stroke at 15 % of its width, 3 above its bottom.
  InkButton& tab = kit.button(page, "声音", {0, 0, 200, 44});
  kit.tab(tab, true);
  EXPECT_EQ(tab.paint->kind, SkinKind::tab);
  // The cast gives null when the last child is something else, and the assertion stops the test
  // before it is dereferenced.
  const auto* underline = dynamic_cast<const InkSkin*>(tab.children().back().get());
  ASSERT_NE(underline, nullptr);
  // For the 200 by 44 tab: x is 0.15 * 200 = 30, the width is what two such margins leave, 200 -
  // 60 = 140, and y is 44 - 3 = 41.
  EXPECT_EQ(underline->rect, (Rect{30, 41, 140, 2}));
  EXPECT_EQ(underline->source.region, paint.part(0).region);

  // Disabled: the button and, more, its skin are greyed.
  kit.disable_button(plain);
  EXPECT_TRUE(plain.disabled);
  EXPECT_EQ(plain.modulate, (Color{0.68, 0.72, 0.76, 0.8}));
  EXPECT_EQ(plain.paint->modulate, (Color{0.6, 0.67, 0.7, 0.72}));

  // "返回" carries the back symbol.
  InkButton& back = kit.button(page, "返回", {0, 0, 120, 48});
  const auto* symbol = dynamic_cast<const Glyph*>(back.children().back().get());
  ASSERT_NE(symbol, nullptr);
  EXPECT_EQ(symbol->symbol, GlyphSymbol::back);
  // The 20-unit symbol is centred in the button's height: (48 - 20) / 2 = 14.
  EXPECT_EQ(symbol->rect, (Rect{8, 14, 20, 20}));
}

TEST_F(ComponentsTest, PaperCardsPanelsAndStrokesShowTheirOwnPaint) {
  InkButton& card = kit.button(page, "", {0, 0, 200, 300}, false, true);
  // The button's own paint is hidden and the face's first child draws the card instead, so the
  // selected flag given to the button has to be carried over to that skin.
  CardFace& face = kit.paper_button(card);
  const auto* skin = dynamic_cast<const InkSkin*>(face.children().front().get());
  ASSERT_NE(skin, nullptr);
  EXPECT_EQ(skin->kind, SkinKind::card);
  EXPECT_TRUE(skin->selected) << "the chosen card";
  EXPECT_TRUE(skin->follows_owner);
  EXPECT_FALSE(card.paint->visible);
  card.set_held(true);
  // The sinking is an offset applied to the face's children, so whatever lies on the card moves
  // with it.
  EXPECT_EQ(face.child_offset(), (Vec2{0, 1})) << "the card sinks while pressed";

  EXPECT_EQ(kit.capsule(page, {0, 0, 160, 34}).paint->source.region, paint.part(6).region);
  EXPECT_EQ(kit.ribbon_selector(page).picture.region, paint.part(0).region);
  // Each pair is the material asked for and the kind shown. Note, popup and row keep their own;
  // card and chip come out as a plain panel.
  for (const auto& [material, kind] : std::vector<std::pair<SkinKind, SkinKind>>{{SkinKind::note, SkinKind::note},
                                                                                 {SkinKind::popup, SkinKind::popup},
                                                                                 {SkinKind::row, SkinKind::row},
                                                                                 {SkinKind::card, SkinKind::panel},
                                                                                 {SkinKind::chip, SkinKind::panel}}) {
    EXPECT_EQ(kit.panel(page, {0, 0, 100, 100}, material).paint->kind, kind);
  }
}

TEST_F(ComponentsTest, TheToggleAndTheStageRailShowTheirState) {
  // Builds a new toggle for each state and relies on the order of its children: the track first,
  // then the knob.
  const auto knob_x = [&](bool on) {
    Control& toggle = kit.toggle(page, {0, 0, 104, 30}, on, on ? "开启" : "关闭");
    EXPECT_EQ(dynamic_cast<const InkSkin&>(*toggle.children()[0]).selected, on);
    return toggle.children()[1]->rect;
  };
  // The 18-unit knob is centred in the height, (30 - 18) / 2 = 6, and travels 74 units between x 5
  // when off and x 79 when on.
  EXPECT_EQ(knob_x(true), (Rect{79, 6, 18, 18}));
  EXPECT_EQ(knob_x(false), (Rect{5, 6, 18, 18}));

  // Cleared markers: the rule after each gold, the numeral gold and a tick; the others dim.
  const auto rail = [&](int cleared) {
    int rules = 0;
    std::vector<Color> numerals;
    int ticks = 0;
    for (const auto& child : kit.stage_rail(page, {0, 0, 300, 40}, cleared).children()) {
      if (const auto* label = dynamic_cast<const Label*>(child.get())) numerals.push_back(label->color);
      if (const auto* glyph = dynamic_cast<const Glyph*>(child.get())) ticks += glyph->symbol == GlyphSymbol::check;
      // Three markers share the 300 units, so a segment is 100 and the centres stand at 50, 150
      // and 250. The second rule starts at 150 + 17 = 167 and is 100 - 34 = 66 long. The count so
      // far gives the expected x, so the rules must come from left to right.
      if (child->rect.h == 2) {
        // From 17 right of a marker's centre, the segment less 34 long.
        EXPECT_EQ(child->rect, (Rect{50 + 17 + 100.0 * rules, 15, 66, 2})) << cleared;
        ++rules;
      }
    }
    return std::make_tuple(rules, numerals, ticks);
  };
  auto [rules0, numerals0, ticks0] = rail(0);
  // One fewer than the markers: no rule follows the last.
  EXPECT_EQ(rules0, 2);
  EXPECT_EQ(numerals0, (std::vector<Color>{PageColors::DIM, PageColors::DIM, PageColors::DIM}));
  EXPECT_EQ(ticks0, 0);
  auto [rules3, numerals3, ticks3] = rail(3);
  EXPECT_EQ(numerals3, (std::vector<Color>{PageColors::GOLD, PageColors::GOLD, PageColors::GOLD}));
  EXPECT_EQ(ticks3, 3);
  auto [rules1, numerals1, ticks1] = rail(1);
  EXPECT_EQ(numerals1, (std::vector<Color>{PageColors::GOLD, PageColors::DIM, PageColors::DIM}));
  EXPECT_EQ(ticks1, 1);
}
