// Writes an ever-increasing "Counter" into a prefs file, one durable step at a time, until it is
// killed. After every Flush it prints the value it made durable, so a test that kills it knows the
// least value the file must hold. Usage: prefs_writer PREFS_FILE
#include <cstdio>
#include <string>

#include "engine/platform/log.h"
#include "engine/platform/preferences.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s PREFS_FILE\n", argv[0]);
    return 2;
  }
  if (!bb::PlayerPrefs::Open(argv[1])) return 1;
  // Some bulk around the counter, so a write is more than a handful of bytes and a kill has room
  // to land in the middle of one.
  for (int i = 0; i < 200; ++i) bb::PlayerPrefs::SetInt("Filler" + std::to_string(i), i * 7919);
  for (int value = bb::PlayerPrefs::GetInt("Counter") + 1;; ++value) {
    bb::PlayerPrefs::SetInt("Counter", value);
    bb::PlayerPrefs::Flush();
    std::printf("%d\n", value);
    std::fflush(stdout);
  }
}
