/*
 * Loads assets in two stages: `decode` turns a file into plain memory on any thread, and `finish`
 * turns that into an asset with the renderer or font library. A request puts a job in `jobs_` and
 * its path in `queue_`; a worker decodes it and leaves the result in the job; the next `status`
 * call takes it out, finishes it and files it under `cache_` or `errors_`. A requested file
 * therefore becomes an asset only when `status` is polled. `mutex_` guards the queue, the jobs and
 * the stop flag, while the cache, built-ins and errors are used without it by the main thread
 * alone.
 */
#include "platform/ThreadedLoader.h"

#include <SDL.h>
#include <SDL_image.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/AssetPath.h"
#include "platform/OggMemory.h"

namespace {

// The largest picture side accepted; larger files would not fit a texture on any renderer we run on.
constexpr int kMaxPictureSide = 16384;

std::shared_ptr<const std::string> read_file(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return nullptr;
  auto bytes = std::make_shared<std::string>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // An empty file is not a failure here: it gives an empty string, and only a file that cannot be
  // opened or read gives null.
  if (in.bad()) return nullptr;
  return bytes;
}

bool decode_ogg(const std::string& bytes, SoundData& out, std::string& error) {
  OggMemory stream{&bytes, 0};
  OggVorbis_File file;
  if (!stream.open(file)) {
    error = "not an Ogg Vorbis file";
    return false;
  }
  const vorbis_info* info = ov_info(&file, -1);
  // Only mono and stereo are taken. From here on the stream is open, so each way out has to call
  // `ov_clear`.
  if (info == nullptr || info->channels < 1 || info->channels > 2 || info->rate <= 0) {
    ov_clear(&file);
    error = "unsupported channel layout";
    return false;
  }
  out.rate = static_cast<int>(info->rate);
  out.channels = info->channels;
  const ogg_int64_t total = ov_pcm_total(&file, -1);
  // The total counts samples per channel: one second of stereo at 44100 Hz reserves 88200 values.
  // It is negative when the length is unknown, and the vector then simply grows.
  if (total > 0) out.samples.reserve(static_cast<size_t>(total) * static_cast<size_t>(info->channels));
  char buffer[16384];
  int section = 0;
  for (;;) {
    // The arguments ask for little-endian, 16-bit, signed samples. `got` counts bytes, hence the
    // halving below: 4096 bytes are 2048 values, with the channels interleaved.
    const long got = ov_read(&file, buffer, sizeof buffer, 0, 2, 1, &section);
    if (got == 0) break;
    if (got < 0) {
      // A hole in the stream is skipped; anything worse ends the decode as a failure.
      if (got == OV_HOLE) continue;
      ov_clear(&file);
      error = "damaged Ogg Vorbis stream";
      return false;
    }
    const auto* samples = reinterpret_cast<const int16_t*>(buffer);
    out.samples.insert(out.samples.end(), samples, samples + got / 2);
  }
  ov_clear(&file);
  if (out.samples.empty()) {
    error = "no samples";
    return false;
  }
  return true;
}

}  // namespace

ThreadedLoader::ThreadedLoader(SDL_Renderer* renderer, std::string root, int workers)
    : renderer_(renderer), root_(std::move(root)) {
  // Threads start in the body, when all members are built, since a worker uses the mutex and the
  // queue at once. A count of zero or less still gives one worker.
  for (int i = 0; i < std::max(1, workers); ++i) workers_.emplace_back([this] { work(); });
}

ThreadedLoader::~ThreadedLoader() {
  {
    std::lock_guard lock(mutex_);
    // Set under the lock, so that a worker between testing the condition and falling asleep cannot
    // miss the wake-up. Paths still queued are dropped; a decode under way is finished before the
    // join returns.
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : workers_) t.join();
  // Surfaces decoded but never collected by `status` are still owned by their jobs. With the
  // workers joined, no lock is needed.
  for (auto& [path, job] : jobs_) {
    if (job.result.surface != nullptr) SDL_FreeSurface(job.result.surface);
  }
}

std::string ThreadedLoader::executable_root() {
  char* base = SDL_GetBasePath();
  if (base == nullptr) return "";
  std::string root = base;
  SDL_free(base);
  return root;
}

void ThreadedLoader::add_builtin(const std::string& path, AssetPtr asset) { builtins_[path] = std::move(asset); }

bool ThreadedLoader::request(const std::string& path) {
  if (cache_.count(path) != 0) return true;
  const auto builtin = builtins_.find(path);
  if (builtin != builtins_.end()) {
    // A built-in is ready at once and never reaches the workers; it also wins over a file of the
    // same path.
    cache_[path] = builtin->second;
    return true;
  }
  if (!AssetPath::valid(path)) {
    errors_[path] = "not an asset path";
    return false;
  }
  {
    std::lock_guard lock(mutex_);
    const auto it = jobs_.find(path);
    // A second request for a path still in flight joins the first, so the file is queued once.
    if (it != jobs_.end() && it->second.status == LoadStatus::loading) return true;
    if (it != jobs_.end() && it->second.result.surface != nullptr) SDL_FreeSurface(it->second.result.surface);
    jobs_[path] = Job{};
    queue_.push_back(path);
  }
  // A new try forgets the earlier failure, so `error` does not report a stale reason while the job
  // runs.
  errors_.erase(path);
  wake_.notify_one();
  return true;
}

LoadStatus ThreadedLoader::status(const std::string& path) {
  if (cache_.count(path) != 0) return LoadStatus::loaded;
  Decoded decoded;
  {
    std::lock_guard lock(mutex_);
    const auto it = jobs_.find(path);
    if (it == jobs_.end()) return errors_.count(path) != 0 ? LoadStatus::failed : LoadStatus::none;
    if (it->second.status != LoadStatus::loading) return it->second.status;
    if (!it->second.decoded) return LoadStatus::loading;
    decoded = std::move(it->second.result);
    // Moving a raw pointer only copies it, so the job's result is reset to leave the surface with
    // one owner. The job is then erased, and later calls are answered from the cache or the
    // errors.
    it->second.result = Decoded{};
    jobs_.erase(it);
  }
  std::string error;
  // Done after the lock is released, so making a texture or opening a font does not hold up the
  // workers.
  AssetPtr asset = finish(decoded, error);
  if (asset == nullptr) {
    errors_[path] = error;
    return LoadStatus::failed;
  }
  cache_[path] = std::move(asset);
  return LoadStatus::loaded;
}

AssetPtr ThreadedLoader::cached(const std::string& path) {
  const auto it = cache_.find(path);
  return it == cache_.end() ? nullptr : it->second;
}

AssetPtr ThreadedLoader::load_now(const std::string& path) {
  if (AssetPtr found = cached(path)) return found;
  const auto builtin = builtins_.find(path);
  if (builtin != builtins_.end()) return cache_[path] = builtin->second;
  if (!AssetPath::valid(path)) {
    errors_[path] = "not an asset path";
    return nullptr;
  }
  // Decodes on the calling thread, past the queue, so the call blocks until the asset is ready or
  // has failed.
  Decoded decoded = decode(path);
  std::string error;
  AssetPtr asset = finish(decoded, error);
  if (asset == nullptr) {
    errors_[path] = error;
    return nullptr;
  }
  errors_.erase(path);
  return cache_[path] = std::move(asset);
}

std::shared_ptr<const std::string> ThreadedLoader::load_bytes(const std::string& path) {
  if (!AssetPath::valid(path)) {
    errors_[path] = "not an asset path";
    return nullptr;
  }
  // The bytes are handed over without entering the cache, so each call reads the file again.
  std::shared_ptr<const std::string> bytes = read_file(AssetPath::file(root_, path));
  if (bytes == nullptr) errors_[path] = "missing file";
  return bytes;
}

bool ThreadedLoader::reload_picture(const std::string& path) {
  const auto found = cache_.find(path);
  // Only a cached picture that came from a file qualifies; a built-in is not read from disk.
  // Unlike `reload_pictures`, this also refills a picture that was released.
  if (found == cache_.end() || found->second->kind != AssetKind::picture || found->second->texture == nullptr ||
      builtins_.count(path) != 0)
    return false;
  Decoded decoded = decode(path);
  const bool made = decoded.surface != nullptr && found->second->texture->reload(renderer_, decoded.surface);
  // The texture has its own copy of the pixels, so the surface is freed whether or not the reload
  // worked.
  if (decoded.surface != nullptr) SDL_FreeSurface(decoded.surface);
  return made;
}

int ThreadedLoader::reload_pictures() {
  int failed = 0;
  for (const auto& [path, asset] : cache_) {
    if (asset->kind != AssetKind::picture || asset->texture == nullptr || asset->texture->released() ||
        builtins_.count(path) != 0)
      continue;
    Decoded decoded = decode(path);
    if (decoded.surface == nullptr || !asset->texture->reload(renderer_, decoded.surface)) ++failed;
    if (decoded.surface != nullptr) SDL_FreeSurface(decoded.surface);
  }
  return failed;
}

std::string ThreadedLoader::error(const std::string& path) {
  const auto it = errors_.find(path);
  return it == errors_.end() ? "" : it->second;
}

// Runs on workers and the main thread alike without a lock: it reads only `root_`, which stays
// unchanged after construction, and builds its result locally. Failure is told by a non-empty
// `error`.
ThreadedLoader::Decoded ThreadedLoader::decode(const std::string& path) const {
  Decoded out;
  out.kind = AssetPath::kind_of(path);
  const std::shared_ptr<const std::string> bytes = read_file(AssetPath::file(root_, path));
  if (bytes == nullptr) {
    out.error = "missing file";
    return out;
  }
  switch (out.kind) {
    case AssetKind::picture: {
      // The stream reads `bytes` in place, so they must live until the picture is decoded. The 1
      // passed below makes SDL_image close the stream, also on failure.
      SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
      SDL_Surface* loaded = rw != nullptr ? IMG_LoadTyped_RW(rw, 1, "PNG") : nullptr;
      if (loaded == nullptr) {
        out.error = "not a PNG picture";
        return out;
      }
      if (loaded->w > kMaxPictureSide || loaded->h > kMaxPictureSide) {
        SDL_FreeSurface(loaded);
        out.error = "picture too large";
        return out;
      }
      // One pixel layout for every picture, so textures are made without another conversion.
      out.surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(loaded);
      if (out.surface == nullptr) out.error = "picture conversion failed";
      return out;
    }
    case AssetKind::sound: {
      auto sound = std::make_shared<SoundData>();
      if (decode_ogg(*bytes, *sound, out.error)) out.sound = std::move(sound);
      return out;
    }
    case AssetKind::font:
    case AssetKind::data:
    case AssetKind::scene:
      // Shares the bytes rather than copying them; a font's face is opened from them later, in
      // `finish`.
      out.bytes = bytes;
      return out;
  }
  return out;
}

// Takes over the surface in `decoded` and frees it on success and failure alike, so callers must
// not free it afterwards.
AssetPtr ThreadedLoader::finish(Decoded& decoded, std::string& error) {
  if (!decoded.error.empty()) {
    error = decoded.error;
    if (decoded.surface != nullptr) SDL_FreeSurface(decoded.surface);
    return nullptr;
  }
  auto asset = std::make_shared<Asset>();
  asset->kind = decoded.kind;
  switch (decoded.kind) {
    case AssetKind::picture:
      asset->texture = Texture::from_surface(renderer_, decoded.surface);
      SDL_FreeSurface(decoded.surface);
      decoded.surface = nullptr;
      if (asset->texture == nullptr) error = "texture refused by the renderer";
      break;
    case AssetKind::sound:
      asset->sound = decoded.sound;
      break;
    case AssetKind::font:
      asset->font = Font::open(decoded.bytes);
      if (asset->font == nullptr) error = "not a font";
      break;
    case AssetKind::data:
    case AssetKind::scene:
      asset->bytes = decoded.bytes;
      break;
  }
  if (!asset->valid()) {
    // A more exact reason set above is kept; this one only fills the gap.
    if (error.empty()) error = "invalid asset";
    return nullptr;
  }
  return asset;
}

void ThreadedLoader::work() {
  for (;;) {
    std::string path;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (stopping_) return;
      path = std::move(queue_.front());
      queue_.pop_front();
    }
    // Decoding, the slow part, runs unlocked, so other workers and the main thread can go on
    // meanwhile.
    Decoded decoded = decode(path);
    std::lock_guard lock(mutex_);
    const auto it = jobs_.find(path);
    if (it == jobs_.end()) {
      if (decoded.surface != nullptr) SDL_FreeSurface(decoded.surface);
      continue;
    }
    it->second.result = std::move(decoded);
    // Result and flag change under one lock, so `status` never sees the flag without the whole
    // result.
    it->second.decoded = true;
  }
}
