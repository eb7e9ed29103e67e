// The printf/strtod stand-ins the browser build uses for floating-point text: every value reads
// back bit for bit, by the stand-in and by the standard library, and malformed fields fail as
// std::from_chars fails them.
#include "engine/core/number_chars.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <string_view>

namespace bb {
namespace {

template <typename T>
void ExpectRoundTrip(T value) {
  char buffer[64];
  auto [end, ec] = PrintfToChars(buffer, buffer + sizeof buffer, value);
  ASSERT_EQ(ec, std::errc());
  std::string text(buffer, end);
  T back{};
  auto parsed = StrtodFromChars(text.data(), text.data() + text.size(), back);
  ASSERT_EQ(parsed.ec, std::errc()) << text;
  EXPECT_EQ(parsed.ptr, text.data() + text.size()) << text;
  EXPECT_EQ(std::memcmp(&back, &value, sizeof value), 0) << text;
  T standard{};
  std::from_chars(text.data(), text.data() + text.size(), standard);
  EXPECT_EQ(std::memcmp(&standard, &value, sizeof value), 0) << text;
}

TEST(NumberChars, FloatsAndDoublesReadBackExactly) {
  for (float v : {0.0f, -0.0f, 0.1f, 1.0f / 3.0f, -2.5f, 16.666666f, 1e-38f, 1e-45f, 3.4028235e38f,
                  std::numeric_limits<float>::min(), std::numeric_limits<float>::denorm_min()})
    ExpectRoundTrip(v);
  for (double v : {0.0, 1.0 / 60.0, 0.016666666666666666, -1e-300, 4.9e-324, 1.7976931348623157e308, 123456.789})
    ExpectRoundTrip(v);
}

TEST(NumberChars, MalformedFieldsFailAsTheStandardFails) {
  struct Case {
    std::string_view text;
    bool ok;
    size_t used;  // characters taken when ok
  };
  for (const Case& c : {Case{"", false, 0}, Case{" 1", false, 0}, Case{"+1", false, 0}, Case{"abc", false, 0},
                        Case{"1.5x", true, 3}, Case{"-0.25", true, 5}, Case{"1e400", false, 5}}) {
    double v = 7;
    auto r = StrtodFromChars(c.text.data(), c.text.data() + c.text.size(), v);
    EXPECT_EQ(r.ec == std::errc(), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(static_cast<size_t>(r.ptr - c.text.data()), c.used) << c.text;
    } else {
      EXPECT_EQ(v, 7) << c.text << ": a failed read leaves the value alone";
    }
  }
}

TEST(NumberChars, ATooSmallBufferIsAnError) {
  char buffer[32];
  volatile std::size_t room = 4;  // a size the compiler cannot fold (it would warn of the truncation)
  char* tight = buffer + room;
  EXPECT_EQ(PrintfToChars(buffer, tight, 0.123456789).ec, std::errc::value_too_large);
}

}  // namespace
}  // namespace bb
