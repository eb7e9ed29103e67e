/*
 * Checks loading text in the background, from a location given as a plain path or a file URL. A
 * request is started, then waited for or polled, and ends with either the text or an error that
 * names the location. The fixture provides a file whose path needs percent-encoding in a URL, so
 * decoding is tested on the way to a real read. The last test takes the conversion from location
 * to path by itself, without touching the disk.
 */
#include "engine/platform/fetch.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <thread>
#include <vector>

#include "tests/engine/platform/temp_dir.h"

namespace bb {
namespace {

using bb::testing::TempDir;
using bb::testing::WriteBytes;

class TextFetchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder name holds a space, a two-byte UTF-8 letter and a bare percent sign, so a path
    // decoded by mistake or a URL left undecoded has something to trip over.
    std::filesystem::create_directories(_dir / "Streaming Assets/caf\xC3\xA9 100%");
    _file = _dir / "Streaming Assets/caf\xC3\xA9 100%/Level1.tmx";
    WriteBytes(_file, _contents);
  }

  // Waits for the request to end, whether it succeeded or failed, so callers can read text and
  // error straight away.
  static std::shared_ptr<FetchRequest> Fetched(const std::string& location) {
    auto request = TextFetch::Start(location);
    request->Wait();
    EXPECT_TRUE(request->isDone());
    return request;
  }

  TempDir _dir;
  std::string _file;
  const std::string _contents = "<map width=\"3\">\n  <layer/>\n</map>\n";
};

TEST_F(TextFetchTest, ReadsTheFileNamedByAPathOrAFileUrl) {
  // The same folder as in SetUp, encoded: %20 is the space, %C3%A9 the two bytes of the letter and
  // %25 the percent sign.
  const std::string encoded = "/Streaming%20Assets/caf%C3%A9%20100%25/Level1.tmx";
  const std::vector<std::string> locations = {
      _file,                                // plain path, spaces and all
      "file://" + _file,                    // unencoded file URL
      "file://" + _dir.path() + encoded,    // percent-encoded
      "FILE://localhost" + _dir.path() + encoded,
  };
  for (const auto& location : locations) {
    auto request = Fetched(location);
    EXPECT_EQ(request->error(), "") << location;
    EXPECT_EQ(request->text(), _contents) << location;
    // The request reports the location as it was given, not the decoded path.
    EXPECT_EQ(request->location(), location);
  }
}

TEST_F(TextFetchTest, FailuresCompleteWithAnErrorNamingTheLocation) {
  // Nobody ever opens the pipe for writing, so only a check of the file type lets this request
  // end.
  ASSERT_EQ(::mkfifo((_dir / "pipe").c_str(), 0600), 0);
  const std::vector<std::pair<std::string, std::string>> cases = {
      {_dir / "missing.tmx", "No such file"},
      {"file://" + _dir.path() + "/missing%20level.tmx", "missing level.tmx"},
      {_dir.path(), "it is a folder"},
      {"file://" + _dir.path() + "/", "it is a folder"},
      {_dir / "pipe", "not a regular file"},  // would block a plain open for ever
      {"http://example.com/Level1.tmx", "unsupported scheme"},
      {"https://example.com/Level1.tmx", "unsupported scheme"},
      {"file://otherhost/tmp/Level1.tmx", "another host"},
      {"file://" + _dir.path() + "/a%00b", "NUL"},
      {"", "empty location"},
  };
  // The error must hold the location as given as well as the reason. For the encoded missing file
  // the reason is the decoded name, so both spellings have to appear.
  for (const auto& [location, reason] : cases) {
    auto request = Fetched(location);
    EXPECT_NE(request->error().find(location), std::string::npos) << request->error();
    EXPECT_NE(request->error().find(reason), std::string::npos) << request->error();
    EXPECT_EQ(request->text(), "") << location;
  }
}

TEST_F(TextFetchTest, CompletesWhileTheMainThreadPolls) {
  // 4 << 20 is 4,194,304 bytes, large enough to give the polling loop a chance to run before the
  // text is there.
  std::string big(4 << 20, 'x');
  WriteBytes(_dir / "big.txt", big);
  auto request = TextFetch::Start(_dir / "big.txt");
  long polls = 0;
  while (!request->isDone()) {
    // Nothing of a half-read text may show before completion.
    EXPECT_EQ(request->text(), "");
    EXPECT_EQ(request->error(), "");
    ++polls;
    std::this_thread::yield();
  }
  EXPECT_EQ(request->text().size(), big.size());
  EXPECT_EQ(request->error(), "");
  // The number of polls depends on thread timing, so it is recorded and not checked.
  RecordProperty("polls", static_cast<int>(polls));
}

TEST_F(TextFetchTest, ManyRequestsAtOnceEachGetTheirOwnText) {
  std::vector<std::shared_ptr<FetchRequest>> requests;
  for (int i = 0; i < 16; ++i) {
    WriteBytes(_dir / ("level" + std::to_string(i)), "level " + std::to_string(i));
    requests.push_back(TextFetch::Start(_dir / ("level" + std::to_string(i))));
  }
  // Waiting begins only after all 16 have been started, so they can overlap; a text handed to the
  // wrong request would show the wrong number.
  for (int i = 0; i < 16; ++i) {
    requests[i]->Wait();
    EXPECT_EQ(requests[i]->text(), "level " + std::to_string(i));
  }
}

TEST_F(TextFetchTest, DroppingARequestBeforeItFinishesIsSafe) {
  // The scene holding the request may be unloaded before the file arrives.
  for (int i = 0; i < 8; ++i) TextFetch::Start(_file).reset();
  // Started after eight requests were dropped at once, this one must still complete with the full
  // text.
  auto kept = TextFetch::Start(_file);
  kept->Wait();
  kept->Wait();  // waiting twice is harmless
  EXPECT_EQ(kept->text(), _contents);
}

TEST(LocationToPath, DecodesFileUrlsAndKeepsPlainPaths) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"content/StreamingAssets/Level1.tmx", "content/StreamingAssets/Level1.tmx"},
      {"/abs/Level%201.tmx", "/abs/Level%201.tmx"},  // paths are never decoded
      {"file:///a%20b/c.tmx", "/a b/c.tmx"},
      {"file:///a%2fb%2Fc", "/a/b/c"},
      {"file:///100%", "/100%"},      // a lone '%' stays
      {"file:///a%zz%4", "/a%zz%4"},  // so does one without two hex digits
      {"file://localhost/x", "/x"},
      {"File:///x", "/x"},
      {"c:relative", "c:relative"},
  };
  for (const auto& [location, expected] : cases) {
    std::string path, error;
    EXPECT_TRUE(LocationToPath(location, path, &error)) << location << ": " << error;
    EXPECT_EQ(path, expected) << location;
  }
  for (const std::string location :
       {"ftp://host/x", "http://x", "file://host/x", "file://", "", "data://x"}) {
    // Both strings are made anew for each location, so a message left by an earlier one cannot
    // satisfy the check.
    std::string path, error;
    EXPECT_FALSE(LocationToPath(location, path, &error)) << location;
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace bb
