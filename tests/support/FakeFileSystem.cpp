/*
 * Two name tables point at shared file nodes: names_ is what calls see now, durable_ what a crash
 * may leave, and each node likewise holds current and flushed bytes. Opening for write, writing,
 * renaming and removing touch only the current side; flush carries bytes across and sync_directory
 * carries names. Each operation first passes through begin, which numbers it and may answer an
 * error before anything has changed. restart brings the two sides back to one state.
 */
#include "support/FakeFileSystem.h"

#include <algorithm>
#include <cerrno>

FakeFileSystem::FakeFileSystem(std::vector<std::string> directories) : directories_(std::move(directories)) {}

// The path gets a fresh node in both tables, so a handle opened on it earlier keeps the old bytes.
// This is no counted operation, and the directory is not checked.
void FakeFileSystem::put(const std::string& path, const std::string& bytes, int64_t modified) {
  auto node = std::make_shared<Node>();
  node->data = bytes;
  node->durable = bytes;
  node->modified = modified;
  names_[path] = node;
  durable_[path] = node;
}

std::optional<std::string> FakeFileSystem::contents(const std::string& path) const {
  const auto it = names_.find(path);
  if (it == names_.end()) return std::nullopt;
  return it->second->data;
}

std::vector<std::string> FakeFileSystem::files() const {
  std::vector<std::string> out;
  for (const auto& [name, node] : names_) out.push_back(name);
  return out;
}

void FakeFileSystem::set_modified(const std::string& path, int64_t seconds) {
  const auto it = names_.find(path);
  if (it != names_.end()) it->second->modified = seconds;
}

// The count only grows, so a number that has already passed never fires.
void FakeFileSystem::fail_at(uint64_t at, int code) { fail_at_[at] = code; }

void FakeFileSystem::fail_if(std::function<bool(const Call&)> rule, int code) {
  rules_.emplace_back(std::move(rule), code);
}

void FakeFileSystem::clear_failures() {
  fail_at_.clear();
  rules_.clear();
}

void FakeFileSystem::die_at(uint64_t at) { die_at_ = at; }

void FakeFileSystem::restart(Crash model) {
  if (model == Crash::lose_unsynced) names_ = durable_;
  // With keep_names the current names become the durable ones, so a file that was created but
  // never synced survives, holding only its flushed bytes (empty if there were none).
  durable_ = names_;
  // Every node still reachable keeps only what was flushed. A node can sit under two names (renamed after the
  // last sync), so this runs once per node, whatever the order.
  for (auto& [name, node] : names_) node->data = node->durable;
  handles_.clear();
  clear_failures();
  // count_ and next_handle_ run on across a restart: later failure numbers continue from
  // operations(), and a handle from before the crash answers EBADF instead of reaching a new file.
  die_at_ = 0;
  dead_ = false;
}

// Death outranks a numbered failure, which outranks the rules; among those the first one added
// that matches wins. Failed calls are counted too. After die_at(3), operations 1 and 2 go ahead,
// while 3 and all later ones answer EIO until restart.
int FakeFileSystem::begin(const Call& call) {
  ++count_;
  if (die_at_ != 0 && count_ >= die_at_) dead_ = true;
  if (dead_) return EIO;
  const auto it = fail_at_.find(count_);
  if (it != fail_at_.end()) return it->second;
  for (const auto& [rule, code] : rules_) {
    if (rule(call)) return code;
  }
  return 0;
}

// "/data/a" gives "/data"; a path without a slash gives an empty string, which must itself be
// listed as a directory for open to accept it.
std::string FakeFileSystem::directory_of(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

bool FakeFileSystem::has_directory(const std::string& path) const {
  return std::find(directories_.begin(), directories_.end(), path) != directories_.end();
}

int FakeFileSystem::open(const std::string& path, Mode mode, int& handle) {
  if (const int code = begin({Op::open, path, {}, mode})) return code;
  if (!has_directory(directory_of(path))) return ENOENT;
  auto it = names_.find(path);
  if (mode == Mode::read) {
    if (it == names_.end()) return ENOENT;
  } else if (it == names_.end()) {
    // A new file: its name is not durable until the directory is synced, its data not until flushed.
    auto node = std::make_shared<Node>();
    node->modified = time_;
    it = names_.emplace(path, node).first;
  } else {
    // Only the current bytes are cut. A flushed "abc" reopened for writing reads as empty, yet a
    // crash before the next flush brings "abc" back.
    it->second->data.clear();
    it->second->modified = time_;
  }
  handle = next_handle_++;
  // The handle shares the node, not the name, so it goes on working after the file is renamed or
  // removed.
  handles_[handle] = Handle{it->second, {}, mode, 0};
  return 0;
}

// Calls on a handle give the failure rules no path, so a rule can tell them apart only by kind and
// mode.
int FakeFileSystem::length(int handle, uint64_t& bytes) {
  if (const int code = begin({Op::length, {}, {}, Mode::read})) return code;
  const auto it = handles_.find(handle);
  if (it == handles_.end() || !it->second.node) return EBADF;
  bytes = it->second.node->data.size();
  return 0;
}

int FakeFileSystem::read(int handle, uint64_t bytes, std::string& out) {
  if (const int code = begin({Op::read, {}, {}, Mode::read})) return code;
  const auto it = handles_.find(handle);
  if (it == handles_.end() || !it->second.node || it->second.mode != Mode::read) return EBADF;
  Handle& h = it->second;
  const std::string& data = h.node->data;
  // Reading stops at the end without an error: with 10 bytes, position 8 and 4 asked for, 2 are
  // appended to out and the position becomes 10. The next read appends nothing and still answers
  // 0.
  const uint64_t start = std::min<uint64_t>(h.position, data.size());
  const uint64_t take = std::min<uint64_t>(bytes, data.size() - start);
  out.append(data, static_cast<size_t>(start), static_cast<size_t>(take));
  h.position = start + take;
  return 0;
}

int FakeFileSystem::write(int handle, std::string_view bytes) {
  if (const int code = begin({Op::write, {}, {}, Mode::write})) return code;
  const auto it = handles_.find(handle);
  if (it == handles_.end() || !it->second.node || it->second.mode != Mode::write) return EBADF;
  Handle& h = it->second;
  std::string& data = h.node->data;
  // Another open for writing may have emptied the file behind this handle; the gap up to the
  // position is then filled with zero bytes.
  if (data.size() < h.position) data.resize(static_cast<size_t>(h.position));
  data.replace(static_cast<size_t>(h.position), bytes.size(), bytes);
  h.position += bytes.size();
  h.node->modified = time_;
  return 0;
}

int FakeFileSystem::flush(int handle) {
  if (const int code = begin({Op::flush, {}, {}, Mode::write})) return code;
  const auto it = handles_.find(handle);
  if (it == handles_.end() || !it->second.node) return EBADF;
  it->second.node->durable = it->second.node->data;
  return 0;
}

int FakeFileSystem::close(int handle) {
  if (const int code = begin({Op::close, {}, {}, Mode::read})) return code;
  // Closing does not flush. When begin answers an error the handle stays open.
  return handles_.erase(handle) == 1 ? 0 : EBADF;
}

int FakeFileSystem::open_directory(const std::string& path, int& handle) {
  if (const int code = begin({Op::open_directory, path, {}, Mode::read})) return code;
  if (!has_directory(path)) return ENOENT;
  handle = next_handle_++;
  handles_[handle] = Handle{nullptr, path, Mode::read, 0};
  return 0;
}

int FakeFileSystem::sync_directory(int handle) {
  if (const int code = begin({Op::sync_directory, {}, {}, Mode::read})) return code;
  const auto it = handles_.find(handle);
  if (it == handles_.end() || it->second.node) return EBADF;
  const std::string& dir = it->second.directory;
  // Durable names of this directory are dropped first, so that removed and renamed files disappear
  // from it. Other directories are untouched: after a move from A to B, syncing only B leaves the
  // file durable under both names, and syncing only A leaves it under neither.
  for (auto d = durable_.begin(); d != durable_.end();) {
    d = directory_of(d->first) == dir ? durable_.erase(d) : std::next(d);
  }
  for (const auto& [name, node] : names_) {
    if (directory_of(name) == dir) durable_[name] = node;
  }
  return 0;
}

int FakeFileSystem::rename(const std::string& from, const std::string& to) {
  if (const int code = begin({Op::rename, from, to, Mode::read})) return code;
  const auto it = names_.find(from);
  if (it == names_.end()) return ENOENT;
  if (!has_directory(directory_of(to))) return ENOENT;
  // The node is held here because erasing the entry would drop its reference. An existing target
  // is replaced in names_ only, so its old node can return after a crash.
  auto node = it->second;
  names_.erase(it);
  names_[to] = node;
  return 0;
}

int FakeFileSystem::remove(const std::string& path) {
  if (const int code = begin({Op::remove, path, {}, Mode::read})) return code;
  return names_.erase(path) == 1 ? 0 : ENOENT;
}

bool FakeFileSystem::exists(const std::string& path) {
  // An injected failure looks the same as a missing file, since there is no error code to return.
  if (begin({Op::exists, path, {}, Mode::read}) != 0) return false;
  return names_.count(path) == 1 || has_directory(path);
}

int64_t FakeFileSystem::modified_time(const std::string& path) {
  if (begin({Op::modified_time, path, {}, Mode::read}) != 0) return 0;
  const auto it = names_.find(path);
  return it == names_.end() ? 0 : it->second->modified;
}

int FakeFileSystem::list(const std::string& directory, std::vector<std::string>& names) {
  if (const int code = begin({Op::list, directory, {}, Mode::read})) return code;
  if (!has_directory(directory)) return ENOENT;
  // The caller's list is left as it was on an error; otherwise its old content is replaced by
  // sorted names without the directory.
  names.clear();
  for (const auto& [name, node] : names_) {
    if (directory_of(name) == directory) names.push_back(name.substr(directory.size() + 1));
  }
  return 0;
}
