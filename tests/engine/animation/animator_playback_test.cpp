/*
 * Runs animators on small controllers written as JSON and checks, after a counted number of
 * frames, which state is current, which sprite is shown and which triggers are left. The fixture
 * puts the AnimationSystem into the Runtime, owns the parsed controllers and remembers the
 * renderer that Shown reads. The expected values rest on 60 game frames a second, so a clip's rate
 * turns directly into frame counts. The last test needs no fixture: it hands faulty controllers to
 * the parser and checks the error text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>
#include <nlohmann/json.hpp>

#include "engine/animation/animation_system.h"
#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/platform/log.h"
#include "engine/render/sprite_renderer.h"
#include "tests/support/runtime_fixture.h"

namespace bb::test {

using json = nlohmann::json;
namespace {

// Frames of the test sheet: 0 red, 1 green, 2 blue.
const char* const kFrame[] = {"Sprites/Test/frames#0", "Sprites/Test/frames#1", "Sprites/Test/frames#2"};

class AnimatorTest : public PresentationContentTest {
 protected:
  void SetUp() override {
    PresentationContentTest::SetUp();
    // Added after the base SetUp and removed before the base TearDown, so the system is registered
    // only while the base fixture is set up.
    Runtime::Get().AddSystem(&AnimationSystem::Get());
  }
  void TearDown() override {
    Runtime::Get().RemoveSystem(&AnimationSystem::Get());
    PresentationContentTest::TearDown();
    // The controllers go last: whatever the base TearDown still does with animators finds them
    // alive.
    _controllers.clear();
  }

  // Keeps the parsed controller in _controllers, so the returned pointer holds until TearDown,
  // also when the vector grows, since it stores pointers and not the controllers themselves. If
  // parsing fails, the expectation prints the parser's message and null is returned.
  AnimatorController* Controller(const std::string& text) {
    std::string error;
    _controllers.push_back(AnimatorController::Parse(json::parse(text), "test controller", &error));
    EXPECT_TRUE(_controllers.back()) << error;
    return _controllers.back().get();
  }

  // Each call overwrites _renderer, so Shown speaks for the newest object only.
  Animator* Make(const std::string& controllerJson) {
    GameObject* go = GameObject::Create("Animated");
    _renderer = go->AddComponent<SpriteRenderer>();
    auto* a = go->AddComponent<Animator>();
    a->SetController(Controller(controllerJson));
    return a;
  }

  // Which of the sheet's frames the renderer shows (-1: something else).
  int Shown() const {
    // Compares pointers, so it relies on Load giving the same Sprite for the same path every time.
    for (int i = 0; i < 3; ++i)
      if (_renderer->sprite == Resources::Load<Sprite>(kFrame[i])) return i;
    return -1;
  }

  SpriteRenderer* _renderer = nullptr;
  std::vector<std::unique_ptr<AnimatorController>> _controllers;
};

// LOOP is not JSON: WithLoop must put true or false in its place before the text is parsed. Three
// pictures at 10 a second make a clip of 0.3 s, or 18 game frames.
constexpr const char* kCycle = R"({
  "layers": [{"states": [{"name": "Cycle", "clip": {
      "frames": ["Sprites/Test/frames#0", "Sprites/Test/frames#1", "Sprites/Test/frames#2"],
      "frameRate": 10, "loop": LOOP}}]}]})";

std::string WithLoop(bool loop) {
  std::string s = kCycle;
  s.replace(s.find("LOOP"), 4, loop ? "true" : "false");
  return s;
}

TEST_F(AnimatorTest, AClipShowsItsFramesAtItsRateAndLoops) {
  Animator* a = Make(WithLoop(true));
  EXPECT_EQ(a->GetCurrentStateName(0), "Cycle");
  // 10 frames a second: a new picture every 6 game frames.
  const int expected[] = {0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 0, 0};
  // The check comes after the step, so the first entry already stands for 1/60 s. Picture 1 is due
  // at 0.1 s, the sixth frame, which is why the list opens with five zeros and not six; after 18
  // frames the clip is back at picture 0.
  for (int f = 0; f < 19; ++f) {
    Frames(1);
    EXPECT_EQ(Shown(), expected[f]) << "after " << (f + 1) << " frames";
  }
  // 19 frames are 0.317 s, which is 1.056 lengths of the clip.
  EXPECT_NEAR(a->GetNormalizedTime(0), 19.f / 60.f / 0.3f, 1e-3f);  // keeps growing past 1
  AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsName("Cycle"));
  EXPECT_NEAR(info.length, 0.3f, 1e-6f);
  EXPECT_TRUE(info.loop);
}

TEST_F(AnimatorTest, AClipThatDoesNotLoopHoldsItsLastFrame) {
  Make(WithLoop(false));
  // One second is more than three lengths of the clip, so a looping one would be in its fourth
  // round by now.
  Frames(60);
  EXPECT_EQ(Shown(), 2);
}

TEST_F(AnimatorTest, PlaybackFollowsScaledTimeAndTheAnimatorsSpeed) {
  Animator* a = Make(WithLoop(true));
  Time::timeScale = 0;
  Frames(30);
  EXPECT_EQ(Shown(), 0);
  EXPECT_FLOAT_EQ(a->GetNormalizedTime(0), 0);
  Time::timeScale = 1;
  a->speed = 2;
  // Three frames are 0.05 s of game time, which speed 2 doubles: just enough for the second
  // picture.
  Frames(3);  // 0.1 s of clip time
  EXPECT_EQ(Shown(), 1);
  a->SetEnabled(false);
  // Left enabled, the clip would move on by a full second to 1.1 s, which is 0.2 s into its fourth
  // round and so the third picture. A disabled animator is not stepped and leaves its last sprite
  // on the renderer.
  Frames(30);
  EXPECT_EQ(Shown(), 1);
  Time::timeScale = 1;
}

// One row: parameter "P" of this type gets the value in `set`, and the only transition tests it by
// `mode` and `threshold`.
struct ConditionCase {
  const char* type;
  const char* mode;
  float threshold;
  const char* set;  // "true"/"false" for bools, else a number
  bool taken;
};

TEST_F(AnimatorTest, TransitionsFireOnTheirConditions) {
  // Rows come in pairs, a value that passes and one that does not. For Greater and Less the
  // failing value equals the threshold, which pins the comparison as strict: 0.1 is not greater
  // than 0.1.
  const ConditionCase cases[] = {
      {"Bool", "If", 0, "true", true},         {"Bool", "If", 0, "false", false},
      {"Bool", "IfNot", 0, "false", true},     {"Bool", "IfNot", 0, "true", false},
      {"Float", "Greater", 0.1f, "0.2", true}, {"Float", "Greater", 0.1f, "0.1", false},
      {"Float", "Less", -1, "-1.5", true},     {"Float", "Less", -1, "-1", false},
      {"Int", "Equals", 2, "2", true},         {"Int", "Equals", 2, "3", false},
      {"Int", "NotEquals", 2, "3", true},      {"Int", "NotEquals", 2, "2", false},
      {"Int", "Greater", 1, "2", true},        {"Int", "Greater", 1, "1", false},
      {"Int", "Less", 1, "0", true},           {"Int", "Less", 1, "1", false},
  };
  for (const auto& c : cases) {
    std::string label = std::string(c.type) + " " + c.mode + " with " + c.set;
    SCOPED_TRACE(label);
    // std::to_string writes six decimals, so 0.1f goes into the text as 0.100000; a finer
    // threshold would be rounded here. Bool rows carry a threshold as well, without effect on the
    // result.
    std::string text = std::string(R"({"parameters": [{"name": "P", "type": ")") + c.type + R"("}],
      "layers": [{"states": [{"name": "From"}, {"name": "To"}],
        "transitions": [{"from": "From", "to": "To", "conditions": [{"parameter": "P", "mode": ")" + c.mode +
                       R"(", "threshold": )" + std::to_string(c.threshold) + "}]}]}]}";
    Animator* a = Make(text);
    std::string v = c.set;
    if (std::string(c.type) == "Bool") a->SetBool("P", v == "true");
    else if (std::string(c.type) == "Float") a->SetFloat("P", std::stof(v));
    else a->SetInteger("P", std::stoi(v));
    Frames(1);
    EXPECT_EQ(a->GetCurrentStateName(0), c.taken ? "To" : "From");
    // Removes this row's animator, so the next row steps only its own.
    Runtime::Get().DestroyImmediate(a->gameObject);
  }
}

// A condition without a mode asks for a set trigger or a true bool. Both ways out of Jump are
// tempting right after it is entered: Land waits for the same trigger that led there, and Idle for
// Grounded, which is true by default and is held back only by the exit time. No transition uses
// "Hurt".
constexpr const char* kJumping = R"({
  "parameters": [{"name": "Jump", "type": "Trigger"}, {"name": "Grounded", "type": "Bool", "default": true},
                 {"name": "Hurt", "type": "Trigger"}],
  "layers": [{"defaultState": "Idle",
    "states": [{"name": "Idle", "clip": {"frames": ["Sprites/Test/frames#0"]}},
               {"name": "Jump", "clip": {"frames": ["Sprites/Test/frames#1"]}},
               {"name": "Land", "clip": {"frames": ["Sprites/Test/frames#2"]}}],
    "transitions": [
      {"from": "Idle", "to": "Jump", "conditions": [{"parameter": "Jump"}, {"parameter": "Grounded"}]},
      {"from": "Jump", "to": "Land", "conditions": [{"parameter": "Jump"}]},
      {"from": "Jump", "to": "Idle", "conditions": [{"parameter": "Grounded", "mode": "If"}], "exitTime": 0.5}]}]})";

TEST_F(AnimatorTest, ATriggerIsConsumedByTheTransitionThatUsesIt) {
  Animator* a = Make(kJumping);
  a->SetTrigger("Jump");
  Frames(1);
  EXPECT_EQ(a->GetCurrentStateName(0), "Jump");
  EXPECT_EQ(Shown(), 1);
  // Used up: the Jump -> Land transition on the same trigger does not follow.
  EXPECT_FALSE(a->IsTriggerSet("Jump"));
  // Jump has now played 1/60 s, less than its exit time, so the way to Idle is still closed and
  // only a trigger left set could have moved it on.
  Frames(1);
  EXPECT_EQ(a->GetCurrentStateName(0), "Jump");
}

TEST_F(AnimatorTest, ATriggerStaysSetUntilATransitionTakesIt) {
  Animator* a = Make(kJumping);
  a->SetBool("Grounded", false);
  a->SetTrigger("Jump");
  Frames(5);
  // The transition also needs Grounded, so it waits, and so does the trigger.
  EXPECT_EQ(a->GetCurrentStateName(0), "Idle");
  EXPECT_TRUE(a->IsTriggerSet("Jump"));
  // The trigger was set before the five frames of waiting; it needs no second SetTrigger to fire
  // now.
  a->SetBool("Grounded", true);
  Frames(1);
  EXPECT_EQ(a->GetCurrentStateName(0), "Jump");
  EXPECT_FALSE(a->IsTriggerSet("Jump"));
  // A trigger no transition of the current state uses is left alone.
  a->SetTrigger("Hurt");
  Frames(1);
  EXPECT_TRUE(a->IsTriggerSet("Hurt"));
  a->ResetTrigger("Hurt");
  EXPECT_FALSE(a->IsTriggerSet("Hurt"));
}

TEST_F(AnimatorTest, AnExitTimeHoldsTheStateUntilThatShareOfItsClipHasPlayed) {
  // Jump's clip is one frame at 12 a second: exit time 0.5 is 1/24 s, the third frame.
  Animator* a = Make(kJumping);
  a->SetTrigger("Jump");
  Frames(1);
  ASSERT_EQ(a->GetCurrentStateName(0), "Jump");
  Frames(1);
  EXPECT_EQ(a->GetCurrentStateName(0), "Jump");
  // The frame that enters Jump leaves its time at 0; the next ones bring it to 1/60, 2/60 and 3/60
  // s. Only the last is past 1/24 s (0.042), so Idle follows in the fourth frame, although
  // Grounded was true all along.
  Frames(2);
  EXPECT_EQ(a->GetCurrentStateName(0), "Idle");
  EXPECT_NEAR(a->GetNormalizedTime(0), 0, 1e-6f);  // a new state starts from its beginning
}

TEST_F(AnimatorTest, AnyStateTransitionsComeFirstAndRestartOnlyWhenAllowedTo) {
  const char* text = R"({
    "parameters": [{"name": "Die", "type": "Bool"}, {"name": "Flash", "type": "Bool"}, {"name": "Go", "type": "Bool"}],
    "layers": [{"states": [{"name": "Idle"}, {"name": "Walk"}, {"name": "Die"}, {"name": "Flash"}],
      "transitions": [
        {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Go"}]},
        {"from": "Any", "to": "Die", "conditions": [{"parameter": "Die"}]},
        {"from": "Any", "to": "Flash", "conditions": [{"parameter": "Flash"}], "canTransitionToSelf": true}]}]})";
  Animator* a = Make(text);
  // Both Idle -> Walk and Any -> Die could fire in the coming step, so the result shows which is
  // looked at first.
  a->SetBool("Go", true);
  a->SetBool("Die", true);
  Frames(1);
  EXPECT_EQ(a->GetCurrentStateName(0), "Die");  // listed later, looked at first
  Frames(10);
  EXPECT_EQ(a->GetCurrentStateName(0), "Die");
  // None of these states has a clip; 10/60 after ten frames shows that the time then counts as if
  // the state lasted one second.
  EXPECT_NEAR(a->GetNormalizedTime(0), 10.f / 60.f, 1e-4f);  // not restarted every frame
  a->SetBool("Die", false);
  a->SetBool("Flash", true);
  // Flash stays true and its transition may lead to itself, so it fires in each of these frames
  // and puts the time back to 0. Die had no such permission and ran on.
  Frames(10);
  EXPECT_EQ(a->GetCurrentStateName(0), "Flash");
  EXPECT_NEAR(a->GetNormalizedTime(0), 0, 1e-6f);  // restarted every frame
}

TEST_F(AnimatorTest, OneTransitionAStep) {
  const char* text = R"({"parameters": [{"name": "On", "type": "Bool", "default": true}],
    "layers": [{"states": [{"name": "A"}, {"name": "B"}, {"name": "C"}],
      "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "On"}]},
                      {"from": "B", "to": "C", "conditions": [{"parameter": "On"}]}]}]})";
  Animator* a = Make(text);
  // "On" is a bool and is not used up, so both conditions hold from the start; still C takes a
  // second frame.
  Frames(1);
  EXPECT_EQ(a->GetCurrentStateName(0), "B");
  Frames(1);
  EXPECT_EQ(a->GetCurrentStateName(0), "C");
}

// Layers are addressed by index in the tests: Small 0, Big 1, Blank 2. Both upper layers follow
// Small, one naming it and one giving its index. Big has a clip for Idle only, which leaves Run to
// the fallback on Small's clip.
constexpr const char* kForms = R"({
  "parameters": [{"name": "Speed", "type": "Float"}],
  "layers": [
    {"name": "Small", "states": [
        {"name": "Idle", "clip": {"frames": ["Sprites/Test/frames#0"]}},
        {"name": "Run", "clip": {"frames": ["Sprites/Test/frames#1", "Sprites/Test/frames#0"], "frameRate": 10}}],
     "transitions": [{"from": "Idle", "to": "Run", "conditions": [{"parameter": "Speed", "mode": "Greater", "threshold": 0.1}]},
                     {"from": "Run", "to": "Idle", "conditions": [{"parameter": "Speed", "mode": "Less", "threshold": 0.1}]}]},
    {"name": "Big", "weight": 0, "syncedLayer": "Small", "states": [
        {"name": "Idle", "clip": {"frames": ["Sprites/Test/frames#2"]}}]},
    {"name": "Blank", "weight": 1, "syncedLayer": 0, "states": [{"name": "Idle"}]}]})";

TEST_F(AnimatorTest, SyncedLayersFollowTheStatesAndTheHighestWeightedLayerPicksTheSprite) {
  // "Blank", the top layer, follows the states with no clips of its own: it shows the followed
  // layer's clips until its weight drops to 0 and "Big" becomes the highest weighted layer.
  Animator* a = Make(kForms);
  Frames(1);
  EXPECT_EQ(Shown(), 0);
  // Both weights change before the next step: with Blank still above 0 it would remain the highest
  // weighted layer and Small's picture would stay.
  a->SetLayerWeight(2, 0);
  a->SetLayerWeight(1, 1);
  Frames(1);
  EXPECT_EQ(Shown(), 2);  // the big form's idle
  a->SetFloat("Speed", 3);
  Frames(1);
  for (int layer = 0; layer < 3; ++layer) EXPECT_EQ(a->GetCurrentStateName(layer), "Run");
  EXPECT_FLOAT_EQ(a->GetNormalizedTime(1), a->GetNormalizedTime(0));
  EXPECT_EQ(Shown(), 1);  // no big run clip: the followed layer's
  // Run was entered at time 0, so six frames bring it to 0.1 s, half of its 0.2 s: the second
  // picture, which is frame 0 of the sheet.
  Frames(6);
  EXPECT_EQ(Shown(), 0);
  // With both upper weights at 0 the base layer is shown again. Layer 1 goes to Idle all the same:
  // following the states does not depend on its weight.
  a->SetLayerWeight(1, 0);
  a->SetFloat("Speed", 0);
  Frames(1);
  EXPECT_EQ(Shown(), 0);
  EXPECT_EQ(a->GetCurrentStateName(1), "Idle");
}

TEST_F(AnimatorTest, PlayJumpsToAStateAtOnce) {
  Animator* a = Make(kForms);
  // No frame is run before the checks: Play changes the state within the call, and layer 1 reports
  // it too because it follows layer 0.
  a->Play("Run", 0, 0.5f);
  EXPECT_EQ(a->GetCurrentStateName(0), "Run");
  EXPECT_EQ(a->GetCurrentStateName(1), "Run");
  EXPECT_NEAR(a->GetNormalizedTime(0), 0.5f, 1e-6f);
  // Keeps Run alive through the next step; with a Speed below 0.1 the transition back to Idle
  // would fire.
  a->SetFloat("Speed", 1);
  Frames(1);
  EXPECT_EQ(Shown(), 0);  // half way into the two-frame run
  Log::BeginCapture();
  // A name the controller does not have is logged and leaves the current state as it was. The
  // capture has to be open before this call for the message to be found.
  a->Play("Swim");
  EXPECT_TRUE(Log::Captured("no state 'Swim'"));
  Log::EndCapture();
  EXPECT_EQ(a->GetCurrentStateName(0), "Run");
}

TEST_F(AnimatorTest, WithoutARendererOrAControllerNothingBreaks) {
  GameObject* go = GameObject::Create("Bare");
  auto* a = go->AddComponent<Animator>();
  Frames(2);
  EXPECT_EQ(a->GetCurrentStateName(0), "");
  // A controller may arrive after frames have already run. With no renderer on the object the
  // animator still steps and picks a sprite, which currentSprite gives out.
  a->SetController(Controller(WithLoop(true)));
  Frames(2);
  EXPECT_EQ(a->GetCurrentStateName(0), "Cycle");
  EXPECT_NE(a->currentSprite(), nullptr);
  // An exact count, so it also needs every earlier test to have left no animator registered.
  EXPECT_EQ(AnimationSystem::Get().count(), 1u);
  Runtime::Get().DestroyImmediate(go);
  EXPECT_EQ(AnimationSystem::Get().count(), 0u);
}

// Leaving animators hand their place in the system's list to the last one: every animator still
// registered keeps being stepped, each exactly once a frame, whichever leaves and comes back.
TEST_F(AnimatorTest, AnimatorsThatLeaveAndComeBackLeaveTheOthersSteppedOnceAFrame) {
  std::vector<Animator*> all;
  for (int i = 0; i < 4; ++i) {
    GameObject* go = GameObject::Create("Cycler");
    all.push_back(go->AddComponent<Animator>());
    all.back()->SetController(Controller(WithLoop(true)));
  }
  // Frames each one was stepped in: its clip's time (0.3 s long) tells.
  auto steps = [&](int i) { return all[size_t(i)]->GetNormalizedTime(0) * 0.3f * 60.f; };
  ASSERT_EQ(AnimationSystem::Get().count(), 4u);
  all[0]->gameObject->SetActive(false);  // the first goes: the last takes its place
  // By the rule above the places go from 0 1 2 3 to 3 1 2 and now to 3 1, so the last animator has
  // already moved before it is destroyed below.
  all[2]->gameObject->SetActive(false);
  EXPECT_EQ(AnimationSystem::Get().count(), 2u);
  Frames(5);
  all[0]->gameObject->SetActive(true);
  all[0]->gameObject->SetActive(true);  // twice changes nothing
  EXPECT_EQ(AnimationSystem::Get().count(), 3u);
  Runtime::Get().DestroyImmediate(all[3]->gameObject);
  all.pop_back();
  EXPECT_EQ(AnimationSystem::Get().count(), 2u);
  Frames(3);
  // Animator 0 missed the five frames while it was inactive and has only the three since; 1 was
  // stepped in all eight; 2 left before the first frame and never came back.
  const float expected[] = {3, 8, 0};
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(steps(i), expected[i], 1e-3f) << "animator " << i;
}

// The renderer an animator draws through is kept between steps; one destroyed and replaced by a
// new one hands the pictures on to the new one.
TEST_F(AnimatorTest, ARendererReplacedOnTheObjectShowsTheAnimation) {
  Animator* a = Make(WithLoop(true));
  Frames(1);
  EXPECT_EQ(Shown(), 0);
  // From here until the new renderer is stored, _renderer points at a destroyed object, so Shown
  // must not be called in between.
  Runtime::Get().DestroyImmediate(_renderer);
  Frames(1);  // no renderer: nothing to show, nothing breaks
  _renderer = a->gameObject->AddComponent<SpriteRenderer>();
  // Clip time also ran in the frame without a renderer: 1 + 1 + 4 frames make the 0.1 s at which
  // the second picture is due.
  Frames(4);  // 6 frames in: the second picture
  EXPECT_EQ(Shown(), 1);
}

TEST_F(AnimatorTest, ControllersAndClipsLoadFromTheContentByPath) {
  GameObject* go = GameObject::Create("Blinker");
  _renderer = go->AddComponent<SpriteRenderer>();
  auto* a = go->AddComponent<Animator>();
  a->SetController(Resources::Load<AnimatorController>("Animations/Blink"));
  ASSERT_NE(a->runtimeAnimatorController, nullptr);
  // 16 frames are 0.267 s, just past the 0.25 s that the first picture lasts.
  Frames(16);  // 4 frames a second
  EXPECT_EQ(Shown(), 1);
  Log::BeginCapture();
  // A missing file gives null and a log line with the path and its .json ending, not a failure of
  // the test run.
  EXPECT_EQ(Resources::Load<AnimatorController>("Animations/Nothing"), nullptr);
  EXPECT_TRUE(Log::Captured("no file Animations/Nothing.json"));
  Log::EndCapture();
}

// A controller text with a mistake in it, and a part of the message the parser must give for it.
struct BadCase {
  const char* json;
  const char* fragment;
};

TEST(AnimatorControllerFormat, MistakesAreLoadErrorsNamingThePlace) {
  // The texts are well-formed JSON, since json::parse would throw otherwise; the mistakes lie in
  // what they say. The first two rows give an exit time so that the unknown state is what gets
  // reported: a transition with neither condition nor exit time is an error of its own, as a later
  // row shows.
  const BadCase cases[] = {
      {R"({"layers": [{"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "exitTime": 1}]}]})",
       "\"to\" names no state: 'B'"},
      {R"({"layers": [{"states": [{"name": "A"}], "transitions": [{"from": "Z", "to": "A", "exitTime": 1}]}]})",
       "\"from\" names no state: 'Z'"},
      {R"({"layers": [{"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A",
          "conditions": [{"parameter": "Nope"}]}]}]})",
       "'Nope', which is not a parameter"},
      {R"({"parameters": [{"name": "B", "type": "Bool"}], "layers": [{"states": [{"name": "A"}],
          "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "B", "mode": "Greater"}]}]}]})",
       "does not suit its type"},
      {R"({"parameters": [{"name": "F", "type": "Float"}], "layers": [{"states": [{"name": "A"}],
          "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "F", "mode": "Less"}]}]}]})",
       "needs a \"threshold\""},
      {R"({"parameters": [{"name": "F", "type": "Float"}], "layers": [{"states": [{"name": "A"}],
          "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "F", "mode": "Equals", "threshold": 1}]}]}]})",
       "does not suit its type"},
      {R"({"layers": [{"states": [{"name": "A"}, {"name": "B"}], "transitions": [{"from": "A", "to": "B"}]}]})",
       "needs an exit time"},
      {R"({"layers": [{"name": "X", "syncedLayer": 0}]})", "must name an earlier layer"},
      {R"({"layers": [{"states": [{"name": "A"}]}, {"syncedLayer": 0, "transitions": []}]})", "has none of its own"},
      {R"({"layers": [{"states": [{"name": "A"}]}, {"syncedLayer": 0, "states": [{"name": "Q"}]}]})",
       "state 'Q': the followed layer has no such state"},
      {R"({"layers": [{"states": [{"name": "A", "speeed": 2}]}]})", "unknown state key 'speeed'"},
      {R"({"layers": [{"states": [{"name": "A", "clip": {"frames": [], "frameRate": 0}}]}]})", "must be above 0"},
      {R"({"layers": [{"states": [{"name": "Any"}]}]})", "cannot be a state's name"},
      {R"({"layers": [{"states": [{"name": "A"}, {"name": "A"}]}]})", "declared twice"},
      {R"({"layers": [{"states": [{"name": "A"}], "defaultState": "B"}]})", "\"defaultState\" names no state"},
      {R"({"layers": [{"states": [{"name": "A", "clip": "Animations/Missing"}]}]})", "no clip 'Animations/Missing'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    std::string what;
    EXPECT_EQ(AnimatorController::Parse(json::parse(c.json), "Animations/Bad.json", &what), nullptr);
    EXPECT_NE(what.find(c.fragment), std::string::npos) << what;
    // Searching backwards from position 0 can match only at the very start, so the message has to
    // begin with the name passed to Parse.
    EXPECT_EQ(what.rfind("Animations/Bad.json", 0), 0u) << what;
  }
}

}  // namespace
}  // namespace bb::test
