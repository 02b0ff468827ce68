// The generated assets the game loads: every start-up picture, sound, track and font exists and decodes, every
// sheet region lies inside its picture with transparent edges, every cue the game plays has its catalogue entry,
// every track loops without a seam, and generating again gives the same bytes.

#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "GeneratedFiles.h"
#include "audio/logic/CueCatalog.h"
#include "audio/logic/Cues.h"
#include "base/JsonReader.h"
#include "platform/AssetPath.h"
#include "world/logic/CombatArtSheets.h"
#include "world/logic/EnemyArt.h"
#include "world/logic/ExperienceArt.h"
#include "world/logic/GrowthArt.h"
#include "world/logic/Regions.h"
#include "world/logic/SheetCatalog.h"

namespace {

using generated::decode;
using generated::Decoded;
using generated::exists;
using generated::file_of;
using generated::read;
using generated::ROOT;
using generated::Surface;

// The start-up pictures: the three interface pictures, every sheet of the five tables, then four more.
std::vector<std::string> startup_pictures() {
  std::vector<std::string> out = {"assets/art/startup_controls.png", "assets/art/ui_modular_background.png",
                                  "assets/art/ui_action_symbols.png"};
  // The braced list needs one common type, so the five sheets() calls must all return the same
  // table type. A sixth table joins the check by being added here.
  for (const auto table : {Regions::sheets(), CombatArtSheets::sheets(), EnemyArt::sheets(), ExperienceArt::sheets(),
                           GrowthArt::sheets()}) {
    for (const auto& s : table) out.push_back("assets/art/" + std::string(s.key) + ".png");
  }
  for (const char* p : {"assets/art/ui_paint_experience_r2.png", "assets/art/ui_traveler_reference.png",
                        "assets/art/ui_shadow_core.png", "assets/art/ui_growth_icons_experience_r1.png"}) {
    out.push_back(p);
  }
  return out;
}

// The image and font libraries are started once for the whole suite, before its first test, and
// shut down after its last. TTF_OpenFont needs TTF_Init to have run, so a test that opens fonts
// belongs in this fixture.
class GeneratedAssets : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    IMG_Init(IMG_INIT_PNG);
    TTF_Init();
  }
  static void TearDownTestSuite() {
    TTF_Quit();
    IMG_Quit();
  }
};

}  // namespace

TEST_F(GeneratedAssets, StartupPicturesDecodeWithinTheMemoryBudget) {
  const auto paths = startup_pictures();
  // The 83 is the sum of the sheets in the five tables. Adding or removing a sheet there means
  // changing this number too, which makes growth of the start-up list a deliberate step.
  EXPECT_EQ(paths.size(), 3U + 83U + 4U);
  double bytes = 0;
  for (const auto& p : paths) {
    // The surface is freed at the end of each pass, so the test holds one decoded picture at a
    // time while it adds up the cost of all of them.
    Surface pic(file_of(p));
    ASSERT_NE(pic.s, nullptr) << p << ": " << IMG_GetError();
    // Four bytes for each RGBA pixel: a 1536 x 960 picture adds 5,898,240 bytes, about 5.9 MB.
    // Starting with 4.0 keeps the whole product in double.
    bytes += 4.0 * pic.s->w * pic.s->h;
  }
  // Taken before fonts and audio are added, so the printed line can show the pictures' share of
  // the total.
  const double pictures = bytes;
  // The rest of the start-up list: the two font files, the title music and the four interface cues, decoded to
  // 32-bit samples.
  for (const char* f : {"/fonts/NotoSansCJKsc-Regular.otf", "/fonts/NotoSerifCJKsc-Regular.otf"}) {
    // A font counts at its file size, unlike the pictures and sounds, which count at their decoded
    // size.
    bytes += static_cast<double>(read(ROOT + f).size());
  }
  const Decoded title = decode(ROOT + "/audio/music/title.ogg");
  // left holds one channel, so its length is multiplied by the channel count. One minute of stereo
  // at 44100 Hz would add 4 * 2 * 2,646,000 bytes, about 21.2 MB.
  bytes += 4.0 * title.channels * static_cast<double>(title.left.size());
  for (const char* cue : {"ui_0", "ui_1", "ui_select_0", "ui_confirm_0", "skill_prepare_0"}) {
    // No channel factor here: cues are mono, which EveryCueHasAnEntryAndEveryFileDecodes checks
    // for the catalogued files.
    bytes += 4.0 * static_cast<double>(decode(ROOT + "/audio/sfx/" + cue + ".ogg").left.size());
  }
  EXPECT_LT(bytes / 1e6, 160.0) << "everything loaded at start, decoded, in MB";
  std::printf("decoded at start: %.1f MB (pictures %.1f MB)\n", bytes / 1e6, pictures / 1e6);
}

TEST_F(GeneratedAssets, EveryRegionLiesInsideItsPictureWithTransparentEdges) {
  for (const auto& sheet : SheetCatalog::merged().sheets()) {
    SCOPED_TRACE(std::string(sheet.key));
    Surface pic(ROOT + "/art/" + std::string(sheet.key) + ".png");
    ASSERT_NE(pic.s, nullptr);
    // The size comes from the decoded picture, so the regions are checked against the pixels that
    // really exist.
    const SheetSize size = {pic.s->w, pic.s->h};
    const auto crops = SheetCatalog::scaled_regions(sheet, size);
    int opaque_edges = 0;
    for (size_t i = 0; i < crops.size(); ++i) {
      const Rect& c = crops[i];
      EXPECT_GE(c.x, 0.0);
      EXPECT_GE(c.y, 0.0);
      // The small allowance absorbs floating-point rounding in a region that ends exactly on the
      // picture's border.
      EXPECT_LE(c.end().x, size.w + 1e-6);
      EXPECT_LE(c.end().y, size.h + 1e-6);
      // The outermost whole pixels of a frame are left clear, so filtering never pulls in a neighbour; pictures
      // that are one region covering the whole picture (floors, backdrops) are exempt.
      if (crops.size() == 1 && c.w >= size.w - 1) continue;
      // Rounds inwards to pixels that lie wholly inside the region. A region from 10.4 to 20.6
      // gives x0 = 11 and x1 = 19, both inclusive; pixels_of in GeneratedFiles.h would give an
      // exclusive end of 20 instead.
      const int x0 = static_cast<int>(std::ceil(c.x));
      const int y0 = static_cast<int>(std::ceil(c.y));
      const int x1 = static_cast<int>(std::floor(c.end().x)) - 1;
      const int y1 = static_cast<int>(std::floor(c.end().y)) - 1;
      // Adds one for each column whose top or bottom pixel is not fully clear; the next loop does
      // the same for rows. Corner pixels are seen by both loops, so the total shows how bad a
      // sheet is and is not an exact pixel count.
      for (int x = x0; x <= x1; ++x) opaque_edges += pic.alpha(x, y0) != 0 || pic.alpha(x, y1) != 0;
      for (int y = y0; y <= y1; ++y) opaque_edges += pic.alpha(x0, y) != 0 || pic.alpha(x1, y) != 0;
    }
    EXPECT_EQ(opaque_edges, 0);
  }
}

TEST_F(GeneratedAssets, OtherPicturesDecode) {
  for (const char* p : {"ui_pause_ink_v1.png", "ui_pause_ribbon_v1.png"}) {
    Surface pic(ROOT + "/art/" + p);
    EXPECT_NE(pic.s, nullptr) << p;
  }
  for (const char* p : {"shadow_disc.svg", "ui_slider_grabber_r2.svg"}) {
    // The stream is opened by hand because IMG_LoadSVG_RW reads from an SDL_RWops and leaves it
    // open, so the close below is needed as well as freeing the surface.
    SDL_RWops* rw = SDL_RWFromFile((ROOT + "/art/" + p).c_str(), "rb");
    ASSERT_NE(rw, nullptr) << p;
    SDL_Surface* s = IMG_LoadSVG_RW(rw);
    EXPECT_NE(s, nullptr) << p;
    SDL_FreeSurface(s);
    SDL_RWclose(rw);
  }
  Surface paint(ROOT + "/art/ui_paint_experience_r2.png");
  ASSERT_NE(paint.s, nullptr);
  EXPECT_GE(paint.s->w, 1514) << "the paint pieces are fixed picture rectangles";
  EXPECT_GE(paint.s->h, 963);
  Surface controls(ROOT + "/art/startup_controls.png");
  ASSERT_NE(controls.s, nullptr);
  EXPECT_GE(controls.s->w, 1536);
  EXPECT_GE(controls.s->h, 960);
}

TEST_F(GeneratedAssets, EveryCueHasAnEntryAndEveryFileDecodes) {
  const auto doc = JsonReader::parse(read(ROOT + "/audio/credits.json"));
  ASSERT_TRUE(doc.has_value());
  const JsonReader sfx = JsonReader(*doc)["sfx"];
  ASSERT_TRUE(sfx.is_array());
  // Keeps every id in file order, repeats included, so that the count at the end can reveal a
  // duplicate entry.
  std::vector<std::string> ids;
  for (size_t i = 0; i < sfx.size(); ++i) {
    const JsonReader entry = sfx[i];
    const std::string id = entry["id"].text_or("");
    ids.push_back(id);
    // Catches an entry whose id the game does not know; the loop over Cues::names() below catches
    // the opposite, a known cue without an entry.
    EXPECT_TRUE(Cues::from_text(id).has_value()) << id;
    const JsonReader files = entry["files"];
    ASSERT_GE(files.size(), 1U) << id;
    for (size_t k = 0; k < files.size(); ++k) {
      const std::string path = files[k]["file"].text_or("");
      const Decoded d = decode(file_of(path));
      EXPECT_TRUE(d.ok) << path;
      EXPECT_EQ(d.channels, 1) << path;
      // The limit is 132,300 samples, which is three seconds at 44.1 kHz.
      EXPECT_LT(d.left.size(), 44100U * 3) << path << ": cues stay short";
      float peak = 0;
      // The peak is the largest absolute sample. The 0.1 it must exceed is 20 dB below full scale.
      for (float v : d.left) peak = std::max(peak, std::fabs(v));
      EXPECT_GT(peak, 0.1f) << path << " is audible";
    }
    // True when the id starts with "ui". Those cues must name the UI bus, and any other cue must
    // leave the bus out or empty, since text_or turns a missing value into an empty one.
    const bool ui = id.rfind("ui", 0) == 0;
    EXPECT_EQ(entry["bus"].text_or(""), ui ? "UI" : "") << id;
  }
  // Footsteps of every map sit under the combat sounds and give their voice up first.
  const CueCatalog catalog = CueCatalog::read(read(ROOT + "/audio/credits.json"), AssetPath::valid);
  for (const CueName step : {CueName::step, CueName::step_leaves, CueName::step_stone, CueName::step_water}) {
    EXPECT_EQ(catalog.priority(step), 0) << Cues::text(step);
    EXPECT_DOUBLE_EQ(catalog.gain_db(step), -16) << Cues::text(step);
  }
  for (const auto name : Cues::names()) {
    EXPECT_NE(std::find(ids.begin(), ids.end(), std::string(name)), ids.end()) << name << " has no entry";
  }
  // With both membership checks passed, equal counts rule out duplicates: names a, b against ids
  // a, b, a pass both checks but fail here with 3 against 2.
  EXPECT_EQ(ids.size(), Cues::names().size());
  EXPECT_TRUE(exists(ROOT + "/audio/sfx/skill_prepare_0.ogg")) << "the splash plays this one by name";
}

TEST_F(GeneratedAssets, TracksAndAmbiencesLoopWithoutASeam) {
  const auto loops = JsonReader::parse(read(ROOT + "/audio/music/loops.json"));
  ASSERT_TRUE(loops.has_value());
  const JsonReader table(*loops);
  // Pairs each key in loops.json with its file name without extension. The two differ for the
  // courtyard tracks, so courtyard_early is found in early.ogg.
  const std::pair<const char*, const char*> tracks[] = {
      {"title", "title"},
      {"courtyard_early", "early"},
      {"courtyard_late", "late"},
      {"courtyard_boss", "boss"},
      {"corridor_early", "corridor_early"},
      {"corridor_late", "corridor_late"},
      {"corridor_boss", "corridor_boss"},
      {"well_early", "well_early"},
      {"well_late", "well_late"},
      {"well_boss", "well_boss"},
      {"side_parkour", "side_parkour"},
      {"side_catch", "side_catch"},
      {"side_pinball", "side_pinball"},
  };
  // Returns the jump at the loop as a multiple of the track's average step between samples, on the
  // first channel. With an average step of 0.02, a jump of 0.1 scores about 5 and passes the limit
  // of 12, while 0.3 scores about 15 and fails. The added 1e-4 keeps a silent track from dividing
  // by zero. loop is an index into left and must be below its size.
  const auto seam = [](const Decoded& d, size_t loop) {
    // The step from the last sample to the loop point, against the track's own sample-to-sample motion.
    double typical = 0;
    for (size_t i = 1; i < d.left.size(); ++i) typical += std::fabs(d.left[i] - d.left[i - 1]);
    typical /= static_cast<double>(d.left.size() - 1);
    return std::fabs(d.left.back() - d.left[loop]) / (typical + 1e-4);
  };
  for (const auto& [key, file] : tracks) {
    SCOPED_TRACE(key);
    const Decoded d = decode(ROOT + "/audio/music/" + file + ".ogg");
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(d.channels, 2);
    const double length = static_cast<double>(d.left.size()) / static_cast<double>(d.rate);
    // A track without an entry gets -1, which fails the next check rather than passing as a loop
    // from the start.
    const double offset = table[key]["loop_offset"].number_or(-1);
    EXPECT_GE(offset, 0.0);
    EXPECT_LT(offset, length - 10.0) << "a loop body of some length";
    // Turns seconds into a sample index: 1.5 s at 44100 Hz is sample 66,150. Rounding avoids
    // landing one sample early when the product falls just under a whole number.
    EXPECT_LT(seam(d, static_cast<size_t>(std::lround(offset * static_cast<double>(d.rate)))), 12.0);
  }
  for (const char* map : {"courtyard", "corridor", "well"}) {
    const Decoded d = decode(ROOT + "/audio/ambience/" + std::string(map) + ".ogg");
    ASSERT_TRUE(d.ok) << map;
    // An ambience has no loop offset, so its last sample is measured against its first.
    EXPECT_LT(seam(d, 0), 12.0) << map;
  }
  // Early and late tracks of a map share their tempo and length, so the late one can take over in step.
  for (const char* map : {"", "corridor_", "well_"}) {
    const std::string early = std::string(map) + "early";
    const std::string late = std::string(map) + "late";
    EXPECT_EQ(decode(ROOT + "/audio/music/" + early + ".ogg").left.size(),
              decode(ROOT + "/audio/music/" + late + ".ogg").left.size())
        << map;
  }
}

TEST_F(GeneratedAssets, FontsAreTheSimplifiedChineseFacesWithTheirLicences) {
  for (const char* f : {"NotoSansCJKsc-Regular.otf", "NotoSerifCJKsc-Regular.otf"}) {
    TTF_Font* font = TTF_OpenFont((ROOT + "/fonts/" + f).c_str(), 16);
    ASSERT_NE(font, nullptr) << f << ": " << TTF_GetError();
    const std::string family = TTF_FontFaceFamilyName(font);
    // The family name's last two letters tell the regional face, and Chinese characters can be
    // drawn differently from one regional face to another.
    EXPECT_EQ(family.substr(family.size() - 2), "SC") << family;
    int w = 0, h = 0;
    EXPECT_EQ(TTF_SizeUTF8(font, "影灯", &w, &h), 0);
    // A full-width character at size 16 is about 16 pixels wide, so a greater width shows that
    // more than one character was measured.
    EXPECT_GT(w, 16);
    TTF_CloseFont(font);
  }
  for (const char* f : {"fonts/OFL.txt", "fonts/Serif-OFL.txt", "licenses/libsdl2-2.0-0.txt",
                        "licenses/libvorbis0a.txt", "audio/licenses/README.txt"}) {
    // read returns an empty string for a file it cannot open, so this one check covers missing as
    // well as near-empty texts.
    EXPECT_GT(read(ROOT + "/" + f).size(), 20U) << f;
  }
  EXPECT_NE(read(ROOT + "/fonts/OFL.txt").find("SIL"), std::string::npos);
}

TEST_F(GeneratedAssets, GeneratingAgainGivesTheSameBytes) {
  const std::string again = ::testing::TempDir() + "yd_assets_again";
  // Paths relative to the assets folder, used both as the --only argument and to find the two
  // copies. They cover pictures, a cue, a track and the catalogue.
  const std::vector<std::string> samples = {"art/roster_courtyard_normal_v0120.png", "art/ui_traveler_reference.png",
                                            "audio/sfx/claw_1.ogg", "audio/music/well_early.ogg", "audio/credits.json"};
  for (const auto& s : samples) {
    // The single quotes keep paths with spaces in one argument. Standard output is discarded, but
    // the tool's error output still reaches the test log.
    const std::string command =
        std::string(YD_ASSET_TOOL) + " --jobs 2 --out '" + again + "' --only '" + s + "' > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const std::string first = read(ROOT + "/" + s);
    // Without this, a file missing from both folders would read as two empty strings and count as
    // identical.
    ASSERT_FALSE(first.empty()) << s;
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both binary contents on a
    // mismatch.
    EXPECT_TRUE(first == read(again + "/" + s)) << s << " differs between two runs";
  }
}
