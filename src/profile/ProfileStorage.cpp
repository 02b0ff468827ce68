#include "profile/ProfileStorage.h"

#include <array>
#include <cstdio>

#include "base/Format.h"
#include "base/SystemSource.h"
#include "profile/FileSystem.h"
#include "profile/ProfileDocument.h"

namespace {

constexpr std::array<std::string_view, 4> STEP_TEXTS = {"directory", "write", "backup", "replace"};

}  // namespace

std::string_view ProfileStorage::step_text(SaveStep step) { return STEP_TEXTS[static_cast<size_t>(step)]; }

void ProfileStorage::log(const std::string& line) {
  std::fputs(line.c_str(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

void ProfileStorage::attach(FileSystem* fs, std::string directory, SystemSource* source) {
  fs_ = fs;
  source_ = source;
  while (directory.size() > 1 && directory.back() == '/') directory.pop_back();
  directory_ = std::move(directory);
}

std::string ProfileStorage::path(std::string_view suffix) const {
  std::string out = directory_;
  if (!out.empty() && out != "/") out += '/';
  out += FILE_NAME;
  out += suffix;
  return out;
}

ProfileStorage::Read ProfileStorage::read(const std::string& path) const {
  Read out;
  int handle = -1;
  if (const int code = fs_->open(path, FileSystem::Mode::read, handle)) {
    out.code = code;
    return out;
  }
  uint64_t length = 0;
  int code = fs_->length(handle, length);
  if (code == 0 && length > ProfileDocument::MAX_BYTES) code = PARSE_ERROR;
  if (code == 0) {
    out.bytes.reserve(static_cast<size_t>(length));
    if (fs_->read(handle, length, out.bytes) != 0 || out.bytes.size() < length) code = CANNOT_READ;
  }
  fs_->close(handle);  // reading is done; a close error cannot change what was read
  if (code != 0) {
    out.code = code;
    return out;
  }
  auto doc = ProfileDocument::parse(out.bytes);
  if (!doc) {
    out.code = PARSE_ERROR;
    return out;
  }
  out.document = std::move(*doc);
  return out;
}

bool ProfileStorage::exists(const std::string& path) const { return fs_->exists(path); }

int64_t ProfileStorage::modified_time(const std::string& path) const { return fs_->modified_time(path); }

int ProfileStorage::verified_write(const std::string& path, std::string_view bytes) {
  int handle = -1;
  if (const int code = fs_->open(path, FileSystem::Mode::write, handle)) return code;
  const int written = fs_->write(handle, bytes);
  // The flush is the fsync: without it a power cut after the rename below could leave an empty profile.
  const int flushed = written == 0 ? fs_->flush(handle) : 0;
  const int closed = fs_->close(handle);
  if (written != 0) return written;
  if (flushed != 0) return flushed;
  if (closed != 0) return closed;

  if (const int code = fs_->open(path, FileSystem::Mode::read, handle)) return code;
  uint64_t length = 0;
  std::string back;
  int code = fs_->length(handle, length);
  if (code == 0 && length == bytes.size()) code = fs_->read(handle, length, back);
  fs_->close(handle);
  if (code != 0) return code;
  return length == bytes.size() && back == bytes ? 0 : CORRUPT;
}

std::string ProfileStorage::damaged_path() {
  // The wall clock tells a person when the copy was set aside; the steady clock keeps two copies of one second
  // apart. Without a source given, a fixed one still gives every copy of this session its own name.
  SystemSource& clock = source_ != nullptr ? *source_ : own_source_;
  const long long wall = clock.wall_ms();
  const long long steady = clock.steady_us();
  return path(format(".damaged-%lld-%lld", wall, steady));
}

int ProfileStorage::settle_names(int directory, const std::string& destination, const std::string& moved_aside) {
  const int synced = fs_->sync_directory(directory);
  if (synced == 0) return 0;
  // The new file is in place but may not outlast a crash. Failing with it in place would leave the disk ahead
  // of a caller that undoes its change on failure, so the previous file goes back and the save fails: disk and
  // memory then agree on the old profile. With nothing to put back, or when that fails too, the new file is
  // what everyone reads, and the save stands; a crash can then only bring back the old file.
  if (moved_aside.empty() || fs_->rename(moved_aside, destination) != 0) return 0;
  return synced;
}

int ProfileStorage::staged_write(const std::string& destination, std::string_view bytes, bool keep_previous) {
  step = SaveStep::directory;
  int directory = -1;
  if (const int code = fs_->open_directory(directory_, directory)) return code;

  step = SaveStep::write;
  const std::string stage = destination + ".writing";
  int code = verified_write(stage, bytes);

  std::string moved_aside;
  if (code == 0 && keep_previous && fs_->exists(destination)) {
    step = SaveStep::backup;
    // While restoring, the destination is the file that could not be read, and after repairs one that could
    // not be trusted: neither may replace the good copy.
    const std::string aside = restoring || repaired ? damaged_path() : path(".last-good");
    code = fs_->rename(destination, aside);
    if (code == 0) moved_aside = aside;
  }

  if (code == 0) {
    step = SaveStep::replace;
    code = fs_->rename(stage, destination);
    if (code != 0 && !moved_aside.empty() && !restoring && !fs_->exists(destination)) {
      if (const int back = fs_->rename(moved_aside, destination)) log(format("PROFILE_RESTORE_PENDING code=%d", back));
    }
    // The renames are durable only once the directory is: until then a power cut may bring the old names back.
    if (code == 0) code = settle_names(directory, destination, moved_aside);
  }

  if (code != 0 && fs_->exists(stage)) fs_->remove(stage);
  fs_->close(directory);
  return code;
}
