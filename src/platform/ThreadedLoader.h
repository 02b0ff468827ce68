#pragma once
// The loader of the running game: worker threads read files under the asset root and decode them in memory (PNG
// pictures into surfaces, Ogg Vorbis into samples, other files as bytes); what SDL allows only on the main thread
// (making textures, opening font faces) is finished when the main thread asks for the status. Every loaded asset
// stays in the cache for the life of the loader, so the art catalogue and the audio service find the start-up
// list there. Scenes built into the program are registered under their paths.
//
// Requests beyond the workers wait in a queue; the start-up loader itself keeps at most two in flight. Destroy the
// loader (and with it the cached textures) before the renderer.

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/Loader.h"

struct SDL_Renderer;
struct SDL_Surface;

class ThreadedLoader : public Loader {
 public:
  // `root` is the folder asset paths are relative to ("" or ending in '/'); `renderer` makes the textures.
  ThreadedLoader(SDL_Renderer* renderer, std::string root, int workers = 2);
  ~ThreadedLoader() override;
  ThreadedLoader(const ThreadedLoader&) = delete;
  ThreadedLoader& operator=(const ThreadedLoader&) = delete;

  // The folder of the executable, where the game finds its `assets/` (falls back to the working folder).
  static std::string executable_root();

  bool request(const std::string& path) override;
  LoadStatus status(const std::string& path) override;
  AssetPtr cached(const std::string& path) override;
  AssetPtr load_now(const std::string& path) override;
  std::shared_ptr<const std::string> load_bytes(const std::string& path) override;
  std::string error(const std::string& path) override;
  void add_builtin(const std::string& path, AssetPtr asset) override;
  bool reload_picture(const std::string& path) override;

  // After the render device was reset (every texture lost): reads every loaded picture from its file again and
  // puts the new texture in place inside the same picture, so whoever holds it draws it again; a picture whose
  // pixels were let go on purpose (`Texture::release`) is left so. Main thread. The number of pictures that could
  // not be made again (they stay blank).
  int reload_pictures();

 private:
  // What a worker leaves for the main thread.
  struct Decoded {
    AssetKind kind = AssetKind::data;
    SDL_Surface* surface = nullptr;
    SoundDataPtr sound;
    std::shared_ptr<const std::string> bytes;
    std::string error;
  };
  struct Job {
    LoadStatus status = LoadStatus::loading;
    bool decoded = false;
    Decoded result;
  };

  Decoded decode(const std::string& path) const;
  // Turns decoded data into an asset on the main thread; null with `error` set on failure.
  AssetPtr finish(Decoded& decoded, std::string& error);
  void work();

  SDL_Renderer* renderer_;
  std::string root_;

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::string> queue_;
  std::map<std::string, Job> jobs_;
  bool stopping_ = false;
  std::vector<std::thread> workers_;

  // Main thread only.
  std::map<std::string, AssetPtr> cache_;
  std::map<std::string, AssetPtr> builtins_;
  std::map<std::string, std::string> errors_;
};
