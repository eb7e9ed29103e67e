/*
 * Checks the ZebImage routines that blink a sprite or an interface image between its own colour
 * and a flash colour. A Host component starts the routine from its Update, and the tests then run
 * frames and watch the target's colour. FlickerPhases counts the flashes and also demands that the
 * routine has ended, so a blink that never stops fails instead of hanging the run.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "game/core/zeb_image.h"
#include "tests/support/runtime_fixture.h"

namespace bb::test {
namespace {

// Starts a routine from its Update, as game code does.
class Host : public Behaviour {
 public:
  std::function<Routine()> start;
  void Update() override {
    // The exchange empties start before the routine begins, so the next Update does not start it a
    // second time.
    if (start) StartCoroutine(std::exchange(start, nullptr)());
  }
};

const Color kOwn{0.2f, 0.4f, 0.6f, 1};
const Color kFlash = Color::red();

class ZebImageTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    host = GameObject::Create("enemy")->AddComponent<Host>();
    renderer = host->gameObject->AddComponent<SpriteRenderer>();
    renderer->color = kOwn;
    Frames(1);
  }
  // The routine starts in the next frame's Update.
  void Run(std::function<Routine()> routine) {
    host->start = std::move(routine);
    Frames(1);
  }
  // Runs headless frames until the routine is over; counts the flicker phases it showed.
  template <class T>
  int FlickerPhases(T* target, double seconds = 3) {
    // A phase is counted only when the colour changes to the flash, so a flash that lasts several
    // frames counts once. The loop gives up after seconds * 60 frames, 180 by default.
    int phases = 0;
    bool flashing = false;
    for (int i = 0; i < int(seconds * 60) && Runtime::Get().routineCount() > 0; ++i) {
      Frames(1);
      bool now = target->color == kFlash;
      if (now && !flashing) ++phases;
      flashing = now;
    }
    EXPECT_EQ(Runtime::Get().routineCount(), 0u) << "still blinking";
    return phases;
  }

  Host* host = nullptr;
  SpriteRenderer* renderer = nullptr;
};

struct BlinkCase {
  // speed is the time each colour is shown, so one period takes twice as long; phases is the
  // number of flashes expected.
  float speed, duration;
  int phases;
};
void PrintTo(const BlinkCase& c, std::ostream* os) {
  *os << "speed " << c.speed << " s for " << c.duration << " s: " << c.phases << " phases";
}

class FlickerCases : public ZebImageTest, public ::testing::WithParamInterface<BlinkCase> {};

TEST_P(FlickerCases, ShowsWholePeriodsAndEndsOnTheOwnColour) {
  const BlinkCase& c = GetParam();
  Run([=, this] { return ZebImage::Flicker(renderer, kFlash, c.speed, c.duration); });
  EXPECT_EQ(renderer->color, kOwn);  // each period starts with the own colour
  EXPECT_EQ(FlickerPhases(renderer), c.phases);
  EXPECT_EQ(renderer->color, kOwn);
}

// In the last case a period is 2 * 0.05 = 0.1 s, and 0.5 s holds five of them.
INSTANTIATE_TEST_SUITE_P(Blinks, FlickerCases,
                         ::testing::Values(BlinkCase{0.1f, 1.0f, 5},    // five periods of 0.2 s
                                           BlinkCase{0.1f, 0.05f, 1},   // shorter than a period: one
                                           BlinkCase{0.1f, 0.0f, 0},    // none: ends at once
                                           BlinkCase{0.05f, 0.5f, 5}),
                         [](const ::testing::TestParamInfo<BlinkCase>& info) {
                           // Test names can't contain a decimal point, so the times are written in
                           // whole milliseconds: the first case becomes "Speed100msFor1000ms".
                           return "Speed" + std::to_string(int(info.param.speed * 1000)) + "msFor" +
                                  std::to_string(int(info.param.duration * 1000)) + "ms";
                         });

TEST_F(ZebImageTest, FlickerImageBlinksAnInterfaceImage) {
  auto* image = GameObject::Create("button")->AddComponent<Image>();
  image->color = kOwn;
  Run([=, this] { return ZebImage::FlickerImage(image, kFlash, 0.1f, 0.4f); });
  EXPECT_EQ(FlickerPhases(image), 2);
  EXPECT_EQ(image->color, kOwn);
}

TEST_F(ZebImageTest, APausedGameHoldsTheBlink) {
  Run([=, this] { return ZebImage::Flicker(renderer, kFlash, 0.1f, 1.0f); });
  // Seven frames are about 0.117 s, just past the 0.1 s of own colour, so the pause falls within
  // the first flash.
  Frames(7);
  ASSERT_EQ(renderer->color, kFlash);
  Time::timeScale = 0;
  // At normal speed these 2 s would outlast the whole 1 s blink, so a routine that ignored the
  // time scale would be over by now.
  Frames(120);
  EXPECT_EQ(renderer->color, kFlash);
  Time::timeScale = 1;
  EXPECT_EQ(FlickerPhases(renderer), 5);  // the flash showing, then four more: none was lost
}

TEST_F(ZebImageTest, ANullOrVanishedRendererIsSkipped) {
  Run([=, this] { return ZebImage::Flicker(nullptr, kFlash, 0.1f, 1.0f); });
  EXPECT_EQ(Runtime::Get().routineCount(), 0u);
  auto* other = GameObject::Create("effect")->AddComponent<SpriteRenderer>();
  Run([=, this] { return ZebImage::Flicker(other, kFlash, 0.1f, 1.0f); });
  Destroy(other->gameObject);
  // Half a second is less than the blink's 1 s, so the routine can only be gone because it noticed
  // the destroyed renderer, not because it had finished.
  Frames(30);
  EXPECT_EQ(Runtime::Get().routineCount(), 0u);
}

}  // namespace
}  // namespace bb::test
