// The music's levels over frames: the equal-power cross-fade, the rest under pages, the duck after a loud cue,
// and the ambience players' fades.

#include <gtest/gtest.h>

#include <cmath>

#include "audio/logic/MusicMix.h"

namespace {

// Steps the mixer by fixed frames of 1/60 s and compares its levels with values worked out from
// its rates. Starting a fade, a duck or an ambience switch only sets a target; the levels move in
// advance(), so each test alternates requests with frames.
constexpr double kFrame = 1.0 / 60.0;

// Runs frames for `seconds`.
void run(MusicMix& mix, double seconds, bool resting = false, bool ambience = false) {
  // Rounds to the nearest frame so that a quotient just under a whole number loses none. 0.125 s
  // is 7.5 frames and becomes 8.
  for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i) mix.advance(kFrame, resting, ambience);
}

}  // namespace

TEST(MusicMix, TheCrossFadeKeepsThePowerOfTwoTracksSteady) {
  MusicMix mix;
  mix.start_fade(0);
  run(mix, 1.0);
  ASSERT_DOUBLE_EQ(mix.gains[0], 1.0);
  mix.start_fade(1);
  // Both starting values lie outside what is expected, so the first frame replaces them.
  double least = 2.0;
  double most = 0.0;
  for (int i = 0; i < 48; ++i) {
    mix.advance(kFrame, false, false);
    // Power is the sum of the squared gains. Two gains of 0.707 give 0.5 + 0.5 = 1, whereas a
    // linear fade would dip to 0.25 + 0.25 = 0.5 half way.
    const double power = mix.gains[0] * mix.gains[0] + mix.gains[1] * mix.gains[1];
    least = std::min(least, power);
    most = std::max(most, power);
  }
  EXPECT_NEAR(least, 1.0, 1e-9);
  EXPECT_NEAR(most, 1.0, 1e-9);
  EXPECT_TRUE(mix.fade_done()) << "0.8 s";
  EXPECT_DOUBLE_EQ(mix.gains[1], 1.0);
  EXPECT_DOUBLE_EQ(mix.gains[0], 0.0);
  EXPECT_DOUBLE_EQ(mix.music_db(1), 3.0);
  // Silence is held at -80 dB, since the logarithm of a zero gain has no finite value.
  EXPECT_DOUBLE_EQ(mix.music_db(0), 3.0 - 80.0);
}

TEST(MusicMix, AQuickReturnFadesBackFromWhereTheLevelsStand) {
  MusicMix mix;
  mix.start_fade(0);
  run(mix, 1.0);
  mix.start_fade(1);
  run(mix, 0.4);  // half way
  const double old_gain = mix.gains[0];
  mix.start_fade(0);
  mix.advance(kFrame, false, false);
  EXPECT_GT(mix.gains[0], old_gain) << "the old track rises from its level of the moment, without a dip";
  run(mix, 0.8);
  EXPECT_DOUBLE_EQ(mix.gains[0], 1.0);
  EXPECT_DOUBLE_EQ(mix.gains[1], 0.0);
}

TEST(MusicMix, RestsUnderAPageAndComesBackWithinASecond) {
  MusicMix mix;
  mix.advance(kFrame, true, false);
  EXPECT_NEAR(mix.rest_gain, 1.0 - 1.6 * kFrame, 1e-12) << "1.6 per second";
  run(mix, 0.2, true);
  EXPECT_NEAR(mix.rest_gain, 0.8, 1e-9) << "0.2 at 1.6 per second takes 0.125 s";
  // Eight frames at 1.6 per second would add 0.213, more than the missing 0.2, so the gain also
  // has to stop at 1.
  run(mix, 0.125, false);
  EXPECT_NEAR(mix.rest_gain, 1.0, 1e-9);
  EXPECT_NEAR(mix.factor(), 1.0, 1e-9);
}

TEST(MusicMix, ALoudCueDucksForItsTimePlusTheWayBack) {
  MusicMix mix;
  mix.duck_for(1.4);
  mix.duck_for(0.5);  // a shorter duck never cuts a longer one short
  mix.advance(kFrame, false, false);
  EXPECT_NEAR(mix.duck_gain, 1.0 - 3.5 * kFrame, 1e-12) << "3.5 per second";
  run(mix, 0.1);
  EXPECT_NEAR(mix.duck_gain, 0.82, 1e-9);
  run(mix, 1.2);
  EXPECT_NEAR(mix.duck_gain, 0.82, 1e-9) << "still ducked at 1.32 s";
  // Eight more frames make 87 in all, or 1.45 s. The way back takes 0.18 / 3.5, about 0.051 s.
  run(mix, 0.08 + 0.06);
  EXPECT_NEAR(mix.duck_gain, 1.0, 1e-9) << "0.18 at 3.5 per second after 1.4 s";
  EXPECT_NEAR(mix.music_db(0) - MusicMix::db(mix.gains[0]), 3.0, 1e-9);
}

TEST(MusicMix, AmbiencePlayersFadeTowardTheOneInUse) {
  MusicMix mix;
  mix.switch_ambience(1);
  run(mix, 0.25, false, true);
  EXPECT_NEAR(mix.ambience_mix[1], 0.5, 1e-9) << "2.0 per second";
  EXPECT_TRUE(mix.ambience_silent(0)) << "not wanted and at 0";
  EXPECT_FALSE(mix.ambience_silent(1));
  mix.switch_ambience(0);
  // Player 1 starts from 0.5 and is silent after 0.25 s, while player 0 needs the full 0.5 s to
  // rise.
  run(mix, 0.5, false, true);
  EXPECT_NEAR(mix.ambience_mix[0], 1.0, 1e-9);
  EXPECT_NEAR(mix.ambience_mix[1], 0.0, 1e-9);
  EXPECT_TRUE(mix.ambience_silent(1));
  EXPECT_NEAR(mix.ambience_db(0), -6.0, 1e-9);
  // No ambience wanted: the one in use fades out too.
  run(mix, 0.55, false, false);
  EXPECT_TRUE(mix.ambience_silent(0));
  // The ambience's own -6 dB plus the -80 dB of silence.
  EXPECT_DOUBLE_EQ(mix.ambience_db(0), -86.0);
}
