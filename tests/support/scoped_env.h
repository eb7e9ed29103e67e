#pragma once
// One environment variable set (or removed) for the life of the object, then put back as it was.
// The test binary runs every suite in one process, and children inherit the environment: a driver
// left set by one test (SDL_VIDEODRIVER=dummy) sends a later test's window nowhere.
#include <cstdlib>
#include <optional>
#include <string>

namespace bb::test {

class ScopedEnv {
 public:
  // `value` empty (nullopt) removes the variable for the object's life.
  ScopedEnv(std::string name, std::optional<std::string> value) : _name(std::move(name)) {
    if (const char* old = std::getenv(_name.c_str())) _saved = old;
    if (value) ::setenv(_name.c_str(), value->c_str(), 1);
    else ::unsetenv(_name.c_str());
  }
  ~ScopedEnv() {
    if (_saved) ::setenv(_name.c_str(), _saved->c_str(), 1);
    else ::unsetenv(_name.c_str());
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;
  // What the variable held before, if anything.
  const std::optional<std::string>& saved() const { return _saved; }

 private:
  std::string _name;
  std::optional<std::string> _saved;
};

}  // namespace bb::test
