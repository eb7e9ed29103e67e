#include "engine/platform/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "engine/platform/os_error.h"

namespace bb {

const char* FileKindName(unsigned mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

namespace {

std::string SizeText(std::size_t bytes) {
  if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
  return std::to_string(bytes) + " bytes";
}

}  // namespace

int OpenRegularFile(const std::string& path, ReadResult& result, std::string* error) {
  result = ReadResult::Unusable;
  // Non-blocking: opening a FIFO for reading would otherwise wait for a writer.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    const int err = errno;
    if (err == ENOENT) {
      result = ReadResult::Missing;
      if (error) *error = "no such file";
      return -1;
    }
    // A socket refuses to be opened at all; say what it is rather than what open said.
    struct stat st;
    if (error)
      *error = ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)
                   ? std::string("it is ") + FileKindName(st.st_mode) + ", not a regular file"
                   : "cannot open it: " + ErrnoText(err);
    return -1;
  }
  struct stat st;
  std::string why;
  if (::fstat(fd, &st) != 0) why = "cannot look at it: " + ErrnoText(errno);
  else if (!S_ISREG(st.st_mode)) why = std::string("it is ") + FileKindName(st.st_mode) + ", not a regular file";
  if (!why.empty()) {
    if (error) *error = why;
    ::close(fd);
    return -1;
  }
  // A regular file never blocks; the library streams some readers hand it to expect blocking reads.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  result = ReadResult::Ok;
  return fd;
}

ReadResult ReadWholeFile(const std::string& path, std::string& bytes, std::string* error, std::size_t maxBytes) {
  bytes.clear();
  ReadResult opened = ReadResult::Ok;
  int fd = OpenRegularFile(path, opened, error);
  if (fd < 0) return opened;
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    if (error) *error = "cannot look at it: " + ErrnoText(errno);
    ::close(fd);
    return ReadResult::Unusable;
  }
  const std::string tooLarge = "it is larger than " + SizeText(maxBytes);
  if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
    if (error) *error = tooLarge;
    ::close(fd);
    return ReadResult::TooLarge;
  }
  // The size may change while it is read: the cap holds for what is read, not what fstat said.
  bytes.reserve(static_cast<std::size_t>(st.st_size));
  char buffer[64 * 1024];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      if (error) *error = "cannot read it: " + ErrnoText(errno);
      ::close(fd);
      bytes.clear();
      return ReadResult::Unusable;
    }
    if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
      if (error) *error = tooLarge;
      ::close(fd);
      bytes.clear();
      return ReadResult::TooLarge;
    }
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return ReadResult::Ok;
}

bool ReadFileText(const std::string& path, std::string& bytes, std::string* error, std::size_t maxBytes) {
  std::string why;
  switch (ReadWholeFile(path, bytes, &why, maxBytes)) {
    case ReadResult::Ok: return true;
    case ReadResult::Missing: if (error) *error = path + ": no such file"; return false;
    default: if (error) *error = path + ": " + why; return false;
  }
}

}  // namespace bb
