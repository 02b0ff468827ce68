#pragma once
// One file the generator writes: its path under the output folder and the work that writes it. Jobs are
// independent, so they run on a pool of threads in any order and still give the same bytes.

#include <functional>
#include <string>

struct Job {
  std::string path;                                  // relative to the output folder, e.g. "art/hero.png"
  std::function<bool(const std::string& full)> run;  // writes the file at its full path; false on failure
  double weight = 1.0;                               // rough cost, to start the slow ones first
};
