#pragma once
// An in-memory file system for tests, with the durability of a real disk: written bytes are only sure to survive
// a crash once flushed, and renames and removals once their directory is synced. It can be told to fail a chosen
// operation (by number, or every operation that matches a test), or to die at a chosen operation: that one and
// every later one do nothing, as if the process had been killed there; `restart` then brings back what a
// machine would find after the crash, under one of two crash models.
//
// Operations are numbered from 1 in the order they are called; `operations` is the count so far. Directories are
// flat: a path's directory is everything before its last '/'.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "profile/FileSystem.h"

class FakeFileSystem : public FileSystem {
 public:
  enum class Op { open, length, read, write, flush, close, open_directory, sync_directory, rename, remove, exists,
                  modified_time, list };

  // One call, as a failure rule sees it.
  struct Call {
    Op op;
    std::string path;  // the file or directory; for a rename the source
    std::string to;    // the target of a rename
    FileSystem::Mode mode = FileSystem::Mode::read;
  };

  // What survives a crash besides flushed data: only the names as of the last directory sync
  // (`lose_unsynced`), or every rename and removal made so far (`keep_names`, a journal that kept them all).
  // Data that were never flushed are lost under both.
  enum class Crash { lose_unsynced, keep_names };

  // A file system with the given directories (none: paths have no directory to open or sync).
  explicit FakeFileSystem(std::vector<std::string> directories = {"/data"});

  // Puts a file in place as if written and synced long ago.
  void put(const std::string& path, const std::string& bytes, int64_t modified = 1000);
  // The current bytes of a file (what a reader would see now), or nothing.
  std::optional<std::string> contents(const std::string& path) const;
  // The names of every file, sorted.
  std::vector<std::string> files() const;
  // The time given to files written from now on.
  void set_time(int64_t seconds) { time_ = seconds; }
  void set_modified(const std::string& path, int64_t seconds);

  // Fails operation number `at` (counted as `operations` counts) with `code`.
  void fail_at(uint64_t at, int code = 5);
  // Fails every operation for which `rule` answers true, with `code`, until `clear_failures`.
  void fail_if(std::function<bool(const Call&)> rule, int code = 5);
  void clear_failures();
  // Dies at operation number `at`: it and every later operation do nothing and answer an error.
  void die_at(uint64_t at);
  bool dead() const { return dead_; }
  // The machine comes back after a crash (or a clean stop when nothing died): open handles are gone, unflushed
  // data are lost, names follow the crash model; failures and the death are cleared.
  void restart(Crash model = Crash::lose_unsynced);

  uint64_t operations() const { return count_; }

  int open(const std::string& path, Mode mode, int& handle) override;
  int length(int handle, uint64_t& bytes) override;
  int read(int handle, uint64_t bytes, std::string& out) override;
  int write(int handle, std::string_view bytes) override;
  int flush(int handle) override;
  int close(int handle) override;
  int open_directory(const std::string& path, int& handle) override;
  int sync_directory(int handle) override;
  int rename(const std::string& from, const std::string& to) override;
  int remove(const std::string& path) override;
  bool exists(const std::string& path) override;
  int64_t modified_time(const std::string& path) override;
  int list(const std::string& directory, std::vector<std::string>& names) override;

 private:
  struct Node {
    std::string data;     // what readers see
    std::string durable;  // what survives a crash
    int64_t modified = 0;
  };
  struct Handle {
    std::shared_ptr<Node> node;  // empty for a directory
    std::string directory;
    Mode mode = Mode::read;
    uint64_t position = 0;
  };

  // Counts the call and answers the error it must give (0 to go ahead).
  int begin(const Call& call);
  bool has_directory(const std::string& path) const;
  static std::string directory_of(const std::string& path);

  std::vector<std::string> directories_;
  std::map<std::string, std::shared_ptr<Node>> names_;    // names as they are now
  std::map<std::string, std::shared_ptr<Node>> durable_;  // names as of the last directory sync
  std::map<int, Handle> handles_;
  int next_handle_ = 3;
  int64_t time_ = 2000;

  uint64_t count_ = 0;
  std::map<uint64_t, int> fail_at_;
  std::vector<std::pair<std::function<bool(const Call&)>, int>> rules_;
  uint64_t die_at_ = 0;
  bool dead_ = false;
};
