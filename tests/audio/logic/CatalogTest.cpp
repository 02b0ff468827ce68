// The music and ambience tables as written, and the loop points read from a loops file, whole or damaged.

#include <gtest/gtest.h>

#include <string>

#include "audio/logic/Catalog.h"

// Pins the catalogue's fixed tables and its loop-point reader. The first test goes from a name to
// its key and from the key back to name and file, so both directions must agree on one row order.
// The second hands the reader one JSON object mixing usable and unusable entries, then looks the
// survivors up by key.
TEST(Catalog, TracksAndAmbiencesHaveTheirFiles) {
  const std::pair<const char*, const char*> tracks[] = {
      {"title", "assets/audio/music/title.ogg"},
      {"courtyard_early", "assets/audio/music/early.ogg"},  // the courtyard's names stay unprefixed
      {"courtyard_late", "assets/audio/music/late.ogg"},
      {"courtyard_boss", "assets/audio/music/boss.ogg"},
      {"corridor_early", "assets/audio/music/corridor_early.ogg"},
      {"corridor_late", "assets/audio/music/corridor_late.ogg"},
      {"corridor_boss", "assets/audio/music/corridor_boss.ogg"},
      {"well_early", "assets/audio/music/well_early.ogg"},
      {"well_late", "assets/audio/music/well_late.ogg"},
      {"well_boss", "assets/audio/music/well_boss.ogg"},
      {"side_parkour", "assets/audio/music/side_parkour.ogg"},
      {"side_catch", "assets/audio/music/side_catch.ogg"},
      {"side_pinball", "assets/audio/music/side_pinball.ogg"},
  };
  ASSERT_EQ(Catalog::TRACK_FILES.size(), std::size(tracks));
  for (size_t i = 0; i < std::size(tracks); ++i) {
    // An unknown name gives an empty optional, so the assertion below has to pass before the key
    // is dereferenced.
    const std::optional<TrackKey> key = Catalog::track(tracks[i].first);
    ASSERT_TRUE(key.has_value()) << tracks[i].first;
    // A key's numeric value is its row: title is 0, side_pinball 12. Inserting a row in only one
    // place shifts the rows after it.
    EXPECT_EQ(static_cast<size_t>(*key), i) << "in table order";
    EXPECT_EQ(Catalog::text(*key), tracks[i].first);
    EXPECT_EQ(Catalog::file(*key), tracks[i].second);
  }
  EXPECT_FALSE(Catalog::track("moon_early").has_value());
  EXPECT_EQ(Catalog::ambience_file("courtyard"), "assets/audio/ambience/courtyard.ogg");
  EXPECT_EQ(Catalog::ambience_file("corridor"), "assets/audio/ambience/corridor.ogg");
  EXPECT_EQ(Catalog::ambience_file("well"), "assets/audio/ambience/well.ogg");
  EXPECT_EQ(Catalog::ambience_file("moon"), "");
}

TEST(Catalog, LoopPointsReadWhatIsSoundAndSkipTheRest) {
  const LoopPoints loops = Catalog::read_loops(
      R"({"title": {"loop_offset": 7.5}, "well_boss": {"loop_offset": 0.25}, "side_catch": {"loop_offset": 0},
          "courtyard_early": {"loop_offset": -1}, "courtyard_late": {"loop_offset": "6"}, "corridor_boss": 4,
          "moon_early": {"loop_offset": 3}, "well_late": {}})");
  // An offset of 0 is kept as an entry, while -1, the string "6", the bare 4, the unknown
  // moon_early and the empty object leave nothing behind.
  EXPECT_EQ(loops, (LoopPoints{{TrackKey::title, 7.5}, {TrackKey::well_boss, 0.25}, {TrackKey::side_catch, 0.0}}));
  EXPECT_DOUBLE_EQ(Catalog::loop_offset(loops, TrackKey::well_boss), 0.25);
  EXPECT_DOUBLE_EQ(Catalog::loop_offset(loops, TrackKey::courtyard_early), 0.0) << "no loop point: from 0";
  // The last two samples are valid JSON of the wrong shape: an array at the top, and an array
  // where a track's object belongs.
  for (const char* damaged : {"", "not json", "[1, 2]", "{\"title\": [7.5]}"}) {
    EXPECT_TRUE(Catalog::read_loops(damaged).empty()) << damaged;
  }
}
