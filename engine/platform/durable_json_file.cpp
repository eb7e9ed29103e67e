#include "engine/platform/durable_json_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <nlohmann/json.hpp>

#include "engine/platform/atomic_file.h"
#include "engine/platform/file_read.h"
#include "engine/platform/json_text.h"
#include "engine/platform/log.h"
#include "engine/platform/os_error.h"
#include "engine/platform/text_escape.h"

namespace bb {
namespace {

// The data folders this process holds a lock on, by device and inode (one folder may be named
// many ways), each shared by the stores open in it. A lock taken on the folder itself leaves no
// file behind and ends with the process, however it ends.
struct FolderLocks {
  std::mutex mutex;
  struct Held {
    int fd = -1;
    int users = 0;
  };
  std::map<std::string, Held> held;
  std::set<std::string> warned;  // folders already reported as used by another copy
};

FolderLocks& Locks() {
  static FolderLocks* locks = new FolderLocks();  // used by stores that close at exit
  return *locks;
}

enum class LockResult { Held, Busy, Unsupported };

// `key` receives the folder's identity on Held.
LockResult LockFolder(const std::string& folder, std::string& key) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return LockResult::Unsupported;
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    ::close(fd);
    return LockResult::Unsupported;
  }
  key = std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
  FolderLocks& locks = Locks();
  std::lock_guard guard(locks.mutex);
  if (auto it = locks.held.find(key); it != locks.held.end()) {
    ++it->second.users;
    ::close(fd);
    return LockResult::Held;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    ::close(fd);
    // A file system without locks (some network mounts) cannot tell two copies apart: save as
    // before rather than never.
    return err == EWOULDBLOCK ? LockResult::Busy : LockResult::Unsupported;
  }
  locks.held[key] = {fd, 1};
  return LockResult::Held;
}

void UnlockFolder(const std::string& key) {
  FolderLocks& locks = Locks();
  std::lock_guard guard(locks.mutex);
  auto it = locks.held.find(key);
  if (it == locks.held.end() || --it->second.users > 0) return;
  ::close(it->second.fd);
  locks.held.erase(it);
}

bool FirstWarning(const std::string& folder) {
  FolderLocks& locks = Locks();
  std::lock_guard guard(locks.mutex);
  return locks.warned.insert(folder).second;
}

std::string FolderOf(const std::string& path) {
  std::string folder = std::filesystem::path(path).parent_path().string();
  return folder.empty() ? "." : folder;
}

}  // namespace

DurableJsonFile::DurableJsonFile(std::string logTag, std::string noun, std::string shape)
    : _tag(std::move(logTag)), _noun(std::move(noun)), _shape(std::move(shape)) {}

DurableJsonFile::~DurableJsonFile() { Release(); }

void DurableJsonFile::Release() {
  if (!_lockedFolder.empty()) UnlockFolder(_lockedFolder);
  _lockedFolder.clear();
}

void DurableJsonFile::Close() {
  Release();
  _path.clear();
  _saving = true;
  _lastWriteFailed = false;
}

void DurableJsonFile::SetAside(const std::string& rawProblem) {
  // Parse errors quote the bytes they choked on.
  const std::string problem = PrintableText(rawProblem);
  std::string error;
  std::string aside = MoveFileAside(_path, "corrupt", &error);
  if (!aside.empty()) {
    Log::Error(_tag + ": " + _noun + " " + _path + " is damaged (" + problem + "); moved it to " + aside +
               " and starting from defaults");
    return;
  }
  _saving = false;
  Log::Error(_tag + ": " + _noun + " " + _path + " is damaged (" + problem + ") and could not be moved aside (" +
             error + "); starting from defaults and leaving the file untouched");
}

DurableJsonFile::Opened DurableJsonFile::Open(const std::string& path, nlohmann::json& document, std::string* text) {
  Close();
  document = nullptr;
  _path = path;
  if (path.empty()) return Opened::Missing;

  const std::string folder = FolderOf(path);
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) Log::Error(_tag + ": cannot create folder " + folder + ": " + ec.message());

  bool locked = false;
  switch (LockFolder(folder, _lockedFolder)) {
    case LockResult::Held: break;
    case LockResult::Unsupported: _lockedFolder.clear(); break;
    case LockResult::Busy:
      _lockedFolder.clear();
      locked = true;
      _saving = false;
      if (FirstWarning(folder))
        Log::Warning("Another copy of the game is using the data folder " + folder +
                     "; this copy runs WITHOUT SAVING: its progress, settings and scores are lost when it quits");
      break;
  }
  if (!locked) RemoveStaleTemporaries(path);

  std::string bytes, error;
  const ReadResult read = ReadWholeFile(path, bytes, &error);
  if (read == ReadResult::Missing) return locked ? Opened::Locked : Opened::Missing;
  if (read == ReadResult::Unusable) {
    // Not a file the game wrote, or one it may not read: what is there stays as it is.
    _saving = false;
    Log::Error(_tag + ": cannot use " + path + " as the " + _noun + " (" + error + "); running without saving");
    return Opened::Unusable;
  }
  std::string problem;
  if (read == ReadResult::TooLarge) problem = error;
  else if (ParseJsonText(bytes, document, &problem) && !document.is_object())
    problem = "expected " + _shape + ", found " + document.type_name();
  if (!problem.empty()) {
    document = nullptr;
    // The other copy owns the folder: what it holds is its business.
    if (locked) return Opened::Locked;
    SetAside(problem);
    return Opened::Damaged;
  }
  if (text) *text = std::move(bytes);
  return locked ? Opened::Locked : Opened::Loaded;
}

bool DurableJsonFile::Write(const std::string& bytes) {
  if (!saving()) return false;
  std::string error;
  if (!ReplaceFileAtomically(_path, bytes, &error)) {
    // The caller tries again later; one line per outage, not one per frame.
    if (!_lastWriteFailed) Log::Error(_tag + ": cannot save the " + _noun + ": " + error);
    _lastWriteFailed = true;
    return false;
  }
  if (_lastWriteFailed) Log::Info(_tag + ": " + _noun + " saved again to " + _path);
  _lastWriteFailed = false;
  return true;
}

std::string DurableJsonFile::KeepCopy(const std::string& tag, const std::string& bytes, std::string* error) {
  return WriteCopyAside(_path, tag, bytes, error);
}

}  // namespace bb
