/*
 * Requests made by the code under test are stored in public fields and not carried out: a scene
 * handed over just waits in next, and quit only sets a flag. Callbacks given to after run from
 * advance, so moving the clock directly leaves them waiting. Voices write into the host's own
 * plays list and must not be used after it is gone.
 */
#pragma once
// A host for driving scenes in tests: a fake display, a manual clock, a given loader and (optionally) a renderer;
// it records the frame cap, timers, quitting, the scene handed over to, full screen and the sounds its voices play.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/Host.h"
#include "platform/Scene.h"
#include "platform/Voice.h"
#include "support/FakeDisplay.h"

class RecordingVoice : public Voice {
 public:
  struct Play {
    SoundDataPtr sound;
    double gain_db;
  };
  explicit RecordingVoice(std::vector<Play>& log) : log_(log) {}
  void play(const SoundDataPtr& sound, double gain_db) override { log_.push_back({sound, gain_db}); }
  void set_paused(bool paused) override { this->paused = paused; }
  void stop() override {}
  bool paused = false;

 private:
  std::vector<Play>& log_;
};

class FakeHost : public Host {
 public:
  explicit FakeHost(Loader& loader, SDL_Renderer* renderer = nullptr) : loader_(loader), renderer_(renderer) {}

  Display& display() override { return screen; }
  Clock& clock() override { return time; }
  Loader& loader() override { return loader_; }
  SDL_Renderer* renderer() override { return renderer_; }
  void set_frame_cap(int fps) override { cap = fps; }
  int frame_cap() const override { return cap; }
  double step_fraction() const override { return fraction; }
  uint64_t frames_drawn() const override { return drawn; }
  void after(double seconds, std::function<void()> callback) override {
    // The due time is absolute: after(0.5) called at 2 s is kept as 2.5.
    timers.push_back({time.seconds() + seconds, std::move(callback)});
  }
  void quit() override { quit_requested = true; }
  void replace_scene(std::unique_ptr<Scene> scene) override {
    ++replacements;
    // A second hand-over destroys the scene still waiting here, while replacements counts both.
    next = std::move(scene);
  }
  bool fullscreen() const override { return full; }
  void set_fullscreen(bool value) override { full = value; }
  void set_text_input(bool active) override { text_input = active; }
  std::unique_ptr<Voice> make_voice() override { return std::make_unique<RecordingVoice>(plays); }
  std::string user_data_dir() override { return data_dir; }

  // Moves the clock on and runs the timers that came due.
  void advance(double seconds) {
    time.advance(seconds);
    // Due callbacks are taken out before any runs, because one may call after and so grow timers
    // during the walk. A timer added that way waits for the next advance, even with no delay.
    // Callbacks run in the order they were added, not by due time: after(2), after(1), then
    // advance(3) runs the 2 s one first.
    std::vector<std::function<void()>> due;
    for (auto it = timers.begin(); it != timers.end();) {
      if (it->first <= time.seconds()) {
        due.push_back(std::move(it->second));
        it = timers.erase(it);
      } else {
        ++it;
      }
    }
    for (auto& callback : due) callback();
  }

  FakeDisplay screen;
  ManualClock time;
  int cap = 0;
  double fraction = 0.0;
  uint64_t drawn = 0;
  std::vector<std::pair<double, std::function<void()>>> timers;
  bool quit_requested = false;
  int replacements = 0;
  std::unique_ptr<Scene> next;
  bool full = false;
  bool text_input = false;
  std::vector<RecordingVoice::Play> plays;
  std::string data_dir;

 private:
  // Held by reference, so the loader must outlive the host.
  Loader& loader_;
  SDL_Renderer* renderer_;
};
