#pragma once
// The real file system on POSIX systems (desktops and phones alike): plain descriptors, no buffering of our own,
// so `flush` is exactly an fsync of the file and `sync_directory` an fsync of the directory. The shell makes one
// and hands it, with the user data directory, to the profile.

#include "profile/FileSystem.h"

class PosixFileSystem : public FileSystem {
 public:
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
};
