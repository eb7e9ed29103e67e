// Every parameterised case prints as something a person can read: a failure must name its case,
// not dump the bytes of its parameter ("16-byte object <4F-BF ...>").
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace bb::test {
namespace {

TEST(ParameterisedCases, PrintReadably) {
  if (std::getenv("BB_LISTING_TESTS")) GTEST_SKIP();  // the listing below runs this binary again
  std::error_code ec;
  std::string self = std::filesystem::read_symlink("/proc/self/exe", ec).string();
  ASSERT_FALSE(ec) << ec.message();
  std::string command = "BB_LISTING_TESTS=1 '" + self + "' --gtest_list_tests 2>/dev/null";
  std::unique_ptr<FILE, int (*)(FILE*)> listing(popen(command.c_str(), "r"), pclose);
  ASSERT_TRUE(listing);
  std::string raw;
  std::array<char, 4096> line;
  int lines = 0;
  while (std::fgets(line.data(), line.size(), listing.get())) {
    ++lines;
    std::string text = line.data();
    if (text.find("-byte object <") != std::string::npos) raw += text;
  }
  EXPECT_GT(lines, 0);
  EXPECT_EQ(raw, "") << "give these cases a PrintTo and a name printer";
}

}  // namespace
}  // namespace bb::test
