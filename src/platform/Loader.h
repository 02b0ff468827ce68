#pragma once
// Loading assets by path, in the background with status polling or at once. The start-up loader requests its list
// through it and polls once a frame; the art catalogue and the audio service load at once what was not preloaded.
// The threaded loader is the real one; tests drive the start-up rules with a scripted one.

#include <string>

#include "platform/Asset.h"

enum class LoadStatus { none, loading, loaded, failed };

class Loader {
 public:
  virtual ~Loader() = default;

  // Starts a background load; false when refused (not a valid asset path, or nothing to load it with).
  virtual bool request(const std::string& path) = 0;
  // How a requested path stands; a finished background load is completed here, on the calling (main) thread.
  virtual LoadStatus status(const std::string& path) = 0;
  // The asset of a path that has loaded (by request or at once), kept in the loader's cache; null otherwise.
  virtual AssetPtr cached(const std::string& path) = 0;
  // Loads on the calling thread unless cached; null when it fails.
  virtual AssetPtr load_now(const std::string& path) = 0;
  // The bytes of an asset file as they are, read on the calling thread and not cached (music streams keep them
  // and decode as they play); null when the path is refused or the file cannot be read.
  virtual std::shared_ptr<const std::string> load_bytes(const std::string& path) = 0;
  // Reads a loaded picture from its file again into the same picture (after its pixels were let go, or lost);
  // false when it is not a loaded picture or cannot be made. Main thread.
  virtual bool reload_picture(const std::string& /*path*/) { return false; }
  // Why the last load of a path failed; empty when it did not.
  virtual std::string error(const std::string& path) = 0;
  // An asset made in code (a scene of the program) under a path; it loads as soon as it is asked for.
  virtual void add_builtin(const std::string& path, AssetPtr asset) = 0;
};
