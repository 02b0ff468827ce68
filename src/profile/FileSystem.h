#pragma once
// The file operations the profile's storage needs, behind an interface: the game hands the profile the real
// POSIX one in the user data directory, tests hand it an in-memory one that can fail or stop at any chosen
// operation. Paths are whole paths built by the profile from its directory and its own fixed file names.
//
// Every operation that can fail answers an errno value, 0 on success, and leaves nothing half done that it
// could have avoided. Handles are small integers valid until `close`.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class FileSystem {
 public:
  enum class Mode { read, write };  // write creates the file or empties an existing one

  virtual ~FileSystem() = default;

  // Opens a file for reading or for writing.
  virtual int open(const std::string& path, Mode mode, int& handle) = 0;
  // The size in bytes of an open file.
  virtual int length(int handle, uint64_t& bytes) = 0;
  // Appends up to `bytes` bytes from the current position to `out` (fewer only at the end of the file).
  virtual int read(int handle, uint64_t bytes, std::string& out) = 0;
  // Writes all of `bytes` at the current position.
  virtual int write(int handle, std::string_view bytes) = 0;
  // Makes what was written durable (the data reach the disk, not only the system's cache).
  virtual int flush(int handle) = 0;
  // Closes a file or a directory; a late write error of a file shows here.
  virtual int close(int handle) = 0;

  // Opens a directory, to make renames inside it durable.
  virtual int open_directory(const std::string& path, int& handle) = 0;
  // Makes the names of an open directory durable (after renames and removals in it).
  virtual int sync_directory(int handle) = 0;

  // Moves a file to a new name, replacing a file of that name in one step.
  virtual int rename(const std::string& from, const std::string& to) = 0;
  virtual int remove(const std::string& path) = 0;
  virtual bool exists(const std::string& path) = 0;
  // Seconds of Unix time of the file's last change; 0 when unknown.
  virtual int64_t modified_time(const std::string& path) = 0;
  // The names (not paths) of the files in a directory.
  virtual int list(const std::string& directory, std::vector<std::string>& names) = 0;
};
