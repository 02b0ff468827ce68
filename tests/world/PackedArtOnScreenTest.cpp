// The battlefield drawn from packed sheets looks exactly as it does from the sheets themselves: the same crowd on
// each map, drawn by the same software renderer once from a catalogue that packs its sheets and once from one that
// does not, gives the same pixels, in far fewer batches. Frames are written to build/screenshots/world/.

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "enemies/Roster.h"
#include "platform/SdlCanvas.h"
#include "run/Depth.h"
#include "run/Run.h"
#include "support/CrowdFixture.h"
#include "support/GeneratedArt.h"
#include "support/GlTarget.h"
#include "world/World.h"

namespace {

constexpr Vec2 kView{320, 180};
constexpr double kScale = 3.0;

struct Frame {
  std::vector<uint32_t> pixels;
  uint64_t batches = 0;
};

Frame draw(SoftwareTarget& target, ::Run& run, Art& art, const std::string& name) {
  World world(run, art);
  world.view_size = kView;
  world.sync_visuals();
  SdlCanvas canvas(target.renderer());
  canvas.begin_frame({0, 0, 0, 1});
  canvas.scale(kScale);
  world.draw(canvas);
  canvas.flush();
  target.read();
  target.save_screenshot("world", name);
  return {target.pixels(), canvas.batches_sent()};
}

// The largest difference of a channel between two frames, and how many pixels differ by more than `by`.
struct Difference {
  int worst = 0;
  int over = 0;
};
Difference difference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int by = 255) {
  Difference d;
  for (size_t p = 0; p < a.size(); ++p) {
    int here = 0;
    for (int shift = 0; shift < 32; shift += 8) {
      here =
          std::max(here, std::abs(static_cast<int>((a[p] >> shift) & 255u) - static_cast<int>((b[p] >> shift) & 255u)));
    }
    d.worst = std::max(d.worst, here);
    if (here > by) ++d.over;
  }
  return d;
}

// Every roster enemy of the map twice in a ring around the traveler, one in three flashing from a hit (its bright
// copy is an additive pass), among the map's ruins.
void place_crowd(CrowdFixture& fixture, const std::string& map) {
  ::Run& run = fixture.run;
  for (EnemySpec& spec : run.rules->enemy_specs) spec.quota = 0;
  std::vector<std::string> ids = Roster::pool(map, "normal");
  for (const std::string& id : Roster::pool(map, "elite")) ids.push_back(id);
  const size_t count = ids.size() * 2;
  for (size_t i = 0; i < count; ++i) {
    const double angle = 6.283185307179586 * static_cast<double>(i) / static_cast<double>(count);
    const Vec2 at = run.player_pos + Vec2::from_angle(angle) * (60.0 + 40.0 * static_cast<double>(i % 3));
    auto unit = fixture.place(ids[i % ids.size()], at);
    ASSERT_NE(unit, nullptr) << ids[i % ids.size()];
    unit->arrival = 0.0;
    unit->previous_pos = unit->pos;
    if (i % 3 == 0) unit->flash = 0.04;
  }
}

TEST(PackedArtOnScreen, ACrowdLooksTheSameFromPackedSheetsInFewerBatches) {
  SoftwareTarget target(static_cast<int>(kView.x * kScale), static_cast<int>(kView.y * kScale));
  GeneratedArt generated(target.renderer(), GeneratedArt::every_sheet());
  Art apart(generated.resources);
  ArtResources resources = generated.resources;
  resources.pack_sheets = true;
  resources.renderer = target.renderer();
  Art packed(resources);
  ASSERT_EQ(packed.atlases().size(), 2u);
  for (const std::string map : {"courtyard", "corridor", "well"}) {
    SCOPED_TRACE(map);
    CrowdFixture fixture(map);
    ::Run& run = fixture.run;
    place_crowd(fixture, map);
    const Frame plain = draw(target, run, apart, "packed_" + map + "_apart");
    const Frame from_pages = draw(target, run, packed, "packed_" + map);
    // Plain shapes drawn from a page's white texel go through the software renderer's textured path, which rounds
    // faint colours a few levels apart from its fill path (the well's wide ripples): nothing a player could see.
    EXPECT_LE(difference(plain.pixels, from_pages.pixels).worst, 4);
    // The bodies no longer change pictures at every step of the depth order.
    EXPECT_LT(from_pages.batches * 3, plain.batches * 2) << from_pages.batches << " against " << plain.batches;
  }
}

TEST(PackedArtOnScreen, PackedSheetsAreLetGoAndThePagesComeBackWholeAfterAReset) {
  SoftwareTarget target(static_cast<int>(kView.x * kScale), static_cast<int>(kView.y * kScale));
  GeneratedArt generated(target.renderer(), GeneratedArt::every_sheet());
  ArtResources resources = generated.resources;
  resources.pack_sheets = true;
  resources.renderer = target.renderer();
  int reads = 0;
  resources.reload_texture = [&](const std::string& path) {
    ++reads;
    const Surface file(std::string(YD_ASSET_DIR) + path.substr(std::string("assets").size()));
    return file.sdl() != nullptr && generated.resources.textures.at(path)->reload(target.renderer(), file.sdl());
  };
  Art art(resources);
  // Once on the pages the sheets hold no pixels of their own.
  ASSERT_GT(art.packed_sheets().size(), 40u);
  for (const auto& [path, texture] : art.packed_sheets()) {
    EXPECT_TRUE(texture->released()) << path;
    EXPECT_EQ(texture->sdl(), nullptr) << path;
  }
  CrowdFixture fixture("well");
  place_crowd(fixture, "well");
  const Frame before = draw(target, fixture.run, art, "packed_well_before_reset");
  // The renderer loses its targets: blank pages draw a different frame.
  for (const Atlas& atlas : art.atlases()) {
    for (const TexturePtr& page : atlas.pages()) ASSERT_TRUE(page->remake_target(target.renderer()));
  }
  EXPECT_NE(draw(target, fixture.run, art, "packed_well_blank_pages").pixels, before.pixels);
  // Drawn again from the sheets read back from their files: the same frame, and the sheets let go again.
  EXPECT_TRUE(art.redraw_atlases(target.renderer()));
  EXPECT_EQ(reads, static_cast<int>(art.packed_sheets().size()));
  EXPECT_EQ(draw(target, fixture.run, art, "packed_well_after_reset").pixels, before.pixels);
  for (const auto& [path, texture] : art.packed_sheets()) EXPECT_TRUE(texture->released()) << path;
}

TEST(PackedArtOnScreen, OnOpenGLOneTrimmedPremultipliedPageShowsTheCrowdAsTheSheetsDo) {
  GlTarget target(static_cast<int>(kView.x * kScale), static_cast<int>(kView.y * kScale));
  SDL_Renderer* r = target.renderer();
  if (r == nullptr) GTEST_SKIP() << "no OpenGL renderer on SDL's offscreen driver here";
  if (!Texture::blends_premultiplied(r)) GTEST_SKIP() << "this renderer cannot blend premultiplied colour";
  GeneratedArt generated(r, GeneratedArt::every_sheet());
  ArtResources resources = generated.resources;
  resources.pack_sheets = true;
  resources.renderer = r;
  Art apart(generated.resources);
  resources.premultiply = false;
  Art plain(resources);
  resources.premultiply = true;
  Art premultiplied(resources);
  ASSERT_FALSE(plain.atlases()[0].pages()[0]->premultiplied());
  ASSERT_TRUE(premultiplied.atlases()[0].pages()[0]->premultiplied());
  ASSERT_EQ(premultiplied.atlases().size(), 1u);
  ASSERT_EQ(premultiplied.atlases()[0].pages().size(), 1u) << "every cell trimmed to its painted part fits one page";
  // Sampled texel by texel. Filtered, the two differ along every outline by design: a plain page mixes in the
  // colour of the clear texels beside a figure (a dark fringe), a premultiplied one does not.
  for (const Art* art : {&plain, &premultiplied}) {
    for (const Atlas& atlas : art->atlases()) {
      for (const TexturePtr& page : atlas.pages()) SDL_SetTextureScaleMode(page->sdl(), SDL_ScaleModeNearest);
    }
  }
  for (const auto& [path, texture] : generated.resources.textures) {
    if (texture->sdl() != nullptr) SDL_SetTextureScaleMode(texture->sdl(), SDL_ScaleModeNearest);
  }
  const auto draw_gl = [&](::Run& run, Art& art, const std::string& name) {
    World world(run, art);
    world.view_size = kView;
    world.sync_visuals();
    SdlCanvas canvas(r);
    canvas.begin_frame({0, 0, 0, 1});
    canvas.scale(kScale);
    world.draw(canvas);
    canvas.flush();
    Frame frame{target.read(), canvas.batches_sent()};
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormatFrom(frame.pixels.data(), target.width(), target.height(), 32,
                                                           target.width() * 4, SDL_PIXELFORMAT_ARGB8888);
    const auto dir = std::filesystem::path(YD_ASSET_DIR).parent_path() / "screenshots" / "world";
    std::filesystem::create_directories(dir);
    IMG_SavePNG(shot, (dir / (name + ".png")).c_str());
    SDL_FreeSurface(shot);
    return frame;
  };
  for (const std::string map : {"courtyard", "corridor", "well"}) {
    SCOPED_TRACE(map);
    CrowdFixture fixture(map);
    place_crowd(fixture, map);
    const Frame sheets = draw_gl(fixture.run, apart, "gl_sheets_" + map);
    const Frame plain_page = draw_gl(fixture.run, plain, "gl_plain_page_" + map);
    const Frame page = draw_gl(fixture.run, premultiplied, "gl_premultiplied_page_" + map);
    // Colour times alpha is rounded once more on a premultiplied page: two levels at most.
    EXPECT_LE(difference(plain_page.pixels, page.pixels).worst, 2);
    // The same figures in the same places as from the sheets themselves, every cell trimmed to its painted part:
    // only a few dozen pixels differ, in single columns at the edges of plain shapes drawn from the page's white
    // texel (as they do with whole sheets packed).
    const Difference from_sheets = difference(sheets.pixels, page.pixels, 4);
    EXPECT_LT(from_sheets.over, 100) << "worst " << from_sheets.worst;
    // One page, and the flashing bodies' light in its batch: the floor, the page, and nothing else.
    EXPECT_LE(page.batches, 3u) << "against " << plain_page.batches << " from a plain page, " << sheets.batches
                                << " from the sheets";
  }
}

}  // namespace
