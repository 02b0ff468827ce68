#pragma once
// The profile's files on disk: reading a document with its outcome, the verified write (write, flush to disk,
// read back and compare), and the staged write that puts a new file in place only once it is verified, keeping
// the previous one as the last-good copy (or, after a recovery from that copy or when it needed repairs, under a
// unique damaged name). It remembers the step of the write in progress, the restoring flag and whether the file
// in place needed repairs. `Profile` owns one and is the only caller; nothing here knows what a profile holds.
//
// Failures answer errno values: those of the file system, and four of our own outcomes below.

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "base/FixedSource.h"

class FileSystem;
class SystemSource;

// The steps of a staged write, in order.
enum class SaveStep { directory, write, backup, replace };

class ProfileStorage {
 public:
  static constexpr std::string_view FILE_NAME = "profile.json";
  // Outcomes of reading and verifying, as errno values.
  static constexpr int NOT_FOUND = 2;     // ENOENT: the file is not there
  static constexpr int CANNOT_READ = 5;   // EIO: fewer bytes came back than the file holds
  static constexpr int PARSE_ERROR = 74;  // EBADMSG: not a JSON object within the document's limits
  static constexpr int CORRUPT = 84;      // EILSEQ: read back different from what was written, or unusable

  // A file read whole: `code` 0 with its bytes and parsed document, else the outcome.
  struct Read {
    int code = 0;
    std::string bytes;
    nlohmann::json document;
  };

  // The saved text of a step ("directory", "write", "backup", "replace").
  static std::string_view step_text(SaveStep step);
  // Prints one line of the profile's log on standard output.
  static void log(const std::string& line);

  // Files live in `directory` (a trailing '/' is fine); without a file system nothing is stored. `source` gives
  // the time that names a damaged copy (absent: a fixed source).
  void attach(FileSystem* fs, std::string directory, SystemSource* source = nullptr);
  bool attached() const { return fs_ != nullptr; }
  // The path of the profile file followed by `suffix` ("" for the file itself, ".last-good", ...).
  std::string path(std::string_view suffix = "") const;

  Read read(const std::string& path) const;
  bool exists(const std::string& path) const;
  int64_t modified_time(const std::string& path) const;
  // Writes `bytes` to `destination` through its stage file `destination.writing`. With `keep_previous`, an
  // existing destination is first moved to the last-good copy (or to a damaged name while restoring or when it
  // needed repairs). On failure nothing is left half done: the stage file is gone and the previous destination
  // is in place, or put back.
  int staged_write(const std::string& destination, std::string_view bytes, bool keep_previous);

  SaveStep step = SaveStep::directory;  // the step of the write in progress, or of the last one
  bool restoring = false;               // the document came from the last-good copy
  bool repaired = false;                // the file in place needed repairs when it was read

 private:
  int verified_write(const std::string& path, std::string_view bytes);
  // Syncs the directory after the replace; when that fails, puts the previous file back if it can.
  int settle_names(int directory, const std::string& destination, const std::string& moved_aside);
  std::string damaged_path();

  FileSystem* fs_ = nullptr;
  SystemSource* source_ = nullptr;
  FixedSource own_source_;
  std::string directory_;
};
