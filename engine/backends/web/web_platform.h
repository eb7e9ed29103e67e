#pragma once
// What the browser changes around the game: where content and saved data live and how links open.
#include <string>

namespace bb::WebPlatform {

// The content, preloaded by the page as one data package.
inline constexpr const char* kContentFolder = "/content";
// The saved data (preferences, settings, leaderboard, log): the page's IndexedDB, mounted and
// read back before main, and written back after each change (page.js).
inline constexpr const char* kSaveFolder = "/save";

// Links open in a new tab of the browser instead of a desktop program.
void InstallLinkOpener();

// The seconds since the previous call (one period on the first, and after a gap of more than a
// quarter second, such as a hidden tab): a frame's length in play.
double MeasureFrame();

// Writes the saved data's folder to IndexedDB now (the page also does after each file closed in it).
void PersistSaves();

}  // namespace bb::WebPlatform
