/*
 * Ties a recording to the run that made it and sets up a replay from it. When recording, the
 * version, level or scene, seed and a digest of the content become the header. When replaying, the
 * header and the file's run line fill in what the command line left open, and the origin check
 * compares version and digest with the running game.
 */
#include "game/boot/run_recording.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/core/number_chars.h"
#include "engine/platform/log.h"
#include "game/boot/version.h"

namespace bb {
namespace {

// The state carries over between calls, so adding "ab" and then "c" gives the same digest as
// "abc". Changing a constant changes the digests, and older recordings would then be reported as
// made on other content.
struct Fnv64 {
  uint64_t h = 1469598103934665603ull;
  void Add(const char* data, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
      h ^= static_cast<unsigned char>(data[i]);
      h *= 1099511628211ull;
    }
  }
};

template <typename T>
bool ParseWhole(const std::string& text, T& out) {
  if (text.empty()) return false;
  auto [p, ec] = FromChars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && p == text.data() + text.size();
}

}  // namespace

std::string ContentFingerprint(const std::string& dataDir) {
  namespace fs = std::filesystem;
  std::vector<std::string> files;
  std::error_code ec;
  // With the error code, a missing folder ends the walk instead of throwing.
  for (fs::recursive_directory_iterator it(dataDir, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    std::string rel = fs::relative(it->path(), dataDir, ec).generic_string();
    // The prefix matches just the top-level Replays folder, while notes are skipped at every
    // depth. The generic form of the path has forward slashes on each platform.
    if (rel.rfind("Replays/", 0) == 0 || it->path().extension() == ".md") continue;
    files.push_back(rel);
  }
  // Directory order is unspecified and the digest depends on order.
  std::sort(files.begin(), files.end());
  Fnv64 digest;
  std::vector<char> buffer(1 << 16);
  for (const std::string& rel : files) {
    // The extra byte is the name's closing zero, which parts name from contents: a file "ab"
    // holding "c" differs from "a" holding "bc".
    digest.Add(rel.c_str(), rel.size() + 1);
    std::ifstream in(fs::path(dataDir) / rel, std::ios::binary);
    while (in) {
      in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
      // The last read usually falls short, so the count read is what gets added: 70000 bytes
      // arrive as 65536 and then 4464.
      digest.Add(buffer.data(), static_cast<std::size_t>(in.gcount()));
    }
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(digest.h));
  return text;
}

InputRecorder::Header RecordingHeader(const LaunchOptions& o, const std::string& contentFingerprint) {
  InputRecorder::Header header{{"version", kGameVersion}};
  // One of the two is written, and ApplyRecordingHeader looks for them in the same order.
  if (o.level && !o.sceneGiven) header.emplace_back("level", std::to_string(*o.level));
  else header.emplace_back("scene", o.scene);
  header.emplace_back("seed", std::to_string(o.seed));
  header.emplace_back("content", contentFingerprint);
  return header;
}

void ApplyRecordingHeader(const InputScript& recording, LaunchOptions& o) {
  if (!o.level && !o.sceneGiven) {
    int level = 0;
    std::string scene = recording.HeaderValue("scene");
    if (ParseWhole(recording.HeaderValue("level"), level)) o.level = level;
    else if (!scene.empty()) o.scene = scene;
  }
  uint64_t seed = 0;
  if (!o.seedGiven && ParseWhole(recording.HeaderValue("seed"), seed)) o.seed = seed;
  if (o.frames < 0) {
    // A recording cut short by a crash has no final count: it runs to its last whole line.
    int frames = 0;
    ParseWhole(recording.HeaderValue("frames"), frames);
    // Frames count from 0, so a last line at frame 349 needs 350 frames even if the header says
    // 300.
    o.frames = std::max(frames, recording.lastFrame() + 1);
    if (o.frames == 0 && o.headless) o.frames = 600;
    // Back to running until closed; a count of 0 would end the run before its first frame.
    if (o.frames == 0) o.frames = -1;
  }
}

void ApplyRunLine(const InputScript& script, const std::string& file, LaunchOptions& o) {
  if (script.runLine().empty()) return;
  // Parsed into its own object, so a line that fails halfway leaves `o` untouched.
  LaunchOptions run;
  std::string error;
  if (!ParseLaunchOptions(script.runLine(), run, &error)) {
    Log::Warning(file + ": its \"# run:\" line cannot be read (" + error + "); not applied");
    return;
  }
  for (const std::string& word : script.runLine())
    if (word.rfind("--", 0) == 0 && word != "--level" && word != "--scene" && word != "--seed" && word != "--frames")
      Log::Warning(file + ": its \"# run:\" line's " + word + " is not applied by --replay");
  if (!o.level && !o.sceneGiven && o.levelFile.empty()) {
    if (run.level) {
      o.level = run.level;
    } else if (run.sceneGiven) {
      o.scene = run.scene;
      // Marked as given, so a header applied afterwards does not replace it; the seed below works
      // the same way.
      o.sceneGiven = true;
    }
  }
  if (!o.seedGiven && run.seedGiven) {
    o.seed = run.seed;
    o.seedGiven = true;
  }
  if (o.frames < 0 && run.frames >= 0) o.frames = run.frames;
}

bool CheckRecordingOrigin(const InputScript& recording, const std::string& file, const std::string& contentFingerprint) {
  std::string version = recording.HeaderValue("version"), content = recording.HeaderValue("content");
  // An empty value means the file does not say, which counts as no difference.
  bool versionDiffers = !version.empty() && version != kGameVersion;
  bool contentDiffers = !content.empty() && content != contentFingerprint;
  if (!versionDiffers && !contentDiffers) return true;
  std::string line = file + ": recorded on";
  if (versionDiffers) line += " version " + version;
  if (versionDiffers && contentDiffers) line += " and";
  if (contentDiffers) line += " content " + content;
  line += ", now running";
  if (versionDiffers) line += std::string(" version ") + kGameVersion;
  if (versionDiffers && contentDiffers) line += " and";
  if (contentDiffers) line += " content " + contentFingerprint;
  Log::Warning(line + "; the replay may play out differently");
  return false;
}

}  // namespace bb
