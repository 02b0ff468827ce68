/*
 * Carries out the profile's file operations as direct POSIX calls, answering 0 on success and an
 * errno value on failure. A handle is the descriptor itself, valid from `open` or `open_directory`
 * until `close`. A replacement that must survive a power cut depends on the caller's order: write,
 * flush and close the new file, rename it over the old one, then sync the directory that holds the
 * name.
 */
#include "profile/PosixFileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

// errno of the last call, never 0 for a call that reported failure.
int last_error() { return errno != 0 ? errno : EIO; }

}  // namespace

int PosixFileSystem::open(const std::string& path, Mode mode, int& handle) {
  // O_TRUNC empties an existing file as soon as it is opened, before a byte is written, so a file
  // whose old content still matters has to be written under another name and renamed. O_CLOEXEC
  // keeps the descriptor out of programs started by exec.
  const int flags = mode == Mode::read ? O_RDONLY | O_CLOEXEC : O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC;
  int fd = -1;
  do {
    fd = ::open(path.c_str(), flags, 0600);  // the player's own data: no one else's to read
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return last_error();
  handle = fd;
  return 0;
}

int PosixFileSystem::length(int handle, uint64_t& bytes) {
  struct stat info {};
  if (::fstat(handle, &info) != 0) return last_error();
  bytes = static_cast<uint64_t>(info.st_size);
  return 0;
}

int PosixFileSystem::read(int handle, uint64_t bytes, std::string& out) {
  char buffer[65536];
  while (bytes > 0) {
    const size_t want = bytes < sizeof buffer ? static_cast<size_t>(bytes) : sizeof buffer;
    const ssize_t got = ::read(handle, buffer, want);
    if (got < 0) {
      if (errno == EINTR) continue;
      return last_error();
    }
    if (got == 0) break;  // end of file
    out.append(buffer, static_cast<size_t>(got));
    // A short read only lowers what is left. With full reads, 150000 bytes arrive as 65536, 65536
    // and 18928.
    bytes -= static_cast<uint64_t>(got);
  }
  return 0;
}

int PosixFileSystem::write(int handle, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t done = ::write(handle, bytes.data(), bytes.size());
    if (done < 0) {
      if (errno == EINTR) continue;
      return last_error();
    }
    // The system may take fewer bytes than offered; the loop goes on with the rest, so 0 is
    // answered only once everything was accepted.
    bytes.remove_prefix(static_cast<size_t>(done));
  }
  return 0;
}

int PosixFileSystem::flush(int handle) { return ::fsync(handle) == 0 ? 0 : last_error(); }

int PosixFileSystem::close(int handle) {
  // A close interrupted by a signal has still released the descriptor on Linux: never retry it.
  if (::close(handle) == 0) return 0;
  return errno == EINTR ? 0 : last_error();
}

int PosixFileSystem::open_directory(const std::string& path, int& handle) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return last_error();
  handle = fd;
  return 0;
}

int PosixFileSystem::sync_directory(int handle) {
  if (::fsync(handle) == 0) return 0;
  // Some file systems cannot sync a directory and say so; their renames are as durable as they get.
  return errno == EINVAL || errno == ENOTSUP ? 0 : last_error();
}

int PosixFileSystem::rename(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : last_error();
}

int PosixFileSystem::remove(const std::string& path) { return ::unlink(path.c_str()) == 0 ? 0 : last_error(); }

bool PosixFileSystem::exists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

int64_t PosixFileSystem::modified_time(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return 0;
  return static_cast<int64_t>(info.st_mtime);
}

int PosixFileSystem::list(const std::string& directory, std::vector<std::string>& names) {
  DIR* dir = ::opendir(directory.c_str());
  if (dir == nullptr) return last_error();
  // Cleared only after the directory has opened, so a failed call leaves the caller's list as it
  // was.
  names.clear();
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(dir);
  return 0;
}
