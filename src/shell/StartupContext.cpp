/*
 * Moves paths from `pending` through `loading` into `resources`. `begin` fills the list and must
 * run before `poll`, which first collects finished requests and then refills the free slots. A
 * path in `failure` halts `poll` until `retry` puts it back at the front.
 */
#include "shell/StartupContext.h"

#include <algorithm>

#include "platform/Loader.h"
#include "shell/logic/StartupLoadList.h"

StartupContext::StartupContext(Loader& loader, std::function<std::shared_ptr<Profile>()> load_profile,
                               std::vector<std::string> sheet_keys)
    : loader_(loader), load_profile_(std::move(load_profile)), sheet_keys_(std::move(sheet_keys)) {}

void StartupContext::begin(std::shared_ptr<Profile> given) {
  profile = given != nullptr ? std::move(given) : load_profile_();
  // The sound catalogue names the interface cues of the list; without it they are loaded later, on demand.
  const AssetPtr credits = loader_.load_now(std::string(StartupLoadList::CREDITS));
  const bool readable = credits != nullptr && credits->bytes != nullptr;
  pending = StartupLoadList::build(sheet_keys_, readable ? std::string_view(*credits->bytes) : std::string_view());
  loading.clear();
  failure.clear();
  load_finished = false;
}

void StartupContext::poll() {
  if (!failure.empty() || load_finished) return;

  // A copy, because the loop erases from `loading` as it goes.
  const std::vector<std::string> requested = loading;
  for (const std::string& path : requested) {
    const LoadStatus status = loader_.status(path);
    if (status == LoadStatus::loading) continue;
    const AssetPtr asset = status == LoadStatus::loaded ? loader_.cached(path) : nullptr;
    // A failed status arrives here as null too. The path stays in `loading`, where `retry` looks
    // for it.
    if (asset == nullptr || !asset->valid()) {
      failure = path;
      return;
    }
    resources[path] = asset;
    loading.erase(std::find(loading.begin(), loading.end(), path));
  }

  while (loading.size() < kInFlight && !pending.empty()) {
    std::string path = pending.front();
    pending.erase(pending.begin());
    // A path that has already arrived, such as a duplicate in the list, takes no slot.
    if (resources.count(path) != 0) continue;
    if (const AssetPtr held = loader_.cached(path); held != nullptr && held->valid()) {
      resources[path] = held;
      continue;
    }
    if (!loader_.request(path)) {
      failure = path;
      return;
    }
    loading.push_back(std::move(path));
  }

  // `pending` runs empty while the last requests are still in flight, so both lists must be empty.
  load_finished = pending.empty() && loading.empty();
}

void StartupContext::retry() {
  if (failure.empty()) return;
  // Only a path that failed after its request is still here; one whose request was refused never
  // entered `loading`.
  const auto in_flight = std::find(loading.begin(), loading.end(), failure);
  if (in_flight != loading.end()) loading.erase(in_flight);
  pending.insert(pending.begin(), failure);
  failure.clear();
  load_finished = false;
}

AssetPtr StartupContext::resource(const std::string& path) {
  const auto it = resources.find(path);
  if (it != resources.end()) return it->second;
  // The result is not stored in `resources`, so a later call for the same path asks the loader
  // again.
  return loader_.load_now(path);
}
