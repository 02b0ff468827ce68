#pragma once
// A sound service that plays nothing: the run's service in headless tests and in runs that must stay silent.

#include "audio/logic/Sound.h"

class QuietSound : public Sound {
 public:
  void play(CueName, std::string_view = "game", int = -1) override {}
  void impact(int, bool, bool) override {}
};
