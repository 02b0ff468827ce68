#pragma once
// The splash's loader: it loads the profile at once, then fetches the start-up list in the background, at most two
// requests at a time, polled once a frame, into the map of loaded assets that the root hands to the art catalogue
// and the audio service. A failed asset stops the loading until the player retries; the retried path goes first.
// Owned by the splash; the root reads it while it builds, under the splash.

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/Asset.h"

class Loader;
class Profile;

class StartupContext {
 public:
  // Loads from `loader`; `load_profile` makes and loads the profile when `begin` is given none; `sheet_keys` are
  // the sheet keys of the start-up list.
  StartupContext(Loader& loader, std::function<std::shared_ptr<Profile>()> load_profile,
                 std::vector<std::string> sheet_keys);

  // Takes the given profile (or loads one) and lays out `pending` as the start-up list.
  void begin(std::shared_ptr<Profile> given = nullptr);
  // Advances the loading; called every splash frame.
  void poll();
  // After a failure: the failed path goes first in `pending` again and loading goes on.
  void retry();
  // The main screen has drawn two frames.
  void report_first_frame() { first_frame_ready = true; }
  // Everything is loaded, the main screen is on screen, and nothing failed.
  bool can_skip() const { return load_finished && first_frame_ready && failure.empty(); }
  // A loaded asset of the list, or one loaded at once; null when that fails.
  AssetPtr resource(const std::string& path);

  std::shared_ptr<Profile> profile;
  PreloadedResources resources;
  std::vector<std::string> pending;  // not yet requested, in order
  std::vector<std::string> loading;  // requested and not finished; never more than two
  std::string failure;               // the path that failed; empty while none
  bool first_frame_ready = false;
  bool load_finished = false;

  // Requests in flight at once.
  static constexpr size_t kInFlight = 2;

 private:
  Loader& loader_;
  std::function<std::shared_ptr<Profile>()> load_profile_;
  std::vector<std::string> sheet_keys_;
};
