// The splash's load of its whole start-up list: two requests in flight, decoded on the loader's workers,
// textures made on the main thread, polled as fast as frames would come. Two lists: the generated assets of the
// build (`assets/` beside this program, when they have been made), and a stand-in at the ceiling of the art's
// budget: 83 sprite sheets of 680 x 680 (about 150 MB decoded, the most that may load at start), the interface
// pictures, the two CJK font collections, a minute of title music and the interface cues. The goal is under
// 1.0 s, so that the 1.55 s splash is never extended.

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "platform/Scene.h"
#include "platform/ThreadedLoader.h"
#include "profile/Profile.h"
#include "shell/StartupContext.h"
#include "shell/logic/StartupLoadList.h"
#include "support/AssetFixture.h"
#include "support/SoftwareTarget.h"

namespace {

// A painted-looking picture: soft gradients with a little grain, which compresses like the generated art does.
void painted_png(const AssetFixture& assets, const std::string& path, int w, int h, uint32_t seed) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  auto* px = static_cast<uint32_t*>(s->pixels);
  uint32_t state = seed * 2654435761u + 1;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      state = state * 1664525u + 1013904223u;
      const uint32_t grain = (state >> 28) & 0x7;
      const uint32_t r = (x * 255 / w + grain) & 0xff;
      const uint32_t g = (y * 255 / h + grain) & 0xff;
      const uint32_t b = static_cast<uint32_t>(128 + 100 * std::sin((x + y) * 0.02)) & 0xff;
      const uint32_t a = ((x / 85 + y / 85) % 3 == 0) ? 0u : 255u;  // transparent gutters between figures
      px[static_cast<size_t>(y) * (s->pitch / 4) + x] = (a << 24) | (r << 16) | (g << 8) | b;
    }
  }
  assets.png(path, s);
  SDL_FreeSurface(s);
}

struct Fixture {
  Fixture() {
    for (int i = 0; i < 83; ++i) sheets.push_back("sheet_" + std::to_string(i));
    const std::string credits =
        R"({"sfx": [{"id": "ui", "files": [{"file": "assets/audio/sfx/ui_0.ogg"}, {"file": "assets/audio/sfx/ui_1.ogg"}]},
                    {"id": "ui_select", "files": [{"file": "assets/audio/sfx/ui_select_0.ogg"}]},
                    {"id": "ui_confirm", "files": [{"file": "assets/audio/sfx/ui_confirm_0.ogg"}]},
                    {"id": "skill_prepare", "files": [{"file": "assets/audio/sfx/skill_prepare_0.ogg"}]}]})";
    assets.text(std::string(StartupLoadList::CREDITS), credits);
    uint32_t seed = 1;
    for (const std::string& path : StartupLoadList::build(sheets, credits)) {
      if (path.ends_with(".png")) painted_png(assets, path, path.find("sheet_") != std::string::npos ? 680 : 512, 512,
                                              seed++);
      else if (path.ends_with(".ogg")) assets.ogg(path, path == StartupLoadList::TITLE_MUSIC ? 60.0 : 0.4, 44100);
    }
    assets.font(std::string(StartupLoadList::SANS_FONT), "NotoSansCJK-Regular.ttc");
    assets.font(std::string(StartupLoadList::SERIF_FONT), "NotoSerifCJK-Regular.ttc");
  }
  AssetFixture assets;
  std::vector<std::string> sheets;
};

// Loads the whole list from a root until it is done; the assets loaded.
size_t load_all(benchmark::State& state, const std::string& root, const std::vector<std::string>& sheets) {
  SoftwareTarget target(64, 64);
  auto scene = std::make_shared<Asset>();
  scene->kind = AssetKind::scene;
  scene->scene = [] { return nullptr; };
  size_t loaded = 0;
  for (auto _ : state) {
    // A fresh loader each time: nothing is cached, as at a real start.
    ThreadedLoader loader(target.renderer(), root);
    loader.add_builtin(std::string(StartupLoadList::MAIN_SCENE), scene);
    StartupContext context(loader, [] { return std::make_shared<Profile>(); }, sheets);
    context.begin();
    while (!context.load_finished && context.failure.empty()) {
      context.poll();
      SDL_Delay(0);
    }
    if (!context.failure.empty()) state.SkipWithError(("failed: " + context.failure).c_str());
    loaded = context.resources.size();
  }
  return loaded;
}

void BM_StartupLoadAtBudget(benchmark::State& state) {
  static Fixture fixture;
  state.counters["assets"] = static_cast<double>(load_all(state, fixture.assets.root(), fixture.sheets));
}
BENCHMARK(BM_StartupLoadAtBudget)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_StartupLoadGenerated(benchmark::State& state) {
  const std::string root = ThreadedLoader::executable_root();
  if (!std::filesystem::exists(root + "assets/art/title_logo.png")) {
    state.SkipWithError("no generated assets beside the program (build the `assets` target)");
    return;
  }
  state.counters["assets"] =
      static_cast<double>(load_all(state, root, StartupLoadList::sheet_keys()));
}
BENCHMARK(BM_StartupLoadGenerated)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
