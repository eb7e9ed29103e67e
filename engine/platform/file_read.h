#pragma once
// The one way the game opens a file to read it: preferences, settings, the leaderboard, bindings,
// content JSON, level files, input scripts and recordings. A FIFO would block the game for ever and
// a device would be read until memory runs out, so only regular files are read, and never more
// than a cap.
#include <cstddef>
#include <string>

namespace bb {

// Far above any file the game reads (the largest recording of a long run is a few megabytes).
constexpr std::size_t kMaxReadBytes = 64u << 20;

// Missing: nothing at the path. Unusable: the path is not a regular file (a folder, a FIFO, a
// device), or it cannot be opened or read (no permission, an I/O error); whatever is there is
// never touched. TooLarge: a regular file over the cap. `error`, when given, says why for all but
// Ok and Missing, as a phrase that follows "<file>: " (the rule of engine/platform/log.h, with the
// result saying which failure it was).
enum class ReadResult { Ok, Missing, Unusable, TooLarge };

// Opens `path` (following links) for reading, refusing all but a regular file: the descriptor
// (close-on-exec, blocking reads), or -1 with `result` (and `error`, when given) saying why. Readers that need
// only part of a file (a picture's size, a sound's length) or a library's stream start here.
int OpenRegularFile(const std::string& path, ReadResult& result, std::string* error);

// Reads the whole of `path` (following links) into `bytes`. On anything but Ok `bytes` is empty.
ReadResult ReadWholeFile(const std::string& path, std::string& bytes, std::string* error,
                         std::size_t maxBytes = kMaxReadBytes);

// The same, for callers that only need the text or a one-line reason: false with `error`, when given, set to
// "<path>: <why>" (missing files say "no such file").
bool ReadFileText(const std::string& path, std::string& bytes, std::string* error,
                  std::size_t maxBytes = kMaxReadBytes);

// "a folder", "a FIFO", "a device"... for a file that is not a regular one.
const char* FileKindName(unsigned mode);

}  // namespace bb
