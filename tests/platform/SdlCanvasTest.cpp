#include "platform/SdlCanvas.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>

#include "platform/Atlas.h"
#include "platform/Font.h"
#include "platform/Viewport.h"
#include "support/GlTarget.h"
#include "support/SoftwareTarget.h"

namespace {

const Color kBlack{0, 0, 0, 1};

// A 2 x 1 texture: a red texel and a blue one.
TexturePtr two_texels(SDL_Renderer* renderer) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_ARGB8888);
  auto* pixels = static_cast<uint32_t*>(surface->pixels);
  pixels[0] = 0xffff0000u;
  pixels[1] = 0xff0000ffu;
  TexturePtr texture = Texture::from_surface(renderer, surface);
  SDL_FreeSurface(surface);
  SDL_SetTextureScaleMode(texture->sdl(), SDL_ScaleModeNearest);
  return texture;
}

std::shared_ptr<const std::string> system_font_bytes() {
  std::ifstream in("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", std::ios::binary);
  return std::make_shared<const std::string>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(SdlCanvas, FillsUnderTheTransformAndClip) {
  SoftwareTarget target(64, 64);
  SdlCanvas canvas(target.renderer());
  canvas.begin_frame(kBlack);
  canvas.save();
  canvas.translate({10, 10});
  canvas.scale(2.0);
  canvas.fill_rect({0, 0, 10, 10}, {1, 0, 0, 1});  // covers 10..30
  canvas.restore();
  canvas.save();
  canvas.clip_to({40, 40, 4, 4});
  canvas.fill_rect({32, 32, 32, 32}, {0, 1, 0, 1});
  canvas.restore();
  canvas.flush();
  target.read();
  EXPECT_TRUE(target.near(12, 12, {1, 0, 0, 1}));
  EXPECT_TRUE(target.near(28, 28, {1, 0, 0, 1}));
  EXPECT_TRUE(target.near(32, 12, kBlack)) << "restore ended the scale";
  EXPECT_TRUE(target.near(41, 41, {0, 1, 0, 1}));
  EXPECT_TRUE(target.near(46, 46, kBlack)) << "outside the clip";
}

TEST(SdlCanvas, PicturesSampleOnlyTheirRegionAndMirror) {
  SoftwareTarget target(32, 16);
  TexturePtr texture = two_texels(target.renderer());
  {
    SdlCanvas canvas(target.renderer());
    canvas.begin_frame(kBlack);
    canvas.draw_picture({texture, {1, 0, 1, 1}}, {0, 0, 16, 16});             // the blue texel only
    canvas.draw_picture(Picture::whole(texture), {16, 0, 16, 16}, {}, true);  // mirrored: blue, then red
    canvas.flush();
    target.read();
  }
  EXPECT_TRUE(target.near(1, 8, {0, 0, 1, 1}));
  EXPECT_TRUE(target.near(14, 8, {0, 0, 1, 1}));
  EXPECT_TRUE(target.near(18, 8, {0, 0, 1, 1}));
  EXPECT_TRUE(target.near(30, 8, {1, 0, 0, 1}));
  texture.reset();
}

TEST(SdlCanvas, ModulationMultipliesAndExcessAddsLight) {
  SoftwareTarget target(32, 8);
  SdlCanvas canvas(target.renderer());
  canvas.begin_frame({0.2, 0.2, 0.2, 1});
  canvas.save();
  canvas.modulate_by({1, 1, 1, 0.5});
  canvas.fill_rect({0, 0, 8, 8}, {1, 1, 1, 1});  // half white over grey
  canvas.restore();
  canvas.fill_rect({8, 0, 8, 8}, {0.5, 0.5, 0.5, 1});
  canvas.fill_rect({8, 0, 8, 8}, {1.6, 1.6, 1.6, 0.5});  // half of white, then half of the 0.6 above it
  canvas.flush();
  target.read();
  EXPECT_TRUE(target.near(4, 4, {0.6, 0.6, 0.6, 1}));
  EXPECT_TRUE(target.near(12, 4, {1.0, 1.0, 1.0, 1}, 0.03));
}

TEST(SdlCanvas, ShapesCoverTheirAreaWithSoftEdges) {
  SoftwareTarget target(64, 64);
  SdlCanvas canvas(target.renderer());
  canvas.begin_frame(kBlack);
  canvas.fill_circle({16, 16}, 10.3, {1, 1, 1, 1});
  canvas.fill_ring({48, 16}, 6, 12, {1, 1, 1, 1});
  canvas.draw_line({4, 48}, {60, 48}, {1, 1, 1, 1}, 4.0);
  canvas.flush();
  target.read();
  EXPECT_TRUE(target.near(16, 16, {1, 1, 1, 1}));
  EXPECT_TRUE(target.near(16, 28, kBlack));
  EXPECT_TRUE(target.near(48, 16, kBlack)) << "the ring's hole";
  EXPECT_TRUE(target.near(57, 16, {1, 1, 1, 1}));
  EXPECT_TRUE(target.near(30, 48, {1, 1, 1, 1}));
  EXPECT_TRUE(target.near(30, 53, kBlack));
  // The circle's rim is blended: some pixel across it is neither background nor full.
  bool soft = false;
  for (int x = 22; x < 30; ++x) soft = soft || (target.pixel(x, 16).r > 0.1 && target.pixel(x, 16).r < 0.9);
  EXPECT_TRUE(soft);
}

TEST(SdlCanvas, OffscreenViewsKeepWhatWasDrawnIntoThem) {
  SoftwareTarget target(32, 32);
  Viewport view;
  ASSERT_TRUE(view.resize(target.renderer(), 8, 8));
  {
    SdlCanvas canvas(target.renderer());
    canvas.begin_frame(kBlack);
    canvas.translate({100, 100});  // the view starts from a fresh state
    ASSERT_TRUE(canvas.begin_offscreen(view));
    canvas.fill_rect({0, 0, 4, 8}, {0, 1, 0, 1});
    canvas.end_offscreen();
    canvas.set_transform({});
    canvas.draw_picture(view.picture(), {0, 0, 32, 32});
    canvas.flush();
    target.read();
  }
  EXPECT_TRUE(target.near(4, 16, {0, 1, 0, 1}));
  EXPECT_TRUE(target.near(28, 16, kBlack)) << "the right half of the view stayed transparent";
  Viewport empty;
  SdlCanvas canvas(target.renderer());
  EXPECT_FALSE(canvas.begin_offscreen(empty));
}

TEST(SdlCanvas, TextIsRasterisedOnceAndSharpAtTheDrawnScale) {
  SoftwareTarget target(200, 80);
  const FontPtr font = Font::open(system_font_bytes());
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->family(), "Noto Sans CJK SC") << "the Simplified Chinese face of the collection";
  EXPECT_GT(font->measure("正在唤醒影子", 20), font->measure("正在", 20));
  EXPECT_NEAR(font->measure("正在", 40), 2 * font->measure("正在", 20), 1.0);
  {
    SdlCanvas canvas(target.renderer());
    for (int frame = 0; frame < 3; ++frame) {
      canvas.begin_frame(kBlack);
      canvas.save();
      canvas.scale(2.0);
      canvas.draw_text(*font, "点击跳过", {4, 20}, 15, {1, 1, 1, 1});
      canvas.restore();
      canvas.flush();
    }
    EXPECT_EQ(canvas.text_cache().rendered(), 1u) << "the same line at the same size is rendered once";
    target.read();
  }
  int lit = 0;
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 200; ++x) lit += target.pixel(x, y).r > 0.5 ? 1 : 0;
  }
  EXPECT_GT(lit, 100) << "glyphs were drawn";
  for (int x = 0; x < 200; ++x) EXPECT_LT(target.pixel(x, 60).r, 0.5) << "nothing below the line, x " << x;
}

// A page holding one sheet of two texels, and one texel of it (0 red, 1 blue) as a picture on the page.
Atlas page_of(const TexturePtr& sheet, SDL_Renderer* r) {
  const std::vector<TexturePtr> sources = {sheet};
  return Atlas::pack(r, sources, 64);
}
Picture texel_on(const Atlas& atlas, int texel) {
  return {atlas.place(0).page, Rect::from(atlas.place(0).offset + Vec2{static_cast<double>(texel), 0}, {1, 1})};
}

TEST(SdlCanvas, PlainShapesJoinTheBatchOfAPageWithAWhiteTexel) {
  SoftwareTarget target(64, 32);
  SDL_Renderer* r = target.renderer();
  const TexturePtr sheet = two_texels(r);
  const Atlas atlas = page_of(sheet, r);
  const Picture on_page = texel_on(atlas, 0);
  const Picture apart{sheet, {0, 0, 1, 1}};
  struct Case {
    const char* name;
    Picture picture;
    uint64_t plain;   // picture, shape, picture
    uint64_t bright;  // picture, shape, bright shape (its additive copy takes the canvas's white texture), picture
  };
  // On a page the bright shape's copy waits beside the batch, as nothing later touches it.
  for (const Case& c : {Case{"packed page", on_page, 1, 2}, Case{"lone sheet", apart, 3, 4}}) {
    SCOPED_TRACE(c.name);
    SdlCanvas canvas(r);
    canvas.begin_frame(kBlack);
    const uint64_t before = canvas.batches_sent();
    canvas.draw_picture(c.picture, {0, 0, 8, 8});
    canvas.fill_rect({10, 0, 8, 8}, {0, 0.5, 1, 1});
    canvas.draw_picture(c.picture, {20, 0, 8, 8});
    canvas.flush();
    EXPECT_EQ(canvas.batches_sent() - before, c.plain);
    canvas.begin_frame(kBlack);
    const uint64_t start = canvas.batches_sent();
    canvas.draw_picture(c.picture, {0, 0, 8, 8});
    canvas.fill_rect({10, 0, 8, 8}, {0, 0.5, 1, 1});
    canvas.fill_rect({30, 0, 8, 8}, {1.5, 0.5, 0, 1});
    canvas.draw_picture(c.picture, {20, 0, 8, 8});
    canvas.flush();
    EXPECT_EQ(canvas.batches_sent() - start, c.bright);
    target.read();
    // The shape drawn from the white texel shows its own colour, and the bright one its light.
    EXPECT_TRUE(target.near(14, 4, {0, 0.5, 1, 1}));
    EXPECT_TRUE(target.near(34, 4, {1, 0.5, 0, 1}));
    EXPECT_TRUE(target.near(4, 4, target.pixel(24, 4), 0.0));
  }
}

TEST(SdlCanvas, ABrightCopyWaitsOnlyWhileNothingDrawnLaterTouchesIt) {
  SoftwareTarget target(64, 16);
  SDL_Renderer* r = target.renderer();
  const Atlas atlas = page_of(two_texels(r), r);
  const Picture blue = texel_on(atlas, 1);
  SdlCanvas canvas(r);
  canvas.begin_frame(kBlack);
  const uint64_t start = canvas.batches_sent();
  // A bright picture, one beside it (its copy waits), one over it (the copy goes first, then the cover).
  canvas.draw_picture(blue, {0, 0, 8, 8}, {1.0, 1.0, 3.0, 1.0});
  canvas.draw_picture(blue, {20, 0, 8, 8});
  canvas.draw_picture(blue, {4, 0, 8, 8});
  canvas.flush();
  EXPECT_EQ(canvas.batches_sent() - start, 3u);
  target.read();
  EXPECT_TRUE(target.near(2, 4, {0, 0, 1, 1})) << "the bright part shows";
  EXPECT_TRUE(target.near(6, 4, {0, 0, 1, 1})) << "the later cover hides the glow under it";
  EXPECT_TRUE(target.near(24, 4, {0, 0, 1, 1}));
}

TEST(SdlCanvas, APictureWithAContentRectangleDrawsOnlyThatWhereTheWholeWouldPutIt) {
  // A 4 x 2 region (red, blue / blue, red) of which only the right column is on the texture (its content).
  SoftwareTarget target(32, 16);
  SDL_Renderer* r = target.renderer();
  const TexturePtr sheet = two_texels(r);                  // red, blue
  const Picture part{sheet, {-2, 0, 4, 1}, {1, 0, 1, 1}};  // the region's fourth column is the sheet's blue texel
  Rect from, to;
  EXPECT_FALSE((Picture{sheet, {-2, 0, 4, 1}, {5, 0, 1, 1}}).visible_part({0, 0, 4, 1}, false, from, to))
      << "content outside the region: nothing shows";
  struct Case {
    bool mirrored;
    int blue_from;  // the target columns the content covers, 4 pixels a texel
  };
  for (const Case c : {Case{false, 12}, Case{true, 0}}) {
    SCOPED_TRACE(c.mirrored);
    SdlCanvas canvas(r);
    canvas.begin_frame(kBlack);
    canvas.draw_picture(part, {0, 0, 16, 4}, {}, c.mirrored);
    canvas.flush();
    target.read();
    for (int x = 0; x < 16; ++x) {
      const bool inside = x >= c.blue_from && x < c.blue_from + 4;
      EXPECT_TRUE(target.near(x, 2, inside ? Color{0, 0, 1, 1} : kBlack)) << x;
    }
  }
}

TEST(SdlCanvas, APremultipliedPageDrawsBrightCopiesInItsOwnBatchAndLooksTheSame) {
  GlTarget target(64, 16);
  SDL_Renderer* r = target.renderer();
  if (r == nullptr) GTEST_SKIP() << "no OpenGL renderer on SDL's offscreen driver here";
  if (!Texture::blends_premultiplied(r)) GTEST_SKIP() << "this renderer cannot blend premultiplied colour";
  // An opaque red texel and a half-transparent blue one, on a plain page and on a premultiplied one.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_ARGB8888);
  static_cast<uint32_t*>(surface->pixels)[0] = 0xffff0000u;
  static_cast<uint32_t*>(surface->pixels)[1] = 0x800000ffu;
  const std::vector<TexturePtr> sheet = {Texture::from_surface(r, surface)};
  SDL_FreeSurface(surface);
  const Atlas plain = Atlas::pack(r, sheet, 64, false);
  const Atlas premultiplied = Atlas::pack(r, sheet, 64, true);
  ASSERT_FALSE(plain.pages()[0]->premultiplied());
  ASSERT_TRUE(premultiplied.pages()[0]->premultiplied());
  const auto frame = [&](const Atlas& atlas, uint64_t& batches) {
    // Sampled texel by texel: filtering at a picture's edge differs between the two kinds of page by design.
    SDL_SetTextureScaleMode(atlas.pages()[0]->sdl(), SDL_ScaleModeNearest);
    const Picture red = texel_on(atlas, 0);
    const Picture blue = texel_on(atlas, 1);
    SdlCanvas canvas(r);
    canvas.begin_frame({0.1, 0.2, 0.3, 1});
    const uint64_t start = canvas.batches_sent();
    // A bright picture with another over it, a half-clear bright picture, a bright shape and a faint one.
    canvas.draw_picture(red, {0, 0, 8, 8}, {1.0, 2.5, 3.0, 1.0});
    canvas.draw_picture(blue, {4, 0, 8, 8}, {1.0, 1.0, 1.0, 0.7});
    canvas.draw_picture(blue, {16, 0, 8, 8}, {2.0, 1.5, 1.8, 0.6});
    canvas.fill_rect({20, 4, 8, 8}, {1.5, 0.5, 0.2, 0.8});
    canvas.fill_rect({30, 0, 8, 8}, {0.2, 0.9, 0.4, 0.5});
    canvas.flush();
    batches = canvas.batches_sent() - start;
    return target.read();
  };
  uint64_t apart = 0, together = 0;
  const std::vector<uint32_t> expected = frame(plain, apart);
  const std::vector<uint32_t> got = frame(premultiplied, together);
  EXPECT_EQ(together, 1u);
  EXPECT_GE(apart, 3u);
  int worst = 0;
  for (size_t p = 0; p < expected.size(); ++p) {
    for (int shift = 0; shift < 32; shift += 8) {
      worst = std::max(worst, std::abs(static_cast<int>((expected[p] >> shift) & 255u) -
                                       static_cast<int>((got[p] >> shift) & 255u)));
    }
  }
  // Colour times alpha is rounded once more on a premultiplied page.
  EXPECT_LE(worst, 2);
  EXPECT_NE(expected[4 * 64 + 2], expected[4 * 64 + 40]) << "something was drawn";
}
