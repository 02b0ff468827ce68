#pragma once
// An argument-less notification with any number of listeners (the run's `state_changed`, the profile's
// `changed`). Listeners re-read whatever they care about.

#include <functional>
#include <utility>
#include <vector>

class Signal {
 public:
  // Adds a listener; it stays for the life of the signal.
  void connect(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  // Calls every listener in the order they were added.
  void emit() const {
    for (const auto& listener : listeners_) listener();
  }

 private:
  std::vector<std::function<void()>> listeners_;
};
