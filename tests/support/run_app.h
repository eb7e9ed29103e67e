#pragma once
// Runs the brickbound executable in a test and captures what it prints.
#include <string>
#include <vector>

namespace bb::test {

struct AppRun {
  int status = -1;
  std::string out;  // stdout
  std::string err;  // stderr
  std::string lastLine() const;
};

// A run summary without "rssKb", the process's resident memory, which two equal runs need not share.
std::string WithoutMemory(const std::string& summaryLine);

// Arguments are passed as they are (no shell); stdout and stderr are captured separately.
AppRun RunApp(const std::vector<std::string>& args);

// A fresh folder under /tmp, removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& path() const { return _path; }
  std::string File(const std::string& name) const { return _path + "/" + name; }

 private:
  std::string _path;
};

}  // namespace bb::test
