/*
 * Gives a test its own folder, plus helpers that write and read whole files as raw bytes. Paths
 * for the helpers come from TempDir's slash operator.
 */
#pragma once
// A fresh folder under /tmp for one test, removed with everything in it afterwards.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace bb::testing {

class TempDir {
 public:
  TempDir() {
    char pattern[] = "/tmp/bb-platform-XXXXXX";
    // mkdtemp overwrites the X's in place, so pattern must be a writable array. On failure _path
    // stays empty and the destructor removes nothing.
    if (::mkdtemp(pattern)) _path = pattern;
    EXPECT_FALSE(_path.empty()) << "mkdtemp failed";
  }
  ~TempDir() {
    // With an error code, a failed removal is ignored instead of throwing out of a destructor.
    std::error_code ec;
    if (!_path.empty()) std::filesystem::remove_all(_path, ec);
  }
  // A copy would delete the folder while the other object still uses it.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return _path; }
  std::string operator/(const std::string& name) const { return _path + "/" + name; }

 private:
  std::string _path;
};

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  ASSERT_TRUE(out.good()) << "cannot write " << path;
}

// A file that cannot be opened reads as an empty string.
inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

}  // namespace bb::testing
