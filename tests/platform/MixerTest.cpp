// The mixer rendered offline: levels in dB through the voice and its bus, pitch by resampling, the limiter with
// every voice at once, looped streams at their loop point, replaced streams, streams at another rate, and what the
// game side reads back.

#include "platform/Mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/AudioStream.h"
#include "support/AudioSignals.h"

using namespace audio_signals;

namespace {

constexpr int kRate = 44100;

// The mean of the left channel over frames [from, to).
double mean(const std::vector<float>& out, size_t from, size_t to) {
  double sum = 0.0;
  for (size_t i = from; i < to; ++i) sum += out[i * 2];
  return sum / static_cast<double>(to - from);
}

// Frames rendered until a voice has ended (at most `limit`).
int64_t frames_until_done(Mixer& mixer, int voice, int64_t limit) {
  int64_t frames = 0;
  std::vector<float> out(512 * 2);
  while (mixer.voice_playing(voice) && frames < limit) {
    mixer.render(out.data(), 512);
    frames += 512;
  }
  return frames;
}

std::string read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(Mixer, ALevelFollowsTheVoiceAndItsBusInDecibels) {
  const struct {
    const char* what;
    MixerBus bus;
    double voice_db;
    double bus_db;
    bool muted;
    double master_db;
    double gain;
  } cases[] = {
      {"unity", MixerBus::sfx, 0.0, 0.0, false, 0.0, 1.0},
      {"voice -6 dB", MixerBus::sfx, -6.0, 0.0, false, 0.0, std::pow(10.0, -6.0 / 20.0)},
      {"voice and bus add", MixerBus::sfx, -8.0, -12.0, false, 0.0, std::pow(10.0, -20.0 / 20.0)},
      {"and the master", MixerBus::ui, -4.0, -6.0, false, -10.0, std::pow(10.0, -20.0 / 20.0)},
      {"a bus above 0 dB", MixerBus::music, 0.0, 6.0, false, 0.0, std::pow(10.0, 6.0 / 20.0)},
      {"muted", MixerBus::sfx, 0.0, 0.0, true, 0.0, 0.0},
      {"the quietest", MixerBus::sfx, -80.0, 0.0, false, 0.0, 0.0001},
  };
  for (const auto& c : cases) {
    Mixer mixer(kRate);
    mixer.set_bus(c.bus, c.bus_db, c.muted);
    mixer.set_bus(MixerBus::master, c.master_db, false);
    // A different bus changing does not touch this one.
    mixer.set_bus(c.bus == MixerBus::sfx ? MixerBus::ui : MixerBus::sfx, -40.0, true);
    mixer.play_voice(3, constant(0.5, 0.1), c.bus, c.voice_db, 1.0);
    const std::vector<float> out = render(mixer, 8192);
    // After the first pass, where the bus glides to its new level.
    EXPECT_NEAR(mean(out, 1024, 8192), 0.1 * c.gain, 1e-4 * c.gain + 1e-9) << c.what;
    EXPECT_NEAR(out[4000 * 2 + 1], out[4000 * 2], 1e-7) << c.what << ": a mono sound in both channels";
  }
}

TEST(Mixer, ABusChangeGlidesAcrossOnePass) {
  Mixer mixer(kRate);
  mixer.play_voice(0, constant(1.0, 0.5), MixerBus::sfx, 0.0, 1.0);
  render(mixer, 1024);
  mixer.set_bus(MixerBus::sfx, 0.0, true);
  const std::vector<float> out = render(mixer, 1024);
  EXPECT_NEAR(out[0], 0.5, 1e-3) << "no step at the change";
  EXPECT_NEAR(out[256 * 2], 0.25, 2e-3);
  EXPECT_NEAR(out[600 * 2], 0.0, 1e-7);
}

TEST(Mixer, PitchChangesLengthAndFrequencyAsResamplingShould) {
  const struct {
    double pitch;
    int sound_rate;
    double seconds;  // expected length
  } cases[] = {
      {1.0, kRate, 0.5},           {2.0, kRate, 0.25}, {0.5, kRate, 1.0},
      {1.015, kRate, 0.5 / 1.015}, {1.0, 22050, 0.5},  // a sound at half the rate plays at its own speed
      {2.0, 22050, 0.25},
  };
  for (const auto& c : cases) {
    Mixer mixer(kRate);
    const SoundDataPtr tone = sine(0.5, 441.0, 0.5, c.sound_rate);
    mixer.play_voice(0, tone, MixerBus::sfx, 0.0, c.pitch);
    std::vector<float> out = render(mixer, kRate * 2);
    size_t last = 0;
    int crossings = 0;
    for (size_t i = 1; i < out.size() / 2; ++i) {
      if (out[i * 2] != 0.0f) last = i;
      if ((out[(i - 1) * 2] < 0.0f) != (out[i * 2] < 0.0f) && i < 4410) ++crossings;
    }
    const double length = static_cast<double>(last + 1) / kRate;
    EXPECT_NEAR(length, c.seconds, 2.0 / kRate) << "pitch " << c.pitch << " at " << c.sound_rate << " Hz";
    // 441 Hz crosses zero about 88 times in 0.1 s; the pitch scales it.
    EXPECT_NEAR(crossings, 88.2 * c.pitch, 2.0) << "pitch " << c.pitch;
    EXPECT_FALSE(mixer.voice_playing(0));
  }
}

TEST(Mixer, TheLimiterHoldsEveryPeakUnderFullScaleWithAllTwelveVoices) {
  Mixer mixer(kRate);
  mixer.set_limiter(true);
  for (int v = 0; v < 12; ++v) {
    // Twelve loud tones in near unison: their sum reaches about twelve times full scale.
    mixer.play_voice(v, sine(1.0, 110.0 * (1.0 + v * 0.001), 1.0), MixerBus::sfx, 0.0, 1.0);
  }
  mixer.set_bus(MixerBus::sfx, 6.0, false);
  const std::vector<float> out = render(mixer, kRate);
  EXPECT_LE(peak(out), 1.0f);
  EXPECT_GT(peak(out), 0.95f) << "limited, not silenced";

  // Without it the same voices clip far over; and a quiet sound passes the limiter untouched.
  Mixer open(kRate);
  for (int v = 0; v < 12; ++v) open.play_voice(v, sine(1.0, 110.0, 1.0), MixerBus::sfx, 0.0, 1.0);
  EXPECT_GT(peak(render(open, 4096)), 10.0f);
  Mixer quiet(kRate);
  quiet.set_limiter(true);
  quiet.play_voice(0, constant(0.5, 0.25), MixerBus::sfx, 0.0, 1.0);
  const std::vector<float> calm = render(quiet, 4096);
  EXPECT_NEAR(calm[3000 * 2], 0.25, 1e-4);
}

TEST(Mixer, ALoopedStreamIsSeamlessAtItsLoopPoint) {
  // Half a second of intro at 300 Hz, then a body at 441 Hz whose cycles fit it exactly: the loop point is where
  // the body begins, so the end flows into it without a seam.
  const auto value = [](int64_t i) {
    const double t = static_cast<double>(i) / kRate;
    return t < 0.5 ? 0.3 * std::sin(2.0 * M_PI * 300.0 * t) : 0.5 * std::sin(2.0 * M_PI * 441.0 * (t - 0.5));
  };
  const SoundDataPtr track = sound(1.5, value, kRate, 2);
  const auto stream = AudioStream::from_sound(track, 0.5);
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(stream->loop_start(), 22050);
  Mixer mixer(kRate);
  mixer.play_stream(0, stream, MixerBus::music, 0.0, 1.4, false);
  EXPECT_DOUBLE_EQ(mixer.stream_position(0), 1.4) << "before the callback has begun";
  const std::vector<float> out = render(mixer, 8820);  // 0.2 s: 0.1 s to the end, 0.1 s of the loop
  for (int64_t i = 0; i < 8820; ++i) {
    int64_t frame = 61740 + i;
    if (frame >= 66150) frame = 22050 + (frame - 66150);
    ASSERT_NEAR(out[static_cast<size_t>(i) * 2], track->samples[static_cast<size_t>(frame) * 2] / 32768.0f, 1e-6)
        << "frame " << i;
  }
  EXPECT_NEAR(mixer.stream_position(0), 0.6, 1.0 / kRate) << "back at the loop point and 0.1 s on";
  EXPECT_TRUE(mixer.stream_playing(0));
}

TEST(Mixer, AnOggStreamDecodesAcrossItsLoopPointAsTheFileSays) {
  const std::string title = std::string(YD_ASSET_DIR) + "/audio/music/title.ogg";
  const auto bytes = std::make_shared<const std::string>(read(title));
  const auto stream = AudioStream::from_ogg(bytes, 7.5);
  ASSERT_NE(stream, nullptr);
  ASSERT_EQ(stream->rate(), kRate);
  // The reference: the file decoded straight through.
  std::vector<float> whole(static_cast<size_t>(stream->frames()) * 2);
  AudioStream::Reader straight(stream);
  straight.read(whole.data(), static_cast<int>(stream->frames()));

  Mixer mixer(kRate);
  const double from = stream->seconds() - 0.05;
  mixer.play_stream(1, stream, MixerBus::music, 0.0, from, false);
  const std::vector<float> out = render(mixer, 4410);
  const auto start = static_cast<int64_t>(std::llround(from * kRate));
  double worst = 0.0;
  for (int64_t i = 0; i < 4410; ++i) {
    int64_t frame = start + i;
    if (frame >= stream->frames()) frame = stream->loop_start() + (frame - stream->frames());
    worst = std::max(
        worst, static_cast<double>(std::fabs(out[static_cast<size_t>(i) * 2] - whole[static_cast<size_t>(frame) * 2])));
  }
  EXPECT_LT(worst, 1e-4) << "the frames after the end are the loop point's";
  EXPECT_NEAR(mixer.stream_position(1), 7.5 + 0.05, 2.0 / kRate);

  EXPECT_EQ(AudioStream::from_ogg(std::make_shared<const std::string>("OggS but not really"), 0.0), nullptr);
  EXPECT_EQ(AudioStream::from_ogg(nullptr, 0.0), nullptr);
  EXPECT_EQ(AudioStream::from_ogg(bytes, 1e9)->loop_start(), 0) << "a loop point past the end loops from 0";
}

TEST(Mixer, AReplacedStreamNeverPlaysTheOldOnesLeftovers) {
  Mixer mixer(kRate);
  mixer.play_stream(0, AudioStream::from_sound(constant(2.0, 0.5), 0.0), MixerBus::music, 0.0, 0.0, false);
  render(mixer, 2048);  // the ring is now full of the first stream
  mixer.play_stream(0, AudioStream::from_sound(constant(2.0, -0.25), 0.0), MixerBus::music, 0.0, 0.0, false);
  const std::vector<float> out = render(mixer, 4096);
  for (size_t i = 0; i < out.size(); i += 2) ASSERT_LE(out[i], 0.0f) << "frame " << i / 2;
  EXPECT_NEAR(out.back(), -0.25, 1e-4);
  mixer.stop_stream(0);
  EXPECT_FALSE(mixer.stream_playing(0));
  EXPECT_EQ(mixer.stream(0), nullptr);
  EXPECT_EQ(peak(render(mixer, 1024)), 0.0f);
}

TEST(Mixer, AStreamAtAnotherRateKeepsItsOwnClock) {
  Mixer mixer(kRate);
  const auto stream = AudioStream::from_sound(sine(2.0, 441.0, 0.5, 22050, 2), 0.0);
  mixer.play_stream(2, stream, MixerBus::sfx, 0.0, 0.25, false);
  const std::vector<float> out = render(mixer, kRate);
  EXPECT_NEAR(mixer.stream_position(2), 1.25, 1e-3);
  int crossings = 0;
  for (size_t i = 1; i < 4410; ++i) crossings += (out[(i - 1) * 2] < 0.0f) != (out[i * 2] < 0.0f);
  EXPECT_NEAR(crossings, 88, 2);
  for (size_t i = 0; i < out.size(); i += 2) ASSERT_FLOAT_EQ(out[i + 1], out[i]) << "both channels, frame " << i / 2;
}

TEST(Mixer, OneLongRenderEqualsItsPartsInDeviceBuffers) {
  const auto make = [] {
    auto mixer = std::make_unique<Mixer>(kRate);
    mixer->play_voice(0, sine(0.2, 300.0, 0.4), MixerBus::sfx, -3.0, 1.01);
    mixer->play_stream(0, AudioStream::from_sound(sine(1.0, 220.0, 0.3, kRate, 2), 0.0), MixerBus::music, -6.0, 0.1,
                       false);
    mixer->feed();
    return mixer;
  };
  const auto whole = make();
  std::vector<float> at_once(4096 * 2);
  whole->render(at_once.data(), 2000);  // passes of 512, 512, 512 and 464
  whole->render(at_once.data() + 4000, 2096);
  const auto parts = make();
  const std::vector<float> in_buffers = render(*parts, 4096);
  for (size_t i = 0; i < at_once.size(); ++i) ASSERT_FLOAT_EQ(at_once[i], in_buffers[i]) << "sample " << i;
}

TEST(Mixer, VoicesReportWhileTheyPlayAndHoldWhenPaused) {
  Mixer mixer(kRate);
  EXPECT_FALSE(mixer.voice_playing(5));
  mixer.play_voice(5, constant(1.0, 0.2), MixerBus::sfx, 0.0, 1.0);
  EXPECT_TRUE(mixer.voice_playing(5)) << "at once, before the callback has taken the command";
  EXPECT_DOUBLE_EQ(mixer.voice_position(5), 0.0);
  render(mixer, 4410);
  EXPECT_NEAR(mixer.voice_position(5), 0.1, 1e-9);
  mixer.pause_voice(5, true);
  EXPECT_EQ(peak(render(mixer, 4410)), 0.0f);
  EXPECT_NEAR(mixer.voice_position(5), 0.1, 1e-9);
  EXPECT_TRUE(mixer.voice_playing(5));
  mixer.pause_voice(5, false);
  EXPECT_EQ(frames_until_done(mixer, 5, kRate * 2), 39936) << "the remaining 0.9 s, in whole buffers";
  mixer.play_voice(5, constant(1.0, 0.2), MixerBus::sfx, 0.0, 1.0);
  render(mixer, 512);
  mixer.stop_voice(5);
  EXPECT_FALSE(mixer.voice_playing(5));
  EXPECT_EQ(peak(render(mixer, 512)), 0.0f);
  // A voice given nothing playable is stopped.
  mixer.play_voice(6, std::make_shared<SoundData>(), MixerBus::sfx, 0.0, 1.0);
  EXPECT_FALSE(mixer.voice_playing(6));
}
