// The art catalogue over stand-in pictures of chosen sizes: scaled regions, cached parts and layouts, drawing a
// frame mirrored about its foot, the icon lookups, fitted event icons, snapped text and the traveler cut-out.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/RecordingCanvas.h"
#include "platform/SdlCanvas.h"
#include "support/SoftwareTarget.h"
#include "world/Art.h"
#include "world/logic/Contour.h"
#include "world/logic/IconTables.h"
#include "world/Traveler.h"

namespace {

// Every sheet picture as a sizeless stand-in at `scale` of its reference size; the interface pictures too.
ArtResources stand_ins(double scale) {
  ArtResources r;
  // The sizes come from the same merged catalogue, so each sheet it lists gets a picture; the
  // casts drop any fraction of a pixel.
  for (const auto& s : SheetCatalog::merged().sheets()) {
    r.textures["assets/art/" + std::string(s.key) + ".png"] =
        Texture::stand_in(static_cast<int>(s.source_size.w * scale), static_cast<int>(s.source_size.h * scale));
  }
  // The sizes from here on ignore `scale`, so pixel crops expected of these pictures hold for any
  // catalogue. The 300 x 200 growth picture, for one, gives cells of 100 x 100.
  r.textures[std::string(IconTables::CORE)] = Texture::stand_in(100, 200);
  r.textures[std::string(IconTables::ACTION_SYMBOLS)] = Texture::stand_in(512, 256);
  r.textures[std::string(IconTables::GROWTH_ICONS)] = Texture::stand_in(300, 200);
  r.textures[std::string(IconTables::TRAVELER)] = Texture::stand_in(1774 * 2, 887 * 2);
  r.textures[std::string(IconTables::UI_BACKGROUND)] = Texture::stand_in(960, 540);
  return r;
}

// The same, with the interface font of the generated assets.
ArtResources with_font(ArtResources r) {
  r.fonts[std::string(IconTables::UI_FONT)] =
      Font::open_file(std::string(YD_ASSET_DIR) + "/fonts/NotoSansCJKsc-Regular.otf");
  return r;
}

}  // namespace

TEST(Art, RegionsScaleToTheShippedPicture) {
  Art full(stand_ins(1.0));
  Art half(stand_ins(0.5));
  EXPECT_TRUE(full.complete());
  // Half of (528, 39, 244, 217) at reference size. The .5 values stay: a scaled region is not
  // rounded to whole pixels.
  EXPECT_EQ(half.region("roster_courtyard_normal_v0120", 2), (Rect{264, 19.5, 122, 108.5}));
  EXPECT_EQ(full.region("hero", 99), full.region("hero", 15)) << "the index is clamped into the sheet";
  EXPECT_EQ(full.region("hero", -4), full.region("hero", 0));
  const ArtLayout a = full.sprite_layout("thorn_bud", 2, 40);
  const ArtLayout b = half.sprite_layout("thorn_bud", 2, 40);
  EXPECT_EQ(a.layout.size, b.layout.size) << "pivoted frames keep their drawn size at any resolution";
  EXPECT_EQ(b.picture.region, half.region("roster_courtyard_normal_v0120", 2));
  EXPECT_EQ(half.core_icon().region, (Rect{16, 22, 70, 158}));
  EXPECT_EQ(half.ui_traveler().region, (Rect{300, 192, 960, 1064})) << "a portrait at twice the design size";
}

TEST(Art, PartsAreCachedAsAsked) {
  Art art(stand_ins(0.5));
  // The out-of-range index is asked for first, so whatever that request leaves in the cache must
  // not change the answer for index 0.
  const Picture minus = art.part("build_upgrades_r1", -1);
  const Picture zero = art.part("build_upgrades_r1", 0);
  EXPECT_EQ(minus.region, zero.region);
  EXPECT_EQ(art.part("arena_props", 3).region, art.region("arena_props", 3));
  EXPECT_EQ(art.portrait("keeper_echo").region, art.region("roster_support_v0120", 12));
  // An unknown sheet gives an invalid picture instead of failing, so callers can test `valid()`.
  EXPECT_FALSE(art.part("no_such_sheet", 0).valid());
}

TEST(Art, LayoutsFollowTheHeightAskedFor) {
  Art art(stand_ins(0.5));
  // Layout indices wrap, unlike region indices, which clamp: 17 in a sheet of 16 frames becomes 1,
  // and -1 in the four frames of thorn_bud below becomes 3.
  const auto tall = art.sprite_layout("hero_stage_2", 17, 39);
  EXPECT_EQ(tall.layout.index, 1);
  EXPECT_NEAR(tall.layout.size.x, 64, 1e-9);
  const auto short_one = art.sprite_layout("hero_stage_2", 1, 19.5);
  EXPECT_NEAR(short_one.layout.size.x, 32, 1e-9) << "asked again at another height, laid out again";
  // The first height once more, after another was laid out for the same frame: 39 units of body
  // give a 64-unit cell and 19.5 give 32, so a layout kept without regard to height would fail
  // here.
  EXPECT_NEAR(art.sprite_layout("hero_stage_2", 1, 39).layout.size.x, 64, 1e-9);
  EXPECT_EQ(art.sprite_layout("thorn_bud", -1, 30).layout.index, 3);
}

TEST(Art, UnitDrawsMirroredAboutTheFoot) {
  Art art(stand_ins(0.5));
  RecordingCanvas canvas;
  // The foot is given off the pixel grid on purpose: (100.4, 200.6) must be rounded to (100, 201)
  // before the frame is placed around it.
  art.unit(canvas, "thorn_bud", 0, {100.4, 200.6}, 40);
  art.unit(canvas, "thorn_bud", 0, {100.4, 200.6}, 40, true);
  const auto pictures = canvas.of_kind(DrawCommand::Kind::picture);
  ASSERT_EQ(pictures.size(), 2U);
  const Rect plain = pictures[0]->rect;
  const Rect mirrored = pictures[1]->rect;
  EXPECT_TRUE(pictures[1]->flip_x);
  // The foot (100, 201) lies -offset.x from the left edge unmirrored and as far from the right edge mirrored.
  EXPECT_NEAR(100 - plain.x, mirrored.x + mirrored.w - 100, 1e-9);
  EXPECT_EQ(plain.y, mirrored.y);
  // The top edge is 201 - 40.2 = 160.8, so only the foot is snapped and the frame's own offset
  // keeps its fraction.
  EXPECT_NEAR(plain.y, 201 - 201 * 0.2, 1e-9);
}

TEST(Art, IconLookups) {
  Art art(stand_ins(0.5));
  EXPECT_EQ(art.weapon_icon(7).region, art.region("shadow_arsenal", 3));
  EXPECT_EQ(art.skill_icon(-1).region, art.region("weapon_growth_v0110", 12));
  EXPECT_EQ(art.common_icon("mend").region, art.region("combat_icons", 6));
  EXPECT_EQ(art.common_icon("renew").region, art.region("combat_icons", 2));
  EXPECT_EQ(art.common_icon("speed").region, art.region("combat_icons", 5));
  // The 300 x 200 growth picture holds three cells across and two down; (200, 100) is the last of
  // them and (0, 0), for "power", the first.
  EXPECT_EQ(art.common_icon("agility").region, (Rect{200, 100, 100, 100})) << "the growth icon, not the dodge";
  EXPECT_EQ(art.common_icon("power").region, (Rect{0, 0, 100, 100}));
  EXPECT_EQ(art.common_icon("energy").region, art.action_icon("devour").region);
  EXPECT_EQ(art.action_icon("dodge").region, (Rect{256, 0, 256, 256}));
  EXPECT_EQ(art.common_icon("fleet").region, art.relic_icon("boots").region);
  EXPECT_EQ(art.common_icon("cores").region, art.core_icon().region);
  EXPECT_EQ(art.relic_icon("decoy_seal").region, art.region("relics_growth_r2", 0)) << "the 13th relic";
  // An unknown relic id falls back to the first cell of the base relic sheet, so there is still
  // something to draw.
  EXPECT_EQ(art.relic_icon("nothing").region, art.region("relics_v0120", 0));
  EXPECT_EQ(art.build_icon("mix_corrosion_servant").region, art.region("build_upgrades_r1", 22));
}

TEST(Art, EventIconsKeepTheirProportions) {
  ArtResources r = stand_ins(0.5);
  Art art(std::move(r));
  RecordingCanvas canvas;
  art.event_icon(canvas, "ritual", {10, 20, 26, 26});
  const auto pictures = canvas.of_kind(DrawCommand::Kind::picture);
  ASSERT_EQ(pictures.size(), 1U);
  const Rect crop = art.region("ui_icons", 8);
  const Rect drawn = pictures[0]->rect;
  // The smaller ratio lets the whole crop fit the box. The size is rounded first and the rounded
  // width is then centred, so the order matters for the expected x.
  const double factor = std::min(26 / crop.w, 26 / crop.h);
  EXPECT_EQ(drawn.w, std::round(crop.w * factor));
  EXPECT_EQ(drawn.h, std::round(crop.h * factor));
  EXPECT_EQ(drawn.x, std::round(10 + (26 - drawn.w) / 2));
  art.event_icon(canvas, "unknown", {0, 0, 10, 10});
  // The canvas was not cleared, so a count still at one means the unknown name drew nothing.
  EXPECT_EQ(canvas.of_kind(DrawCommand::Kind::picture).size(), 1U);
}

TEST(Art, TextSnapsToDevicePixels) {
  Art art(with_font(stand_ins(0.5)));
  ASSERT_NE(art.ui_font(), nullptr);
  RecordingCanvas canvas;
  canvas.scale(2.0);
  art.text(canvas, "影灯", {10.3, 20.2});
  const auto texts = canvas.texts("影灯");
  ASSERT_EQ(texts.size(), 1U);
  // At scale 2, 10.3 is device pixel 20.6, which rounds to 21 and gives 10.5; 20.2 is 40.4, which
  // rounds to 40 and gives 20.
  EXPECT_DOUBLE_EQ(texts[0]->center.x, 10.5) << "snapped to half units at scale 2";
  EXPECT_DOUBLE_EQ(texts[0]->center.y, 20.0);
  canvas.clear();
  art.centered(canvas, "影灯", {100, 50}, Color::hex("ffffff"), 16);
  const auto centred = canvas.texts("影灯");
  ASSERT_EQ(centred.size(), 1U);
  const double width = art.ui_font()->measure("影灯", 16);
  // With a width near zero the check below would pass even for text that merely starts at 100.
  ASSERT_GT(width, 20.0);
  // The recorded x is where the line starts. Snapping to half units moves it by at most 0.25,
  // hence the tolerance.
  EXPECT_NEAR(centred[0]->center.x + width / 2.0, 100.0, 0.25) << "the line's middle stands on the position";
  EXPECT_DOUBLE_EQ(centred[0]->center.y, 50.0);
  EXPECT_EQ(centred[0]->size, 16.0);
}

TEST(Art, TextIsRasterisedAtTheScaleItIsFinallyShownAt) {
  Art art(with_font(stand_ins(0.5)));
  ASSERT_NE(art.ui_font(), nullptr);
  // Declared before the canvas, so it is destroyed after it and the renderer outlives the canvas
  // that draws with it.
  SoftwareTarget target(120, 60);
  SdlCanvas canvas(target.renderer());
  canvas.begin_frame({0, 0, 0, 1});
  // Drawn at nominal size 11 on an unscaled canvas, for a view that is shown three times larger afterwards.
  art.text(canvas, "影灯", {10, 40}, Color::hex("ffffff"), 11, 3.0);
  canvas.flush();
  ASSERT_EQ(canvas.text_cache().rendered(), 1U);
  // Asking for the same text at 33 pixels leaves the count at one only if the draw already cached
  // it at that size.
  canvas.text_cache().get(*art.ui_font(), 33, "影灯");
  EXPECT_EQ(canvas.text_cache().rendered(), 1U) << "the glyphs were rasterised at 3 x 11 pixels";
  // ... and drawn back at 11 units: the lit pixels span two glyphs of about 11 pixels, not 33.
  target.read();
  // Starting values that cross: if no pixel is lit, `right` stays below `left` and the assertion
  // after the loops fails.
  int left = target.width();
  int right = -1;
  for (int y = 0; y < target.height(); ++y) {
    for (int x = 0; x < target.width(); ++x) {
      if (target.pixel(x, y).r > 0.3) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
  }
  ASSERT_GE(right, left) << "the line is drawn";
  EXPECT_GE(left, 10);
  // Two glyphs of 11 pixels make 22, plus 2 to spare; left at 33 pixels each they would reach
  // about 66 past the start.
  EXPECT_LE(right, 10 + 24);
}

TEST(Art, TravelerPaintsItsOutlineOnly) {
  const TexturePtr portrait = Texture::stand_in(1774, 887);
  Traveler element;
  RecordingCanvas canvas;
  element.area = {0, 0, 240, 266};
  element.draw(canvas);
  EXPECT_TRUE(canvas.commands().empty()) << "nothing until a source is set";
  element.source = Traveler::texture(portrait);
  element.draw(canvas);
  const auto meshes = canvas.of_kind(DrawCommand::Kind::mesh);
  ASSERT_EQ(meshes.size(), 1U);
  // The mesh has one vertex for each point of the first contour polygon, so the portrait is cut
  // along that outline rather than drawn as a rectangle.
  EXPECT_EQ(meshes[0]->count, static_cast<int>(Contour::polygons()[0].size()));
  EXPECT_EQ(meshes[0]->picture.texture, portrait);
}
