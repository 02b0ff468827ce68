// The audio service's effect voices: the pool's rules (priorities, rate limits, the impact limit, scopes, ducking,
// variants) as a table of short scripts and what was heard, the settings and lifecycle, previews, and the
// catalogue's files checked as asset paths.

#include "audio/MixerSound.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "enemies/AttackProfile.h"
#include "run/Run.h"
#include "support/SoundServiceFixture.h"

using namespace audio_signals;

namespace {

using Script = std::function<void(SoundServiceFixture&, MixerSound&)>;

// The cues of the scripts: priority 2 ones to fill the game voices, a long and a short hit, interface cues.
const std::vector<SoundServiceFixture::Cue> kCues = {
    {CueName::grasp},
    {CueName::bind},
    {CueName::harvest},
    {CueName::shield_break},
    {CueName::skill_prepare},
    {CueName::skill_claw},
    {CueName::skill_bind},
    {CueName::skill_whip},
    {CueName::charged},
    {CueName::warning},
    {CueName::claw, 3},
    {CueName::hit, 4, 0.05},
    {CueName::hit_heavy, 1, 0.05},
    {CueName::shield, 1, 0.05},
    {CueName::enemy_shot, 2},
    {CueName::ui},
    {CueName::ui_select, 1, 2.0, ", \"bus\": \"UI\""},
    {CueName::ui_confirm, 1, 2.0, ", \"bus\": \"UI\""},
    {CueName::level},
    {CueName::win},
    {CueName::arrow, 0},
};

// Eight priority-2 cues 10 ms apart: voices 0 to 7 busy, voice 0 furthest along.
void fill_game_voices(SoundServiceFixture& f, MixerSound& s) {
  // All eight cues share one priority, so none can push another out while a voice is still free.
  // Each takes the next voice in turn.
  for (CueName cue : {CueName::grasp, CueName::bind, CueName::harvest, CueName::shield_break, CueName::skill_prepare,
                      CueName::skill_claw, CueName::skill_bind, CueName::skill_whip}) {
    s.play(cue);
    // Each pass renders 0.1 s, so after the loop voice 0 is 0.8 s into its sound and voice 7 only
    // 0.1 s. That spread decides which voice an equal priority steals.
    f.advance(0.1, false);
  }
  // Drops the eight fill cues from the record, so a case lists only what sounds after the fill.
  f.heard.clear();
}

}  // namespace

// Runs each script on its own service and compares the whole list of sounds heard, so an extra,
// missing or reordered sound fails as well as a wrong voice.
TEST(MixerSound, ThePoolsRules) {
  const struct {
    const char* what;
    Script script;
    // Entries read cue@voice, in the order they sounded; a dropped cue leaves no entry.
    std::vector<std::string> heard;
  } cases[] = {
      {"three hits 20 ms apart give one sound",
       [](auto& f, auto& s) {
         // The hits fall at 0, 20 and 40 ms. The last two are still inside the gap that the first
         // one opened.
         s.play(CueName::hit);
         f.wait_ms(20);
         s.play(CueName::hit);
         f.wait_ms(20);
         s.play(CueName::hit);
       },
       {"hit@0"}},
      {"a hit after its gap sounds again",
       [](auto& f, auto& s) {
         s.play(CueName::hit);
         // wait_ms passes time for the rate limit but does not play the voices on. The 0.05 s hit
         // therefore still holds voice 0 after 55 ms, and the second goes to voice 1.
         f.wait_ms(55);
         s.play(CueName::hit);
       },
       {"hit@0", "hit@1"}},
      {"the same cue at once in a preview scope and in the game gives two",
       [](auto&, auto& s) {
         // Rate limits are counted per scope, so a hit in the preview does not use up the game's
         // gap at the same instant.
         s.play(CueName::hit, "preview:7");
         s.play(CueName::hit);
       },
       {"hit@0", "hit@1"}},
      {"a lower priority is dropped when voices 0 to 7 are busy",
       [](auto& f, auto& s) {
         fill_game_voices(f, s);
         // Voices 8 and 9 are still free here, yet claw may not use them, and its priority is too
         // low to steal from 0 to 7.
         s.play(CueName::claw);
       },
       {}},
      {"a dropped cue keeps no time: it sounds once a voice is free",
       [](auto& f, auto& s) {
         fill_game_voices(f, s);
         s.play(CueName::claw);
         // Unlike wait_ms, this plays the voices on until the filling sounds have ended, which
         // frees voice 0 for the second claw.
         f.advance(2.0, false);
         s.play(CueName::claw);
       },
       {"claw@0"}},
      {"an equal priority replaces the voice furthest into its sound",
       [](auto& f, auto& s) {
         fill_game_voices(f, s);
         s.play(CueName::charged);
       },
       {"charged@0"}},
      {"a warning takes voice 8, held back for it",
       [](auto& f, auto& s) {
         fill_game_voices(f, s);
         s.play(CueName::warning);
         // The pause gets the second warning past the rate limit while the first still holds voice
         // 8, so the second shows that voice 9 is open to warnings too.
         f.wait_ms(300);
         s.play(CueName::warning);
       },
       {"warning@8", "warning@9"}},
      {"interface sounds use voices 10 and 11 only, and steal there",
       [](auto& f, auto& s) {
         s.play(CueName::ui);
         f.advance(0.1, false);
         s.play(CueName::ui_select);
         f.advance(0.1, false);
         // Both interface voices are busy: ui is 0.2 s in and ui_select 0.1 s. The one further
         // along, voice 10, is taken, though voices 0 to 7 are all free.
         s.play(CueName::level);
       },
       {"ui@10", "ui_select@11", "level@10"}},
      {"the same attack sounds at most twice",
       [](auto& f, auto& s) {
         for (int i = 0; i < 5; ++i) {
           // The 0.1 s steps outlast both the gap and the 0.05 s sound, so only the count per
           // attack can drop the last three impacts. Voice 0 is free again for the second.
           s.impact(7, false, false);
           f.advance(0.1, false);
         }
       },
       {"hit@0", "hit@0"}},
      {"heavy and shielded impacts",
       [](auto& f, auto& s) {
         s.impact(1, true, false);
         s.impact(2, false, true);
         // An impact that is both heavy and shielded sounds as shield. At this instant the shield
         // of attack 2 has just started, so the rate limit drops it; the repeat 100 ms later is
         // heard on voice 2.
         s.impact(3, true, true);
         f.wait_ms(100);
         s.impact(3, true, true);
       },
       {"hit_heavy@0", "shield@1", "shield@2"}},
      {"a beat's index is its variant",
       [](auto&, auto& s) {
         AttackProfile volley;
         volley.kind = ActionKind::projectile;
         // enemy_shot has two variants, so beat 4 wraps to 4 % 2 = 0.
         s.enemy_event("shard_flea", volley, "beat", 4);
         EXPECT_EQ(s.last_variant(CueName::enemy_shot), 0);
         s.enemy_event("shard_flea", volley, "beat", 0);  // the cast already sounded
       },
       {"enemy_shot@0"}},
      {"a cue without an entry, and an entry without files, stay silent",
       [](auto&, auto& s) {
         // whip is missing from kCues, and arrow is listed there with no files.
         s.play(CueName::whip);
         s.play(CueName::arrow);
       },
       {}},
      {"while the game scope is paused, game cues are dropped and interface cues play",
       [](auto&, auto& s) {
         s.pause_scope("game", true);
         s.play(CueName::hit);
         s.play(CueName::ui_confirm);
         // win plays although the game scope is paused, because it belongs with the interface cues
         // and uses their voices. The preview hit has a scope of its own, which the pause does not
         // touch.
         s.play(CueName::win);
         s.play(CueName::hit, "preview:2");
       },
       {"ui_confirm@10", "win@11", "hit@0"}},
      {"stopping a scope forgets its rate limits",
       [](auto&, auto& s) {
         s.play(CueName::hit, "preview:1");
         // Frees the voice as well as the rate limit, so the repeat at the same instant sounds on
         // voice 0 again. The last game hit is dropped, as nothing cleared the game scope's limit.
         s.stop_scope("preview:1");
         s.play(CueName::hit, "preview:1");
         s.play(CueName::hit);
         s.play(CueName::hit);
       },
       {"hit@0", "hit@0", "hit@1"}},
      {"muted, nothing",
       [](auto&, auto& s) {
         Settings quiet;
         quiet.muted = true;
         s.apply_settings(quiet);
         s.play(CueName::ui);
         s.play(CueName::hit);
       },
       {}},
      {"effects at 0: interface cues still play",
       [](auto&, auto& s) {
         Settings no_effects;
         no_effects.sfx = 0.0;
         s.apply_settings(no_effects);
         s.play(CueName::hit);
         s.play(CueName::ui);
       },
       {"ui@10"}},
      {"suspended, nothing until resumed",
       [](auto&, auto& s) {
         s.suspend();
         s.play(CueName::ui);
         // Resuming does not play what was asked for meanwhile: the ui cue is lost, not queued.
         s.resume();
         s.play(CueName::hit);
       },
       {"hit@0"}},
      {"after shutdown, nothing",
       [](auto&, auto& s) {
         s.shutdown();
         s.play(CueName::ui);
       },
       {}},
  };
  for (const auto& c : cases) {
    // A new fixture for each case keeps voices, rate limits and settings from leaking into the
    // next one.
    SoundServiceFixture f;
    f.make(kCues);
    c.script(f, *f.sound);
    EXPECT_EQ(f.heard, c.heard) << c.what;
  }
}

// Seventeen attacks with two impacts each give 34 sounds. Only sixteen attacks are remembered, so
// the 17th, serial 16, pushes out serial 0.
TEST(MixerSound, ForgetsTheOldestOfSixteenAttacks) {
  SoundServiceFixture f;
  f.make(kCues);
  for (int serial = 0; serial < 17; ++serial) {
    for (int i = 0; i < 2; ++i) {
      f.sound->impact(serial, false, false);
      f.advance(0.1, false);
    }
  }
  EXPECT_EQ(f.heard.size(), 34U);
  // Must come before the impact of attack 0: once that one has sounded, the rate limit alone would
  // drop this one and the count per attack would go untested.
  f.sound->impact(16, false, false);  // a third time
  EXPECT_EQ(f.heard.size(), 34U);
  f.sound->impact(0, false, false);  // forgotten when the 17th came
  EXPECT_EQ(f.heard.size(), 35U);
}

TEST(MixerSound, VariantsNeverRepeatAtRandomAndLoopWhenGiven) {
  SoundServiceFixture f;
  f.make(kCues);
  std::set<int> used;
  int last = -1;
  for (int i = 0; i < 200; ++i) {
    f.sound->play(CueName::claw);
    const int variant = f.sound->last_variant(CueName::claw);
    // Also fails if a play is dropped, since the last variant would then stay the same. The 60 ms
    // wait below keeps each play clear of the rate limit.
    EXPECT_NE(variant, last) << "play " << i;
    used.insert(variant);
    last = variant;
    f.wait_ms(60);
  }
  EXPECT_EQ(used.size(), 3U);
  // Alone, without the music: a given variant is taken modulo the count.
  f.sound->stop_scope("game");
  // With the music at 0, the level measured below comes from the claw alone.
  Settings settings;
  settings.music = 0.0;
  f.sound->apply_settings(settings);
  // claw has three variants, so 7 becomes 7 % 3 = 1, the second one.
  f.sound->play(CueName::claw, "game", 7);
  EXPECT_EQ(f.sound->last_variant(CueName::claw), 1);
  // The variant played is the one heard: claw's second variant is 0.1 at -8 dB, through the 0.8 effects bus.
  f.advance(0.05, false);
  // Output is kept only from here, so the first 50 ms of the sound stay out of the measurement.
  f.keep_output = true;
  f.advance(0.05, false);
  // 0.1 at -8 dB is about 0.0398, and times 0.8 about 0.0319; the check allows 2 percent either
  // way.
  const double expected = 0.1 * std::pow(10.0, -8.0 / 20.0) * 0.8;
  EXPECT_NEAR(rms(f.output, 0, f.output.size() / 2), expected, expected * 0.02);
}

TEST(MixerSound, ALoudCueDucksTheMusic) {
  SoundServiceFixture f;
  f.make(kCues);
  f.advance(1.0);
  const double level = f.sound->mix.music_db(f.sound->mix.active);
  f.sound->play(CueName::win);
  // The duck lasts 1.4 s. After 0.5 s the music is still lowered by the gain 0.82, about -1.7 dB;
  // after 1.5 s it is back at its old level.
  EXPECT_DOUBLE_EQ(f.sound->mix.duck, 1.4);
  f.advance(0.5);
  EXPECT_NEAR(f.sound->mix.music_db(f.sound->mix.active), level + MusicMix::db(0.82), 1e-9);
  f.advance(1.0);
  EXPECT_NEAR(f.sound->mix.music_db(f.sound->mix.active), level, 1e-9);
}

TEST(MixerSound, InterfaceGainAtZeroSilencesTheInterfaceAtOnce) {
  SoundServiceFixture f;
  f.make(kCues);
  f.sound->play(CueName::ui_select);
  f.sound->play(CueName::hit);
  f.advance(0.02, false);
  ASSERT_TRUE(f.sound->mixer.voice_playing(10));
  Settings settings;
  settings.ui = 0.0;
  settings.music = 0.0;
  settings.sfx = 0.0;
  f.sound->apply_settings(settings);
  EXPECT_FALSE(f.sound->mixer.voice_playing(10)) << "stopped, not only turned down";
  EXPECT_FALSE(f.sound->mixer.voice_playing(0));
  f.keep_output = true;
  f.advance(0.1, false);
  // Exactly zero, not merely quiet: a voice or player left running at a very low gain would fail
  // here.
  EXPECT_EQ(peak(f.output), 0.0f) << "every bus silent, the music paused";
  settings.ui = 0.5;
  f.sound->apply_settings(settings);
  f.sound->play(CueName::ui_select);
  EXPECT_EQ(f.heard.back(), "ui_select@10");
}

TEST(MixerSound, SuspendingStopsEveryVoiceAndPausesTheMusic) {
  SoundServiceFixture f;
  f.make(kCues);
  f.advance(1.0);
  f.sound->play(CueName::ui);
  f.sound->suspend();
  EXPECT_FALSE(f.sound->mixer.voice_playing(10));
  // Taken after suspending. The half second that follows must leave it unchanged, so that the
  // music later resumes from the same place.
  const double position = f.sound->mixer.stream_position(f.sound->mix.active);
  f.keep_output = true;
  f.advance(0.5);
  EXPECT_EQ(peak(f.output), 0.0f);
  EXPECT_DOUBLE_EQ(f.sound->mixer.stream_position(f.sound->mix.active), position) << "paused where it was";
  f.sound->resume();
  f.output.clear();
  f.advance(0.5);
  EXPECT_GT(peak(f.output), 0.01f);
  EXPECT_GT(f.sound->mixer.stream_position(f.sound->mix.active), position);
}

TEST(MixerSound, MutingPausesWhicheverPlayerHoldsTheMusic) {
  SoundServiceFixture f;
  f.make(kCues);
  f.advance(1.0);  // the title, on the second player (both were silent: the second is taken)
  ::Run run;
  run.state = RunState::play;
  f.sound->game = &run;
  f.advance(1.0);  // the early track, on the first player, the title emptied
  // These two checks pin down the setup: the music has moved to player 0 and player 1 is empty.
  // Otherwise the test could pass without muting having to find the player in use.
  ASSERT_EQ(f.sound->mix.active, 0);
  ASSERT_FALSE(f.sound->mixer.stream_playing(1));
  Settings muted;
  muted.muted = true;
  f.sound->apply_settings(muted);
  const double position = f.sound->mixer.stream_position(0);
  const double ambience = f.sound->mixer.stream_position(MixerSound::AMBIENCE_PLAYER + f.sound->mix.ambience_active);
  f.keep_output = true;
  f.advance(0.5);
  EXPECT_EQ(peak(f.output), 0.0f);
  EXPECT_DOUBLE_EQ(f.sound->mixer.stream_position(0), position);
  EXPECT_DOUBLE_EQ(f.sound->mixer.stream_position(MixerSound::AMBIENCE_PLAYER + f.sound->mix.ambience_active),
                   ambience);
}

TEST(MixerSound, ShutdownSilencesEveryVoiceAndPlayer) {
  SoundServiceFixture f;
  f.make(kCues);
  f.advance(1.0);
  f.sound->set_track(TrackKey::side_pinball);
  f.sound->set_ambience("well");
  f.advance(0.3, false);  // mid-fade: both music players hold a track
  f.sound->play(CueName::hit);
  f.sound->play(CueName::ui);
  f.sound->shutdown();
  // Covers the two music players and the two ambience players.
  for (int k = 0; k < 4; ++k) EXPECT_FALSE(f.sound->mixer.stream_playing(k)) << "player " << k;
  f.keep_output = true;
  f.advance(0.2);
  EXPECT_EQ(peak(f.output), 0.0f);
  // After shutdown a new track is ignored, so neither music player starts again.
  f.sound->set_track(TrackKey::well_boss);
  EXPECT_FALSE(f.sound->mixer.stream_playing(0));
  EXPECT_FALSE(f.sound->mixer.stream_playing(1));
}

// No time is rendered in this test, so no sound can end by itself: a voice that no longer plays
// was stopped by a change of preview.
TEST(MixerSound, APreviewTakesTheAudioAndOnlyItsOwnerGivesItBack) {
  SoundServiceFixture f;
  f.make(kCues);
  f.sound->set_preview(true, 4);
  f.sound->play(CueName::hit, "preview:4");
  f.sound->play(CueName::charged, "preview");
  EXPECT_TRUE(f.sound->context().resting);
  f.sound->set_preview(false, 9);  // not its owner
  EXPECT_TRUE(f.sound->preview_active);
  EXPECT_TRUE(f.sound->mixer.voice_playing(0));
  // Another owner takes over: the first owner's sounds stop.
  f.sound->set_preview(true, 5);
  EXPECT_FALSE(f.sound->mixer.voice_playing(0));
  // The charged cue was played in the plain "preview" scope, which belongs to no single owner, so
  // it outlives the change from owner 4 to 5.
  EXPECT_TRUE(f.sound->mixer.voice_playing(1));
  // Owner 0 ends the preview whoever holds it, here owner 5, and the plain "preview" scope stops
  // with it.
  f.sound->set_preview(false, 0);
  EXPECT_FALSE(f.sound->preview_active);
  EXPECT_FALSE(f.sound->mixer.voice_playing(1));
  EXPECT_FALSE(f.sound->context().resting);
}

TEST(MixerSound, CatalogueFilesAreCheckedAsAssetPaths) {
  SoundServiceFixture f;
  // Files the loader would find, but that lie outside the asset folder.
  f.loader.disk["../secret.ogg"] = asset(constant(1.0, 0.5));
  f.loader.disk["/tmp/abs.ogg"] = asset(constant(1.0, 0.5));
  f.make({{CueName::hit, 1, 2.0, ""},
          {CueName::whip, 0, 2.0, ", \"files\": [{\"file\": \"../secret.ogg\"}, {\"file\": \"/tmp/abs.ogg\"}]"}});
  // The loader has both of whip's files, so its silence comes from the path check and not from a
  // failed load. The hit after it shows that the rest of the catalogue still works.
  f.sound->play(CueName::whip);
  f.sound->play(CueName::hit);
  EXPECT_EQ(f.heard, std::vector<std::string>{"hit@0"});
}
