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
#include "run/RunRules.h"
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

// A look's standing frame as a silhouette: its pixels of at least half cover, scaled into a square box of
// BOX x BOX cells, its longer side filling the box and the other centred in it (so its proportions count). A
// cell is on when at least half of its 4 x 4 sample points fall on the silhouette.
constexpr int BOX = 16;
using Silhouette = std::vector<bool>;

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
  Silhouette s(BOX * BOX, false);
  if (x1 < x0) return s;
  const double w = x1 - x0 + 1;
  const double h = y1 - y0 + 1;
  const double side = std::max(w, h);
  const auto covered = [&](double x, double y) {
    const int px = static_cast<int>(std::floor(x));
    const int py = static_cast<int>(std::floor(y));
    return px >= x0 && px <= x1 && py >= y0 && py <= y1 && pic.alpha(px, py) >= 128;
  };
  for (int j = 0; j < BOX; ++j) {
    for (int i = 0; i < BOX; ++i) {
      int on = 0;
      for (int q = 0; q < 4; ++q) {
        for (int p = 0; p < 4; ++p) {
          const double u = (i + (p + 0.5) / 4.0) / BOX - 0.5;
          const double v = (j + (q + 0.5) / 4.0) / BOX - 0.5;
          on += covered(x0 + w / 2 + u * side, y0 + h / 2 + v * side);
        }
      }
      s[static_cast<size_t>(j * BOX + i)] = on >= 8;
    }
  }
  return s;
}

// How alike two silhouettes are: the share of cells on which they agree, corrected for the agreement two
// shapes of the same fill would reach by chance (Cohen's kappa): 1 for one shape, about 0 for unrelated ones.
double alike(const Silhouette& a, const Silhouette& b) {
  double agree = 0, fa = 0, fb = 0;
  const auto n = static_cast<double>(a.size());
  for (size_t k = 0; k < a.size(); ++k) {
    agree += a[k] == b[k];
    fa += a[k];
    fb += b[k];
  }
  fa /= n;
  fb /= n;
  const double chance = fa * fb + (1 - fa) * (1 - fb);
  return chance < 1.0 ? (agree / n - chance) / (1.0 - chance) : 1.0;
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

TEST(GeneratedArt, NoTwoCreaturesOfOneSizeShareASilhouette) {
  // Two looks of the same size class (normals 24-36 units tall, elites 34-54, bosses 72-96: a player tells
  // the classes apart by size alone) are too alike when their standing silhouettes, scaled to the same box,
  // agree by MAX_ALIKE or more beyond chance. The crab and the spider of the older art, one ant-like body on
  // different legs, agreed by 0.53.
  constexpr double MAX_ALIKE = 0.5;
  const RunRules rules;
  std::map<std::string, std::string, std::less<>> tier;
  for (const auto& spec : rules.enemy_specs) tier[spec.id] = spec.tier;
  const auto looks = creature_looks();
  std::vector<Silhouette> shapes;
  for (const auto id : looks) shapes.push_back(silhouette_of(id));
  std::vector<std::pair<double, std::string>> pairs;
  for (size_t i = 0; i < looks.size(); ++i) {
    for (size_t j = i + 1; j < looks.size(); ++j) {
      const auto a = tier.find(looks[i]);
      const auto b = tier.find(looks[j]);
      ASSERT_TRUE(a != tier.end() && b != tier.end()) << looks[i] << " or " << looks[j] << " has no tier";
      if (a->second != b->second) continue;
      const double k = alike(shapes[i], shapes[j]);
      if (k >= MAX_ALIKE) pairs.push_back({k, std::string(looks[i]) + " and " + std::string(looks[j])});
    }
  }
  std::sort(pairs.rbegin(), pairs.rend());
  for (const auto& [k, pair] : pairs) ADD_FAILURE() << pair << " share a silhouette (" << k << ")";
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
