/*
 * Checks the process-wide application state: the content and save folders, the quit flag, and
 * which links may be handed to the desktop. The paths, the quit flag and the log capture are
 * static and outlive a test, so tests that change a path end by setting it to empty, and the quit
 * test resets the flag at both ends. The link tests go from the plain check, IsOpenableLink,
 * through OpenURL's refusal, to StartProgram, which launches a real program.
 */
#include "engine/platform/application.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/platform/links.h"
#include "engine/platform/log.h"
#include "tests/engine/platform/temp_dir.h"

namespace bb {
namespace {

TEST(ApplicationPaths, DataAndStreamingAssetsFollowTheContentRoot) {
  Application::SetDataPath("/games/brickbound/content");
  EXPECT_EQ(Application::dataPath(), "/games/brickbound/content");
  EXPECT_EQ(Application::streamingAssetsPath(), "/games/brickbound/content/StreamingAssets");
  // An empty path brings back the relative default "content", so this step also undoes the
  // override for later tests.
  Application::SetDataPath("");
  EXPECT_EQ(Application::dataPath(), "content");
  EXPECT_EQ(Application::streamingAssetsPath(), "content/StreamingAssets");
}

TEST(ApplicationPaths, PersistentFolderIsCreatedWhenFirstAskedFor) {
  bb::testing::TempDir dir;
  const std::string folder = dir / "saves/brickbound";
  Application::SetPersistentDataPath(folder);
  // Setting the path creates nothing. The getter below makes the folder and its missing parent, so
  // this check must come before the first call to it.
  EXPECT_FALSE(std::filesystem::exists(folder));
  EXPECT_EQ(Application::persistentDataPath(), folder);
  EXPECT_TRUE(std::filesystem::is_directory(folder));

  // The log file goes there.
  ASSERT_TRUE(Log::OpenFile(Application::persistentDataPath() + "/brickbound.log"));
  Log::Info("log line for the file");
  Log::OpenFile("");
  EXPECT_NE(bb::testing::ReadBytes(folder + "/brickbound.log").find("log line for the file"),
            std::string::npos);
  Application::SetPersistentDataPath("");
}

TEST(ApplicationQuit, IsARequestUntilReset) {
  Application::ResetQuit();
  EXPECT_FALSE(Application::quitRequested());
  Application::Quit();
  // The request is a flag and not a count: two calls are undone by the single reset below.
  Application::Quit();
  EXPECT_TRUE(Application::quitRequested());
  Application::ResetQuit();
  EXPECT_FALSE(Application::quitRequested());
}

TEST(Links, OnlyWebAndMailLinksMayBeOpened) {
  // A bare scheme is refused because nothing follows it, and whitespace is refused wherever it
  // stands, so a newline cannot carry a second link along.
  const std::vector<std::pair<std::string, bool>> cases = {
      {"https://example.com/store/brickbound", true},
      {"http://example.com", true},
      {"HTTPS://EXAMPLE.COM", true},
      {"mailto:feedback@example.com?subject=Brickbound", true},
      {"https://", false},
      {"mailto:", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.com", false},
      {"/usr/bin/xterm", false},
      {"--help", false},
      {"example.com", false},
      {"", false},
      {"https://example.com/a b", false},
      {"https://example.com/\nfile:///etc/passwd", false},
      {" https://example.com", false},
      {"httpx://example.com", false},
  };
  for (const auto& [url, openable] : cases) EXPECT_EQ(IsOpenableLink(url), openable) << url;
}

TEST(Links, RefusedLinksAreNeverHandedToTheDesktop) {
  Log::BeginCapture();
  EXPECT_FALSE(Application::OpenURL("file:///etc/passwd"));
  EXPECT_FALSE(Application::OpenURL("--version"));
  EXPECT_TRUE(Log::Captured("refusing to open link \"file:///etc/passwd\""));
  Log::EndCapture();
}

TEST(Links, StartingAProgramReportsWhetherItCouldStart) {
  // Harmless stand-ins for the link handler.
  EXPECT_TRUE(StartProgram("true", "https://example.com"));
  Log::BeginCapture();
  EXPECT_FALSE(StartProgram("brickbound-no-such-program", "https://example.com"));
  EXPECT_TRUE(Log::Captured("brickbound-no-such-program"));
  Log::EndCapture();
}

}  // namespace
}  // namespace bb
