/*
 * Checks the settings store against real files in a temporary folder: what it loads, what it
 * saves, and how it treats files it cannot fully use. The store is reached through static calls,
 * so the tests share its state and the fixture closes it after a test. The usual path is Open,
 * Set, Flush, then a look at the bytes on disk or a second Open. Captured log lines show which
 * problem was reported.
 */
#include "engine/platform/settings_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/platform/log.h"
#include "tests/engine/platform/temp_dir.h"

namespace bb {
namespace {

using bb::testing::ReadBytes;
using bb::testing::TempDir;
using bb::testing::WriteBytes;

class SettingsStoreTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // TearDown runs before the fixture's members are destroyed, so the store is closed while its
    // folder still exists.
    SettingsStore::Close();
    // Some tests begin a capture and leave it running; ending it here keeps their log lines out of
    // the next test.
    Log::EndCapture();
  }
  // Lists files that were set aside. rfind with position 0 matches at the start of the name alone,
  // so settings.json itself is not counted.
  std::vector<std::string> FilesAside() const {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(_dir.path()))
      if (entry.path().filename().string().rfind("settings.json.corrupt-", 0) == 0) found.push_back(entry.path());
    return found;
  }
  TempDir _dir;
  // Initialised from _dir, so it must stay declared after it.
  std::string _path = _dir / "settings.json";
};

TEST_F(SettingsStoreTest, AMissingFileIsTheDefaults) {
  EXPECT_TRUE(SettingsStore::Open(_path));
  EXPECT_EQ(SettingsStore::Get(), Settings{});
  SettingsStore::Flush();
  EXPECT_FALSE(std::filesystem::exists(_path));  // nothing changed, nothing written
}

TEST_F(SettingsStoreTest, WhatIsSetIsThereAfterARestart) {
  ASSERT_TRUE(SettingsStore::Open(_path));
  Settings s;
  s.fullscreen = true;
  s.windowWidth = 1600;
  s.windowHeight = 900;
  s.musicVolume = 0;
  s.effectsVolume = 35;
  s.renderer = "software";
  s.bindings = {{"keyboard", {{"buttons", {{"Jump", {"K"}}}}}}};
  SettingsStore::Set(s);
  SettingsStore::Flush();
  // Read before Close, so the Flush alone must have put the value on disk.
  EXPECT_EQ(nlohmann::json::parse(ReadBytes(_path))["volume"]["effects"], 35);
  SettingsStore::Close();
  // Closing drops the values in memory, which means the equality after the next Open can come from
  // nowhere but the file.
  EXPECT_EQ(SettingsStore::Get(), Settings{});
  ASSERT_TRUE(SettingsStore::Open(_path));
  EXPECT_EQ(SettingsStore::Get(), s);
}

TEST_F(SettingsStoreTest, ADamagedFileIsSetAsideAndTheDefaultsAreUsed) {
  // The JSON stops in the middle of the word true, so it cannot be parsed.
  WriteBytes(_path, "{\"fullscreen\": tru");
  Log::BeginCapture();
  EXPECT_FALSE(SettingsStore::Open(_path));
  EXPECT_TRUE(Log::Captured("is damaged"));
  EXPECT_EQ(SettingsStore::Get(), Settings{});
  std::vector<std::string> aside = FilesAside();
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadBytes(aside[0]), "{\"fullscreen\": tru");  // the player's bytes are kept
  EXPECT_FALSE(std::filesystem::exists(_path));
}

TEST_F(SettingsStoreTest, APathThatIsNoRegularFileIsLeftAloneAndNothingIsSaved) {
  std::filesystem::create_directory(_path);
  Log::BeginCapture();
  EXPECT_FALSE(SettingsStore::Open(_path));
  EXPECT_TRUE(Log::Captured("cannot use"));
  Settings s = SettingsStore::Get();
  s.musicVolume = 10;
  SettingsStore::Set(s);
  SettingsStore::Flush();
  EXPECT_TRUE(std::filesystem::is_directory(_path)) << "the folder is still there, not renamed or replaced";
  // A directory is not treated like a damaged file: no corrupt copy is made of it.
  EXPECT_TRUE(FilesAside().empty());
  EXPECT_EQ(SettingsStore::Get().musicVolume, 10) << "the running game keeps its settings";
}

TEST_F(SettingsStoreTest, AFieldThatCannotBeUsedKeepsItsDefaultAndTheRestIsRead) {
  struct Case {
    const char* name;
    const char* file;
    const char* logged;  // "" when nothing is wrong
  };
  // A bad field is paired with a good neighbour, effects 20 or height 400, to show that one
  // failure does not stop the reading. The last row has an unknown field instead. The huge volume
  // is 2^64 - 1, more than a signed 64-bit integer can hold.
  const Case cases[] = {
      {"VolumeAboveAHundred", R"({"volume": {"music": 140, "effects": 20}})", "\"volume.music\" is 140, outside 0 to 100"},
      {"NegativeVolume", R"({"volume": {"music": -1, "effects": 20}})", "\"volume.music\" is -1"},
      {"FractionalVolume", R"({"volume": {"music": 0.5, "effects": 20}})", "\"volume.music\" is not a whole number"},
      {"HugeVolume", R"({"volume": {"music": 18446744073709551615, "effects": 20}})", "outside 0 to 100"},
      {"TinyWindow", R"({"window": {"width": 3, "height": 400}, "volume": {"effects": 20}})", "\"window.width\" is 3"},
      {"FullscreenAsText", R"({"fullscreen": "yes", "volume": {"effects": 20}})", "\"fullscreen\" is not true or false"},
      {"VolumeNotAnObject", R"({"volume": 50, "window": {"height": 400}})", "\"volume\" is not an object"},
      {"BindingsAsAList", R"({"bindings": [], "volume": {"effects": 20}})", "\"bindings\" is not an object"},
      {"UnknownFieldsAreLeftAlone", R"({"later": 1, "volume": {"effects": 20}})", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(_path, c.file);
    Log::BeginCapture();
    // A file with an unusable field still opens successfully; false is for files that cannot be
    // used as a whole.
    EXPECT_TRUE(SettingsStore::Open(_path));
    std::vector<std::string> lines = Log::EndCapture();
    const Settings& s = SettingsStore::Get();
    // In every row these three fields are either the rejected one or absent, so the defaults must
    // show.
    EXPECT_EQ(s.musicVolume, 100);
    EXPECT_EQ(s.windowWidth, 1280);
    EXPECT_FALSE(s.fullscreen);
    EXPECT_TRUE(s.effectsVolume == 20 || s.windowHeight == 400);  // the good field next to it is read
    if (*c.logged) {
      // One bad field gives one log line, naming both the field and the file.
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_NE(lines[0].find(c.logged), std::string::npos) << lines[0];
      EXPECT_NE(lines[0].find(_path), std::string::npos) << lines[0];
    } else {
      EXPECT_TRUE(lines.empty());
    }
    SettingsStore::Close();
  }
  EXPECT_TRUE(FilesAside().empty());
}

TEST_F(SettingsStoreTest, PendingChangesAreWrittenBeforeAnotherFileIsOpened) {
  ASSERT_TRUE(SettingsStore::Open(_path));
  Settings s;
  s.musicVolume = 10;
  SettingsStore::Set(s);
  // There is no Flush before this, so opening the second file has to save the first one's change
  // itself.
  ASSERT_TRUE(SettingsStore::Open(_dir / "other.json"));
  // other.json does not exist, so the defaults apply and the 10 is not carried over.
  EXPECT_EQ(SettingsStore::Get().musicVolume, 100);
  EXPECT_EQ(nlohmann::json::parse(ReadBytes(_path))["volume"]["music"], 10);
}

}  // namespace
}  // namespace bb
