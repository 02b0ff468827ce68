// The generated pictures judged as a player sees them: every frame has paint and none is cut off at its cell,
// no two creatures share one silhouette, every creature stands out from its map's floor, the floors tile
// without a seam, and no picture ships twice under two names.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "GeneratedFiles.h"
#include "enemies/Roster.h"
#include "world/logic/EnemyArt.h"
#include "world/logic/SheetCatalog.h"

namespace {

using generated::lightness;
using generated::PixelRect;
using generated::pixels_of;
using generated::sheet_path;
using generated::Surface;

const SheetCatalog& catalog() {
  return SheetCatalog::merged();
}

// Every sheet picture, decoded once for the whole file.
const Surface& picture(std::string_view key) {
  static std::map<std::string, std::unique_ptr<Surface>, std::less<>> cache;
  auto it = cache.find(key);
  if (it == cache.end()) it = cache.emplace(std::string(key), std::make_unique<Surface>(sheet_path(key))).first;
  return *it->second;
}

// The crop of a region in its shipped picture.
PixelRect crop_of(const SheetRecord& sheet, int index) {
  const Surface& pic = picture(sheet.key);
  return pixels_of(SheetCatalog::scaled_regions(sheet, {pic.w(), pic.h()})[static_cast<size_t>(index)]);
}

// A picture that is one region over the whole of it (floors, backdrops) has no cell edge of its own.
bool whole_picture(const SheetRecord& sheet) {
  return sheet.count() == 1 && sheet.regions[0].x == 0 && sheet.regions[0].w >= sheet.source_size.w - 1;
}

// Every creature's look: the enemy pose looks and the older enemy looks of the base table.
std::vector<std::string_view> creature_looks() {
  std::vector<std::string_view> out;
  for (const auto& row : EnemyArt::appearances()) out.push_back(row.id);
  for (const auto& row : SheetCatalog::base_appearances()) {
    if (row.id.substr(0, 4) == "hero" || row.id == "keeper_echo") continue;
    out.push_back(row.id);
  }
  return out;
}

// A look's standing frame as a coverage mask (alpha at least half) over the box its silhouette fills, sampled
// on a grid of BOX x BOX cells, and the silhouette's width over its height.
constexpr int BOX = 24;
struct Silhouette {
  std::vector<bool> cells;
  double aspect = 1.0;
};

Silhouette silhouette_of(std::string_view look_id) {
  const Appearance& look = *catalog().appearance(look_id);
  const SheetRecord& sheet = *catalog().sheet(look.key);
  const Surface& pic = picture(look.key);
  const PixelRect c = crop_of(sheet, look.region(0));
  int x0 = c.x1, y0 = c.y1, x1 = c.x0 - 1, y1 = c.y0 - 1;
  for (int y = c.y0; y < c.y1; ++y) {
    for (int x = c.x0; x < c.x1; ++x) {
      if (pic.alpha(x, y) < 128) continue;
      x0 = std::min(x0, x);
      y0 = std::min(y0, y);
      x1 = std::max(x1, x);
      y1 = std::max(y1, y);
    }
  }
  Silhouette s;
  s.cells.assign(BOX * BOX, false);
  if (x1 < x0) return s;
  const double w = x1 - x0 + 1;
  const double h = y1 - y0 + 1;
  s.aspect = w / h;
  // Each cell is on when at least half of its 4 x 4 sample points fall on the silhouette.
  for (int j = 0; j < BOX; ++j) {
    for (int i = 0; i < BOX; ++i) {
      int on = 0;
      for (int q = 0; q < 4; ++q) {
        for (int p = 0; p < 4; ++p) {
          const int x = x0 + static_cast<int>((i + (p + 0.5) / 4.0) * w / BOX);
          const int y = y0 + static_cast<int>((j + (q + 0.5) / 4.0) * h / BOX);
          on += pic.alpha(x, y) >= 128;
        }
      }
      s.cells[static_cast<size_t>(j * BOX + i)] = on >= 8;
    }
  }
  return s;
}

double overlap(const Silhouette& a, const Silhouette& b) {
  int both = 0, either = 0;
  for (size_t k = 0; k < a.cells.size(); ++k) {
    both += a.cells[k] && b.cells[k];
    either += a.cells[k] || b.cells[k];
  }
  return either ? static_cast<double>(both) / either : 1.0;
}

}  // namespace

TEST(GeneratedArt, EveryFrameHasPaintAndNoneIsCutAtItsCell) {
  // Painters clip every frame two shipped pixels inside its cell; paint that reaches the clip would show in
  // this band, so the band must stay clear: a figure, glow or icon cut off at its cell edge fails here.
  constexpr int BAND = 4;
  for (const auto& sheet : catalog().sheets()) {
    const Surface& pic = picture(sheet.key);
    ASSERT_NE(pic.s, nullptr) << sheet.key;
    for (int i = 0; i < sheet.count(); ++i) {
      const PixelRect c = crop_of(sheet, i);
      int painted = 0;
      int at_edge = 0;
      for (int y = c.y0; y < c.y1; ++y) {
        for (int x = c.x0; x < c.x1; ++x) {
          const uint8_t a = pic.alpha(x, y);
          painted += a >= 16;
          const bool band = x < c.x0 + BAND || y < c.y0 + BAND || x >= c.x1 - BAND || y >= c.y1 - BAND;
          at_edge += band && a >= 8;
        }
      }
      const int area = (c.x1 - c.x0) * (c.y1 - c.y0);
      EXPECT_GE(painted, std::max(4, area / 200)) << sheet.key << " region " << i << " has no paint";
      if (!whole_picture(sheet)) {
        EXPECT_EQ(at_edge, 0) << sheet.key << " region " << i << " is cut at its cell edge";
      }
    }
  }
}

TEST(GeneratedArt, NoTwoCreaturesShareASilhouette) {
  // Two looks are too alike when their standing silhouettes, each scaled to fill the same box, overlap by
  // MAX_OVERLAP or more (intersection over union of the box cells) and their proportions differ by less than a
  // quarter. The crab and the spider of the older art, one ant-like body on different legs, overlapped by 0.46
  // with the same proportions (1.53 and 1.54).
  constexpr double MAX_OVERLAP = 0.45;
  constexpr double SAME_PROPORTIONS = 1.25;
  const auto looks = creature_looks();
  std::vector<Silhouette> shapes;
  for (const auto id : looks) shapes.push_back(silhouette_of(id));
  std::vector<std::pair<double, std::string>> alike;
  for (size_t i = 0; i < looks.size(); ++i) {
    for (size_t j = i + 1; j < looks.size(); ++j) {
      const double proportions =
          std::max(shapes[i].aspect, shapes[j].aspect) / std::min(shapes[i].aspect, shapes[j].aspect);
      if (proportions >= SAME_PROPORTIONS) continue;
      const double o = overlap(shapes[i], shapes[j]);
      if (o >= MAX_OVERLAP) alike.push_back({o, std::string(looks[i]) + " and " + std::string(looks[j])});
    }
  }
  std::sort(alike.rbegin(), alike.rend());
  for (const auto& [o, pair] : alike) ADD_FAILURE() << pair << " overlap by " << o;
  std::printf("silhouette pairs too alike: %zu\n", alike.size());
}

namespace {

// The floor a map's creatures stand on, and its mean lightness and spread.
struct FloorTone {
  double mean = 0.0;
  double spread = 0.0;
};

FloorTone floor_tone(std::string_view map) {
  const Surface& pic = picture(std::string(map) + "_floor_experience_r2");
  double sum = 0, sq = 0;
  for (int y = 0; y < pic.h(); ++y) {
    for (int x = 0; x < pic.w(); ++x) {
      const double l = lightness(pic.pixel(x, y));
      sum += l;
      sq += l * l;
    }
  }
  const double n = static_cast<double>(pic.w()) * pic.h();
  return {sum / n, std::sqrt(std::max(0.0, sq / n - (sum / n) * (sum / n)))};
}

// The mean lightness of a look's standing frame, over its pixels of at least half cover.
double figure_lightness(std::string_view look_id) {
  const Appearance& look = *catalog().appearance(look_id);
  const Surface& pic = picture(look.key);
  const PixelRect c = crop_of(*catalog().sheet(look.key), look.region(0));
  double sum = 0;
  int n = 0;
  for (int y = c.y0; y < c.y1; ++y) {
    for (int x = c.x0; x < c.x1; ++x) {
      if (pic.alpha(x, y) < 128) continue;
      sum += lightness(pic.pixel(x, y));
      ++n;
    }
  }
  return n ? sum / n : 0.0;
}

}  // namespace

TEST(GeneratedArt, EveryCreatureStandsOutFromItsFloor) {
  // Value contrast, in CIE L* (0 black, 100 white): the floors are dark and quiet, and every creature's
  // standing frame is, on average, at least MIN_CONTRAST lighter than the floor of the map it belongs to.
  constexpr double MAX_FLOOR_LIGHTNESS = 24.0;
  constexpr double MAX_FLOOR_SPREAD = 6.0;
  constexpr double MIN_CONTRAST = 22.0;
  std::map<std::string, FloorTone> floors;
  for (const char* map : {"courtyard", "corridor", "well"}) {
    const FloorTone t = floor_tone(map);
    EXPECT_LE(t.mean, MAX_FLOOR_LIGHTNESS) << map;
    EXPECT_LE(t.spread, MAX_FLOOR_SPREAD) << map << " floor is too busy";
    floors[map] = t;
    std::printf("%s floor: L* %.1f, spread %.1f\n", map, t.mean, t.spread);
  }
  double weakest = 100;
  std::string weakest_id;
  for (const auto id : creature_looks()) {
    const std::string map = Roster::map_for(id);
    ASSERT_TRUE(floors.count(map)) << id << " has no map";
    const double contrast = figure_lightness(id) - floors[map].mean;
    EXPECT_GE(contrast, MIN_CONTRAST) << id << " on the " << map << " floor";
    if (contrast < weakest) {
      weakest = contrast;
      weakest_id = std::string(id);
    }
  }
  std::printf("weakest contrast: %s %.1f\n", weakest_id.c_str(), weakest);
}

TEST(GeneratedArt, FloorsTileWithoutASeam) {
  // Laid side by side, a floor's last column meets its first and its last row its first: the step across
  // that join must look like any step between neighbouring columns inside the picture, and the edges are as
  // light as the middle (no vignette).
  for (const auto& sheet : catalog().sheets()) {
    if (std::string_view(sheet.key).find("floor") == std::string_view::npos) continue;
    SCOPED_TRACE(std::string(sheet.key));
    const Surface& pic = picture(sheet.key);
    const auto step = [&](int x0, int y0, int x1, int y1) {
      return std::fabs(lightness(pic.pixel(x0, y0)) - lightness(pic.pixel(x1, y1)));
    };
    double across = 0, inside = 0;
    for (int y = 0; y < pic.h(); ++y) {
      across += step(pic.w() - 1, y, 0, y);
      inside += step(pic.w() / 2 - 1, y, pic.w() / 2, y);
    }
    for (int x = 0; x < pic.w(); ++x) {
      across += step(x, pic.h() - 1, x, 0);
      inside += step(x, pic.h() / 2 - 1, x, pic.h() / 2);
    }
    EXPECT_LT(across, inside * 1.5 + 1.0) << "a seam where the floor repeats";
    double edge = 0, middle = 0;
    int ne = 0, nm = 0;
    for (int y = 0; y < pic.h(); ++y) {
      for (int x = 0; x < pic.w(); ++x) {
        const bool border = x < pic.w() / 10 || x >= pic.w() * 9 / 10 || y < pic.h() / 10 || y >= pic.h() * 9 / 10;
        const bool centre = std::abs(x - pic.w() / 2) < pic.w() / 5 && std::abs(y - pic.h() / 2) < pic.h() / 5;
        if (border) edge += lightness(pic.pixel(x, y)), ++ne;
        if (centre) middle += lightness(pic.pixel(x, y)), ++nm;
      }
    }
    EXPECT_NEAR(edge / ne, middle / nm, 3.0) << "the floor darkens toward its edges";
  }
}

TEST(GeneratedArt, NoPictureShipsTwice) {
  // Two sheet keys never share one picture: every sheet's pixels differ from every other sheet's.
  std::map<uint64_t, std::string> seen;
  for (const auto& sheet : catalog().sheets()) {
    const Surface& pic = picture(sheet.key);
    uint64_t h = 1469598103934665603ull ^ static_cast<uint64_t>(pic.w() * 31 + pic.h());
    for (int y = 0; y < pic.h(); ++y) {
      for (int x = 0; x < pic.w(); ++x) {
        const uint8_t* p = pic.pixel(x, y);
        for (int k = 0; k < 4; ++k) h = (h ^ p[k]) * 1099511628211ull;
      }
    }
    const auto [it, fresh] = seen.emplace(h, std::string(sheet.key));
    EXPECT_TRUE(fresh) << sheet.key << " is the same picture as " << it->second;
  }
}
