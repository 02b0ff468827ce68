#pragma once
// A loader whose background loads finish when the test says so: requests are logged in order, `finish` and
// `fail` settle them, and assets can be placed in the cache or made available for loading at once.

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Loader.h"

class ScriptedLoader : public Loader {
 public:
  // An asset of a kind that is valid (a stand-in picture for pictures).
  static AssetPtr stand_in(AssetKind kind = AssetKind::picture) {
    auto asset = std::make_shared<Asset>();
    asset->kind = kind;
    asset->texture = Texture::stand_in(64, 64);
    asset->bytes = std::make_shared<const std::string>("{}");
    return asset;
  }

  bool request(const std::string& path) override {
    requests.push_back(path);
    if (refuse.count(path) != 0) return false;
    state[path] = LoadStatus::loading;
    in_flight.push_back(path);
    return true;
  }
  LoadStatus status(const std::string& path) override {
    const auto it = state.find(path);
    return it == state.end() ? LoadStatus::none : it->second;
  }
  AssetPtr cached(const std::string& path) override {
    const auto it = cache.find(path);
    return it == cache.end() ? nullptr : it->second;
  }
  AssetPtr load_now(const std::string& path) override {
    if (AssetPtr found = cached(path)) return found;
    const auto it = disk.find(path);
    if (it == disk.end()) return nullptr;
    return cache[path] = it->second;
  }
  std::shared_ptr<const std::string> load_bytes(const std::string& path) override {
    const auto it = files.find(path);
    return it == files.end() ? nullptr : std::make_shared<const std::string>(it->second);
  }
  std::string error(const std::string& path) override { return state[path] == LoadStatus::failed ? "scripted" : ""; }
  void add_builtin(const std::string& path, AssetPtr asset) override { disk[path] = std::move(asset); }

  // Settles the oldest request still in flight (or a given one) as loaded with an asset from `disk` (a stand-in
  // picture when none is there).
  void finish(std::string path = "") {
    if (path.empty() && !in_flight.empty()) path = in_flight.front();
    in_flight.erase(std::remove(in_flight.begin(), in_flight.end(), path), in_flight.end());
    const auto it = disk.find(path);
    cache[path] = it != disk.end() ? it->second : stand_in();
    state[path] = LoadStatus::loaded;
  }
  void fail(const std::string& path) {
    in_flight.erase(std::remove(in_flight.begin(), in_flight.end(), path), in_flight.end());
    state[path] = LoadStatus::failed;
  }

  std::vector<std::string> requests;
  std::vector<std::string> in_flight;
  std::map<std::string, LoadStatus> state;
  std::map<std::string, AssetPtr> cache;
  std::map<std::string, AssetPtr> disk;      // what `load_now` and `finish` find
  std::map<std::string, std::string> files;  // what `load_bytes` finds
  std::map<std::string, bool> refuse;
};
