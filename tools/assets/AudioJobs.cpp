/*
 * Queues audio files as jobs, each pairing an output path with a function that renders and writes
 * it once called with the full path. Queuing renders nothing: synthesis, encoding and the JSON
 * text all wait until a job runs. The sound jobs and the JSON writers loop over the same cue and
 * track tables, so a new entry there reaches both.
 */
#include "AudioJobs.h"

#include <cstdio>
#include <fstream>
#include <string>

#include "AmbienceComposer.h"
#include "CueComposer.h"
#include "MusicComposer.h"
#include "OggWriter.h"
#include "audio/logic/Cues.h"

namespace {

bool interface_cue(const std::string& n) {
  return n.rfind("ui", 0) == 0;
}

// Shared by the cue jobs and the credits, so the listed names match the written ones: cue `hit`,
// variant 0, gives `audio/sfx/hit_0.ogg`.
std::string sfx_path(const std::string& cue, int v) {
  return "audio/sfx/" + cue + "_" + std::to_string(v) + ".ogg";
}

// Binary mode keeps each "\n" a single byte on every platform. If the file can't be opened, the
// write does nothing and the result is false.
bool write_text(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

std::string credits_json() {
  std::string j = "{\n  \"sfx\": [\n";
  const auto names = Cues::names();
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string n(names[i]);
    j += "    {\"id\": \"" + n + "\", \"files\": [";
    for (int v = 0; v < CueComposer::variants(n); ++v) {
      // The catalogue puts `assets/` before the path, while the job paths leave it out.
      j += std::string(v ? ", " : "") + "{\"file\": \"assets/" + sfx_path(n, v) + "\"}";
    }
    j += "]";
    if (interface_cue(n)) j += ", \"bus\": \"UI\"";
    // The map footsteps are heard as quietly and as readily given up as the plain step the voice pool's defaults
    // name, instead of at an attack's priority and level.
    if (n.rfind("step_", 0) == 0) j += ", \"priority\": 0, \"gain_db\": -16";
    j += std::string("}") + (i + 1 < names.size() ? ",\n" : "\n");
  }
  j += "  ],\n  \"credits\": [\n"
       "    {\"title\": \"音乐与音效\", \"author\": \"项目制作\", \"license\": \"项目制作\","
       " \"note\": \"由项目的素材生成程序合成\"}\n  ]\n}\n";
  return j;
}

std::string loops_json() {
  std::string j = "{\n";
  const auto& tracks = MusicComposer::tracks();
  for (size_t i = 0; i < tracks.size(); ++i) {
    char line[128];
    // The buffer holds 127 characters and the terminator; a longer line would lose its end, comma
    // and newline included, so track keys must stay short.
    std::snprintf(line, sizeof line, "  \"%s\": {\"loop_offset\": %.6f}%s\n", tracks[i].key,
                  MusicComposer::loop_offset(tracks[i].key), i + 1 < tracks.size() ? "," : "");
    j += line;
  }
  return j + "}\n";
}

}  // namespace

void AudioJobs::add(std::vector<Job>& jobs) {
  for (const auto name : Cues::names()) {
    const std::string n(name);
    for (int v = 0; v < CueComposer::variants(n); ++v) {
      // The lambda copies the name and variant, since both loop variables are gone by the time a
      // stored job runs.
      jobs.push_back({sfx_path(n, v),
                      [n, v](const std::string& full) {
                        return OggWriter::write(full, CueComposer::render(n, v), {}, Synth::RATE, 0.4f);
                      },
                      0.5});
    }
  }
  for (const auto& t : MusicComposer::tracks()) {
    const std::string key = t.key;
    jobs.push_back({std::string("audio/music/") + t.file + ".ogg",
                    [key](const std::string& full) {
                      const Stereo s = MusicComposer::render(key);
                      return OggWriter::write(full, s.left, s.right, Synth::RATE, 0.3f);
                    },
                    20.0});
  }
  for (const char* map : {"courtyard", "corridor", "well"}) {
    const std::string m = map;
    jobs.push_back({"audio/ambience/" + m + ".ogg",
                    [m](const std::string& full) {
                      const Stereo s = AmbienceComposer::render(m);
                      return OggWriter::write(full, s.left, s.right, Synth::RATE, 0.15f);
                    },
                    10.0});
  }
  jobs.push_back({"audio/credits.json", [](const std::string& f) { return write_text(f, credits_json()); }});
  jobs.push_back({"audio/music/loops.json", [](const std::string& f) { return write_text(f, loops_json()); }});
}
