// One frame of the canvas: 2,000 textured, tinted quads of 32 x 32 pixels from one sprite sheet, drawn into a
// 1280 x 720 frame on the software renderer (the renderer every machine has; there the time is the renderer's
// blending of two million pixels, and a GPU renderer only does better). The canvas batches them into one geometry
// call. A second case alternates two sheets, the worst case for batching; a third draws quads of 2 x 2 pixels, so
// that what is left is the canvas's own work of building and sending the geometry.

#include <benchmark/benchmark.h>

#include <SDL.h>

#include "platform/SdlCanvas.h"
#include "support/SoftwareTarget.h"

namespace {

TexturePtr sheet(SDL_Renderer* renderer, uint32_t colour) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, colour);
  TexturePtr t = Texture::from_surface(renderer, s);
  SDL_FreeSurface(s);
  return t;
}

void draw_quads(benchmark::State& state, bool two_sheets, double side) {
  SoftwareTarget target(1280, 720);
  TexturePtr a = sheet(target.renderer(), 0xc0e0a060u);
  TexturePtr b = sheet(target.renderer(), 0xc060a0e0u);
  {
    SdlCanvas canvas(target.renderer());
    const uint64_t before = canvas.batches_sent();
    uint64_t frames = 0;
    for (auto _ : state) {
      canvas.begin_frame({0.05, 0.07, 0.1, 1});
      for (int i = 0; i < 2000; ++i) {
        const TexturePtr& t = two_sheets && (i % 2) ? b : a;
        const Rect region{static_cast<double>((i % 8) * 32), static_cast<double>(((i / 8) % 8) * 32), 32, 32};
        const Rect dest{static_cast<double>((i * 37) % 1248), static_cast<double>((i * 53) % 688), side, side};
        canvas.draw_picture({t, region}, dest, {1.0, 0.9, 0.8, 0.9}, i % 3 == 0);
      }
      canvas.flush();
      SDL_RenderFlush(target.renderer());
      ++frames;
    }
    state.counters["batches/frame"] = static_cast<double>(canvas.batches_sent() - before) / static_cast<double>(frames);
  }
}

void BM_Canvas2000Quads(benchmark::State& state) { draw_quads(state, false, 32); }
void BM_Canvas2000QuadsTwoSheets(benchmark::State& state) { draw_quads(state, true, 32); }
void BM_Canvas2000TinyQuads(benchmark::State& state) { draw_quads(state, false, 2); }
BENCHMARK(BM_Canvas2000Quads)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Canvas2000QuadsTwoSheets)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Canvas2000TinyQuads)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
