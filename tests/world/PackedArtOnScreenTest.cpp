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
    for (EnemySpec& spec : run.rules->enemy_specs) spec.quota = 0;
    // Every roster enemy of the map twice in a ring around the traveler, one in three flashing from a hit (its
    // bright copy is an additive pass), among the map's ruins.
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
    const Frame plain = draw(target, run, apart, "packed_" + map + "_apart");
    const Frame from_pages = draw(target, run, packed, "packed_" + map);
    // Plain shapes drawn from a page's white texel go through the software renderer's textured path, which rounds
    // faint colours a few levels apart from its fill path (the well's wide ripples): nothing a player could see.
    int worst = 0;
    for (size_t p = 0; p < plain.pixels.size(); ++p) {
      for (int shift = 0; shift < 32; shift += 8) {
        const int a = static_cast<int>((plain.pixels[p] >> shift) & 255u);
        const int b = static_cast<int>((from_pages.pixels[p] >> shift) & 255u);
        worst = std::max(worst, std::abs(a - b));
      }
    }
    EXPECT_LE(worst, 4);
    // The bodies no longer change pictures at every step of the depth order.
    EXPECT_LT(from_pages.batches * 3, plain.batches * 2) << from_pages.batches << " against " << plain.batches;
  }
}

}  // namespace
