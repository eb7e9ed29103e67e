#pragma once
// A scratch content folder for fuzz targets that read files the way the game does, by path.
#include <string>
#include <string_view>

namespace bb::fuzz {

// A fresh folder under the system's temporary folder, created once per process.
const std::string& ScratchDir();
// Writes `data` to ScratchDir()/relative (folders created), replacing what was there.
std::string WriteScratch(const std::string& relative, std::string_view data);
// Keeps the engine's log quiet: a fuzzer prints millions of rejected inputs.
void QuietLog();

}  // namespace bb::fuzz
