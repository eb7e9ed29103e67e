#pragma once
// Replacing a file so that a crash at any moment leaves either the old or the new contents, and
// moving a damaged file out of the way without ever destroying it.
#include <string>

namespace bb {

// Failures are reported as everywhere (engine/platform/log.h): false or "", and one line in
// `error` when it is given. Nothing here logs.
//
// Every function here works on the file a path finally names: a symbolic link is followed to its
// target, which is replaced or moved, so the player's link stays a link.

// The path a chain of symbolic links ends at (the path itself when it is no link; the missing
// target of a dangling link). Empty, with `error` (when given) saying why, for a loop or a link that cannot be read.
std::string ResolveLinks(const std::string& path, std::string* error);

// Writes `bytes` to a temporary file next to `path`, fsyncs it, renames it over `path` and fsyncs
// the folder. Refuses to replace anything but a regular file (a folder, a FIFO, a device node).
// On failure returns false, leaves `path` as it was and sets `error` when given. The temporary is always a
// new file ("<path>.tmp.<pid>-<random>", created exclusively, never through a link), so a link or
// file planted at a name the game might use is never written through.
bool ReplaceFileAtomically(const std::string& path, const std::string& bytes, std::string* error);

// The prefix of every temporary name this process uses for `path`: "<path>.tmp.<pid>-".
std::string TemporaryFileFor(const std::string& path, long pid);

// Removes temporaries for `path` left by processes that died mid-write (their pid no longer runs);
// only regular files the game could have written are removed.
void RemoveStaleTemporaries(const std::string& path);

// Renames `path` to "<path>.<tag>-<YYYYMMDD-HHMMSS>" (with "-2", "-3"... when that name is taken),
// never over an existing file; refuses anything but a regular file. Returns the new name, or ""
// with `error` (when given) set.
std::string MoveFileAside(const std::string& path, const std::string& tag, std::string* error);

// Writes `bytes` durably to a new file "<path>.<tag>-<YYYYMMDD-HHMMSS>" (same naming), never over
// an existing one: a copy of what `path` held, kept before it is replaced. Returns the new name, or
// "" with `error` (when given) set.
std::string WriteCopyAside(const std::string& path, const std::string& tag, const std::string& bytes,
                           std::string* error);

}  // namespace bb
