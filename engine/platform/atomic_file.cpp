/*
 * Replaces, sets aside and copies files so that a crash or a full disk does not leave a
 * half-written file under the real name. Each public operation on a file first resolves symbolic
 * links, then works in the folder of the final target, so that renames stay within one folder. New
 * contents are written and synced before they take their name, and the folder is synced afterwards
 * to make the name itself durable. System call failures travel through errno until a public
 * function turns them into a message.
 */
#include "engine/platform/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <random>

#include "engine/platform/os_error.h"

namespace bb {
namespace {

// A bare "a.json" gives ".", so the result can always be opened as a folder or joined with "/".
std::string FolderOf(const std::string& path) {
  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  return parent.empty() ? "." : parent.string();
}

// One write may take fewer bytes than asked: if 4096 of 10000 go through, the next call starts at
// offset 4096 with 5904 left. Empty input succeeds without a call. On failure errno is left for
// the caller's message.
bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// lstat looks at the name itself, so a dangling link counts as taken.
bool Exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

// Rename that refuses to replace an existing target; falls back to a check-then-rename on file
// systems without RENAME_NOREPLACE.
bool RenameNoReplace(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE  // not in every C library (the browser's has none)
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  // These two codes mean the flag is not supported here, so the fallback below gets its turn. Any
  // other failure, EEXIST included, is final and stays in errno.
  if (errno != EINVAL && errno != ENOSYS) return false;
#endif
  if (Exists(to)) {
    // Reports a taken name just as renameat2 does, so MoveFileAside moves on to its next candidate
    // either way.
    errno = EEXIST;
    return false;
  }
  return ::rename(from.c_str(), to.c_str()) == 0;
}

// Syncing a file does not cover its folder entry; without this a power cut could undo a finished
// rename. It is best effort and reports nothing.
void SyncFolder(const std::string& folder) {
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return;
  ::fsync(dir);  // some file systems refuse to sync folders; the rename itself has happened
  ::close(dir);
}

// "<path>.<tag>-<YYYYMMDD-HHMMSS>", then "-2", "-3"... for the later attempts.
std::string AsideName(const std::string& path, const std::string& tag, int attempt) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string base = path + "." + tag + "-" + stamp;
  // The clock is read on every attempt, so the stamp may move on between two tries while the
  // number keeps counting.
  return attempt == 1 ? base : base + "-" + std::to_string(attempt);
}

// Both loops start at 1 and stop below this value, so 999 names are tried.
constexpr int kAsideAttempts = 1000;
constexpr int kMaxLinkHops = 40;  // what the system itself follows before it reports a loop

}  // namespace

std::string ResolveLinks(const std::string& path, std::string* error) {
  std::string current = path;
  // A chain of 40 links still resolves, since the last round finds the plain file; a 41st link
  // ends in ELOOP.
  for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
    struct stat st;
    // A failed lstat also ends the walk: a missing file is a valid result, and other trouble shows
    // up when the caller uses the path.
    if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
    // readlink cuts long targets silently, so the buffer has one spare byte: for a 12-byte target
    // it holds 13, and a result of 13 means the text may be cut. Some file systems report size 0
    // for links, hence the fixed size.
    std::string target(st.st_size > 0 ? static_cast<size_t>(st.st_size) + 1 : 4096, '\0');
    ssize_t n = ::readlink(current.c_str(), target.data(), target.size());
    if (n <= 0 || static_cast<size_t>(n) >= target.size()) {
      if (error) *error = "cannot read the link " + current + (n < 0 ? ": " + ErrnoText(errno) : "");
      return "";
    }
    target.resize(static_cast<size_t>(n));
    // A relative target counts from the link's own folder, not the working folder: "a/b" pointing
    // to "c" becomes "a/c".
    current = target[0] == '/' ? target : FolderOf(current) + "/" + target;
  }
  if (error) *error = path + ": " + ErrnoText(ELOOP);
  return "";
}

// The closing dash ends the pid, which is where RemoveStaleTemporaries cuts it off again.
std::string TemporaryFileFor(const std::string& path, long pid) {
  return path + ".tmp." + std::to_string(pid) + "-";
}

namespace {

// A fresh file beside `path` that nobody else can have prepared: the random part keeps a planted
// name from being guessed, O_EXCL and O_NOFOLLOW refuse whatever is there anyway.
int CreateTemporary(const std::string& path, std::string& temp, std::string* error) {
  static std::mt19937_64 draw{std::random_device{}()};
  static const char* digits = "0123456789abcdefghijklmnopqrstuvwxyz";
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = TemporaryFileFor(path, static_cast<long>(::getpid()));
    for (int i = 0; i < 10; ++i) temp += digits[draw() % 36];
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0) return fd;
    // Only a name collision is worth another draw; a missing folder or denied access would fail
    // the same way each time.
    if (errno != EEXIST) {
      if (error) *error = "cannot create " + temp + ": " + ErrnoText(errno);
      return -1;
    }
  }
  if (error) *error = "cannot find a free temporary name next to " + path;
  return -1;
}

}  // namespace

bool ReplaceFileAtomically(const std::string& givenPath, const std::string& bytes, std::string* error) {
  const std::string path = ResolveLinks(givenPath, error);
  if (path.empty()) return false;
  struct stat st;
  // A path that does not exist passes this check, which is how a file gets created the first time.
  if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    if (error) *error = path + " is not a regular file; not replacing it";
    return false;
  }
  std::string temp;
  int fd = CreateTemporary(path, temp, error);
  if (fd < 0) return false;
  // The sync must come before the rename, or a crash could leave the real name pointing at data
  // that never reached the disk.
  if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) {
    if (error) *error = "cannot write " + temp + ": " + ErrnoText(errno);
    ::close(fd);
    ::unlink(temp.c_str());
    return false;
  }
  // Some file systems report a delayed write error only at close, so the old file is not replaced
  // until close succeeds.
  if (::close(fd) != 0) {
    if (error) *error = "cannot write " + temp + ": " + ErrnoText(errno);
    ::unlink(temp.c_str());
    return false;
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    if (error) *error = "cannot rename " + temp + " to " + path + ": " + ErrnoText(errno);
    ::unlink(temp.c_str());
    return false;
  }
  SyncFolder(FolderOf(path));
  return true;
}

// Best-effort cleanup that reports nothing. Signal 0 merely probes a pid: only ESRCH proves the
// process is gone, while a refusal for lack of permission means it runs, so its file stays.
void RemoveStaleTemporaries(const std::string& givenPath) {
  const std::string path = ResolveLinks(givenPath, nullptr);
  if (path.empty()) return;
  const std::string folder = FolderOf(path);
  const std::string prefix = std::filesystem::path(path).filename().string() + ".tmp.";
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  while (dirent* entry = ::readdir(dir)) {
    std::string name = entry->d_name;
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    // "<pid>-<random>"; older versions of the game wrote "<pid>" alone.
    std::string digits = name.substr(prefix.size());
    // "123-ab" gives "123"; without a dash, find returns npos and the whole text is kept.
    digits = digits.substr(0, digits.find('-'));
    // Nine digits at most keep the number, up to 999999999, within a 32-bit pid and stop stol from
    // throwing.
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9) continue;
    pid_t pid = static_cast<pid_t>(std::stol(digits));
    if (pid == ::getpid()) continue;
    // A writer that still runs may be about to rename its temporary: leave it alone.
    if (::kill(pid, 0) == 0 || errno != ESRCH) continue;
    const std::string full = folder + "/" + name;
    struct stat st;
    if (::lstat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    ::unlink(full.c_str());
  }
  ::closedir(dir);
}

std::string MoveFileAside(const std::string& givenPath, const std::string& tag, std::string* error) {
  const std::string path = ResolveLinks(givenPath, error);
  if (path.empty()) return "";
  // Only a file the game could have written is ever moved: a folder (or a link to one, such as
  // the player's documents) stays where it is.
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    if (error) *error = path + " is not a regular file; not moving it";
    return "";
  }
  for (int attempt = 1; attempt < kAsideAttempts; ++attempt) {
    std::string target = AsideName(path, tag, attempt);
    if (RenameNoReplace(path, target)) {
      SyncFolder(FolderOf(path));
      return target;
    }
    // Only a taken name leads to another attempt.
    if (errno != EEXIST) {
      if (error) *error = "cannot rename " + path + " to " + target + ": " + ErrnoText(errno);
      return "";
    }
  }
  if (error) *error = "cannot find a free name next to " + path;
  return "";
}

// Unlike MoveFileAside, this leaves the file at the path untouched and does not need it to exist;
// the path only supplies the folder and the base name.
std::string WriteCopyAside(const std::string& givenPath, const std::string& tag, const std::string& bytes,
                           std::string* error) {
  const std::string path = ResolveLinks(givenPath, error);
  if (path.empty()) return "";
  for (int attempt = 1; attempt < kAsideAttempts; ++attempt) {
    std::string target = AsideName(path, tag, attempt);
    // O_EXCL tests and claims the name in one step, so two writers cannot both get it.
    int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      if (error) *error = "cannot create " + target + ": " + ErrnoText(errno);
      return "";
    }
    bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // Saved now because close may overwrite errno, and the message should name the first failure,
    // such as a full disk. The value matters only if writing failed.
    int writeErrno = errno;
    if (::close(fd) != 0 && written) {
      written = false;
      writeErrno = errno;
    }
    if (!written) {
      if (error) *error = "cannot write " + target + ": " + ErrnoText(writeErrno);
      ::unlink(target.c_str());
      return "";
    }
    SyncFolder(FolderOf(path));
    return target;
  }
  if (error) *error = "cannot find a free name next to " + path;
  return "";
}

}  // namespace bb
