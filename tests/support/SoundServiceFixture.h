#pragma once
// The audio service over a made-up catalogue, rendered offline: every cue named in `cues` has its variants as
// in-memory sounds (long ones, so voices stay busy until a test lets them end), every music track and ambience is
// a few seconds of its own noise, and time passes only when the test says: the clock, the mixer's rendering and
// the service's frames advance together. Every cue that takes a voice is recorded as "cue@voice".

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "audio/MixerSound.h"
#include "audio/logic/Catalog.h"
#include "platform/Clock.h"
#include "support/AudioSignals.h"
#include "support/ScriptedLoader.h"

struct SoundServiceFixture {
  struct Cue {
    CueName cue;
    int variants = 1;
    double seconds = 2.0;
    std::string extra = "";  // more keys of the entry, starting with ','
  };

  static std::string file_of(CueName cue, int variant) {
    return "assets/audio/sfx/" + std::string(Cues::text(cue)) + "_" + std::to_string(variant) + ".ogg";
  }

  // Builds the catalogue and the sounds, then the service (with its settings, or the defaults).
  void make(const std::vector<Cue>& cues, const Settings* settings = nullptr) {
    std::string sfx;
    for (const Cue& c : cues) {
      std::string files;
      for (int v = 0; v < c.variants; ++v) {
        files += (v > 0 ? ", " : "") + std::string("{\"file\": \"") + file_of(c.cue, v) + "\"}";
        // Each variant a level of its own, so a test can tell them apart.
        resources[file_of(c.cue, v)] = level_asset(c.seconds, v + 1);
      }
      sfx += (sfx.empty() ? "" : ",\n") + std::string("{\"id\": \"") + std::string(Cues::text(c.cue)) +
             "\", \"files\": [" + files + "]" + c.extra + "}";
    }
    resources[std::string(MixerSound::CREDITS)] = audio_signals::text_asset("{\"sfx\": [" + sfx + "]}");
    std::string loops;
    for (const auto& [key, file] : Catalog::TRACK_FILES) {
      if (resources.count(std::string(file)) == 0) {
        resources[std::string(file)] = noise_asset(track_seconds, static_cast<uint64_t>(key) + 1);
      }
      loops += (loops.empty() ? "" : ", ") + std::string("\"") + std::string(Catalog::text(key)) +
               "\": {\"loop_offset\": " + std::to_string(loop_offset) + "}";
    }
    resources[std::string(Catalog::LOOPS_FILE)] = audio_signals::text_asset("{" + loops + "}");
    for (const auto& [map, file] : Catalog::AMBIENCE_FILES) {
      resources[std::string(file)] = noise_asset(3.0, 100 + map.size());
    }
    sound = std::make_unique<MixerSound>(loader, clock, resources, settings);
    sound->on_play = [this](CueName cue, int voice) {
      heard.push_back(std::string(Cues::text(cue)) + "@" + std::to_string(voice));
    };
  }

  // Noise of level 0.1 for a track, made once per length and seed for all tests.
  static AssetPtr noise_asset(double seconds, uint64_t seed) {
    static std::map<std::pair<double, uint64_t>, AssetPtr> made;
    AssetPtr& asset = made[{seconds, seed}];
    if (asset == nullptr) asset = audio_signals::asset(audio_signals::noise(seconds, 0.1, seed));
    return asset;
  }

  // A steady level of 0.05 per step for a cue's variant, made once per length and step.
  static AssetPtr level_asset(double seconds, int steps) {
    static std::map<std::pair<double, int>, AssetPtr> made;
    AssetPtr& asset = made[{seconds, steps}];
    if (asset == nullptr) asset = audio_signals::asset(audio_signals::constant(seconds, 0.05 * steps));
    return asset;
  }

  // Time passes: the clock, the mixer's output (kept in `output` when asked) and, unless `frames` is off, one
  // service frame per 1/60 s.
  void advance(double seconds, bool frames = true) {
    const int count = static_cast<int>(std::lround(seconds * 60.0));
    for (int i = 0; i < count; ++i) {
      clock.advance(1.0 / 60.0);
      const std::vector<float> pass = audio_signals::render(sound->mixer, 735);
      if (keep_output) output.insert(output.end(), pass.begin(), pass.end());
      if (frames) sound->frame(1.0 / 60.0);
    }
  }
  // Only the clock moves (for rate limits between plays).
  void wait_ms(int ms) { clock.advance(ms / 1000.0); }

  ScriptedLoader loader;
  ManualClock clock;
  PreloadedResources resources;
  double track_seconds = 4.0;
  double loop_offset = 1.0;
  std::unique_ptr<MixerSound> sound;
  std::vector<std::string> heard;
  bool keep_output = false;
  std::vector<float> output;
};
