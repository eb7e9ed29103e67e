/*
 * Plays pointer, axis and submit input into the event system and checks which buttons click, tint
 * or take the focus, and how onClick calls written in data reach component methods. Pointer calls
 * only queue; the event system's BeginFrame delivers them, so click counts are read after it. Axes
 * and the submit button need Input::BeginFrame first, then the event system's. Scripted clicks by
 * name act at once and report a refusal by returning false. The event system, input and window
 * size outlive a single test, so the fixture resets them on both sides of each one.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <nlohmann/json.hpp>

#include "engine/backends/video_output.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/input/devices/pointer_events.h"
#include "engine/input/input.h"
#include "engine/platform/log.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/focus_navigation.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/runtime_fixture.h"

namespace bb::test {

using json = nlohmann::json;
namespace {

// What persistent calls in the data call.
class ClickTarget : public Behaviour {
 public:
  // One record per method, so a test can tell which of a button's calls arrived.
  int count = 0;
  int added = 0;
  std::string said;
  void Count() { ++count; }
  // Adds rather than assigns, as Say appends, so a call made twice shows: an argument of 3 would
  // leave 6.
  void Add(int n) { added += n; }
  void Say(const std::string& s) { said += s; }
};

// The strings are what a call's "component" and "method" keys in the data are matched against.
// There is no "Jump" here, and the dialog below relies on that to get a call that cannot be made.
BB_REGISTER_TYPES {
  TypeRegistry::Component<ClickTarget>("ClickTarget")
      .Method("Count", &ClickTarget::Count)
      .Method("Add", &ClickTarget::Add)
      .Method("Say", &ClickTarget::Say);
}

// Gives each test an empty canvas in a window whose scale and bars are known, with helpers to
// build a button, aim at it and click.
class ButtonTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    // Drops any focus, press or held axis left by an earlier test, which would otherwise decide
    // this one's first step.
    EventSystem::Get().Reset();
    Input::Reset();
    Screen::SetWindowSize(1366, 768);  // 4x, the view's top-left at window (43, 24)
    _canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
  }
  void TearDown() override {
    // The window size is changed by the tests too, so it is set to 1280 x 720 for whatever runs
    // next.
    EventSystem::Get().Reset();
    Input::Reset();
    Screen::SetWindowSize(1280, 720);
    RuntimeTest::TearDown();
  }
  // A button whose box is `box` in canvas pixels (origin bottom-left).
  Button* MakeButton(const std::string& name, Rect box, int* clicks, Transform* parent = nullptr) {
    // Siblings draw in the order they are made, so a button made later covers an earlier one where
    // their boxes overlap.
    GameObject* go = GameObject::Create(name, parent ? parent : _canvas->transform);
    auto* rt = go->AddComponent<RectTransform>();
    // With both anchors and the pivot at the parent's bottom-left corner, anchoredPosition is the
    // box's own corner and sizeDelta its full size.
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0, 0};
    rt->anchoredPosition = {box.x, box.y};
    rt->sizeDelta = {box.width, box.height};
    // The image is what takes the pointer's hits and what the button tints.
    go->AddComponent<Image>();
    auto* b = go->AddComponent<Button>();
    // The listener keeps the pointer, not the count, so the caller's int must live as long as the
    // button can be clicked. Null means the test does not count this button's clicks.
    if (clicks) b->onClick.AddListener([clicks] { ++*clicks; });
    return b;
  }
  // Window pixel of a canvas point (y up) through the letterbox.
  static Vector2 Window(float x, float y) { return Screen::ViewToWindow({x, y}); }
  // Queues the press and the release together and delivers both in one frame. The two points are
  // window pixels and may differ, which is how a drag off a button is played.
  static void Click(Vector2 down, Vector2 up) {
    EventSystem::Get().PointerDown(down);
    EventSystem::Get().PointerUp(up);
    EventSystem::Get().BeginFrame();
  }
  Canvas* _canvas = nullptr;
};

TEST_F(ButtonTest, AClickIsAPressAndAReleaseOverTheSameButton) {
  int clicks = 0;
  MakeButton("Play", {100, 30, 64, 16}, &clicks);
  struct Case {
    const char* name;
    Vector2 down, up;
    int clicks;
  };
  // The box spans x 100 to 164 and y 30 to 46. At 4x, Window(110, 35) is pixel (43 + 440, 24 + 4 *
  // 145) = (483, 604), while x = 164.5 lies half a view pixel past the right edge. The last case
  // is given in raw window pixels: x = 10 is left of the view, which starts at 43.
  const Case cases[] = {
      {"inside", Window(110, 35), Window(150, 40), 1},
      {"at the box's bottom-left corner", Window(100, 30), Window(100, 30), 1},
      {"released outside", Window(110, 35), Window(200, 35), 0},
      {"pressed outside, released inside", Window(90, 35), Window(110, 35), 0},
      {"just right of the box", Window(164.5f, 35), Window(164.5f, 35), 0},
      {"on the black bar", {10, 400}, {10, 400}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clicks = 0;
    Click(c.down, c.up);
    EXPECT_EQ(clicks, c.clicks);
  }
  // Queued events wait for the start of the frame.
  clicks = 0;
  EventSystem::Get().PointerDown(Window(110, 35));
  EventSystem::Get().PointerUp(Window(110, 35));
  EXPECT_EQ(clicks, 0);
  EventSystem::Get().BeginFrame();
  EXPECT_EQ(clicks, 1);
}

// The button is 10 view pixels square, so at 6x it covers 60 window pixels each way from the
// view's corner, and (3, 3) and (50, 50) are both inside. With bars of 40 the same (3, 3) falls on
// the bar, and x = 43 is the point 3 pixels into the view.
TEST_F(ButtonTest, ThePointerMapsThroughTheLetterboxOfAnyWindow) {
  int clicks = 0;
  MakeButton("Corner", {0, 170, 10, 10}, &clicks);  // the view's top-left corner
  Screen::SetWindowSize(1920, 1080);                 // 6x, no bars
  Click({3, 3}, {50, 50});
  EXPECT_EQ(clicks, 1);
  Screen::SetWindowSize(2000, 1080);  // 6x, bars of 40 on each side
  Click({3, 3}, {3, 3});
  EXPECT_EQ(clicks, 1);
  Click({43, 3}, {43, 3});
  EXPECT_EQ(clicks, 2);
}

// Under spans x 100 to 164 and Over 120 to 184, so a click at 130 is on both and one at 110 on
// Under alone. The counts run on through the test, so each expectation also shows that the button
// not meant to click stayed as it was.
TEST_F(ButtonTest, ButtonsThatAreOffInactiveOrCoveredDoNotClick) {
  int under = 0, over = 0;
  Button* a = MakeButton("Under", {100, 30, 64, 16}, &under);
  Button* b = MakeButton("Over", {120, 30, 64, 16}, &over);  // a later sibling draws on top
  Click(Window(130, 35), Window(130, 35));
  EXPECT_EQ(over, 1);
  EXPECT_EQ(under, 0);
  Click(Window(110, 35), Window(110, 35));
  EXPECT_EQ(under, 1);
  b->interactable = false;  // still covers what is under it, as in the common engines
  Click(Window(130, 35), Window(130, 35));
  EXPECT_EQ(over, 1);
  EXPECT_EQ(under, 1);
  b->gameObject->SetActive(false);
  Click(Window(130, 35), Window(130, 35));
  EXPECT_EQ(under, 2);
  // A panel shown on top of it by SetActive catches the clicks: its image takes hits.
  GameObject* panel = GameObject::Create("Panel", _canvas->transform);
  auto* rt = panel->AddComponent<RectTransform>();
  // Anchors at opposite corners with no extra size stretch the panel over the whole canvas.
  rt->anchorMin = {0, 0}, rt->anchorMax = {1, 1}, rt->sizeDelta = {0, 0};
  panel->AddComponent<Image>();
  Click(Window(110, 35), Window(110, 35));
  EXPECT_EQ(under, 2);
  // The panel has to go first, or it would catch the click and hide whether the disabled Button
  // component still reacts.
  panel->SetActive(false);
  a->SetEnabled(false);
  Click(Window(110, 35), Window(110, 35));
  EXPECT_EQ(under, 2);
}

// Two buttons share a name and the inactive one was made first, so a search that stopped at the
// first match would press nothing.
TEST_F(ButtonTest, AScriptedClickPressesTheActiveButtonOfThatName) {
  int hidden = 0, shown = 0;
  Button* first = MakeButton("Play", {10, 10, 32, 16}, &hidden);
  first->gameObject->SetActive(false);
  MakeButton("Play", {60, 10, 32, 16}, &shown);
  Button* off = MakeButton("Shop", {100, 10, 32, 16}, nullptr);
  off->interactable = false;
  Log::BeginCapture();
  // No BeginFrame follows: the listeners have run by the time the call returns.
  EXPECT_TRUE(EventSystem::ClickByName("Play"));
  EXPECT_FALSE(EventSystem::ClickByName("Shop"));
  EXPECT_FALSE(EventSystem::ClickByName("Nowhere"));
  EXPECT_EQ(hidden, 0);
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(Log::Captured("Click Nowhere: no active, interactable button of that name"));
  Log::EndCapture();
}

TEST_F(ButtonTest, AScriptedClickIsARealClickAtTheButtonsCentre) {
  // What covers the centre takes the click, as it would take the player's: a dialog's mask, an
  // ad on the canvas above, a later sibling.
  int under = 0;
  // The click lands at the middle of the box, (100 + 32, 30 + 8) = (132, 38).
  MakeButton("Retry", {100, 30, 64, 16}, &under);
  GameObject* mask = GameObject::Create("MaskPanel", _canvas->transform);
  auto* rt = mask->AddComponent<RectTransform>();
  // Stretched over the canvas, the mask covers that point and, being a later sibling, lies above
  // the button. It has an image but no button, so the click is lost, not passed on.
  rt->anchorMin = {0, 0}, rt->anchorMax = {1, 1}, rt->sizeDelta = {0, 0};
  mask->AddComponent<Image>();
  Log::BeginCapture();
  EXPECT_FALSE(EventSystem::ClickByName("Retry"));
  EXPECT_EQ(under, 0);
  EXPECT_TRUE(Log::Captured("Click Retry: the button is covered by MaskPanel; nothing pressed"));
  Log::EndCapture();
  mask->SetActive(false);
  EXPECT_TRUE(EventSystem::ClickByName("Retry"));
  EXPECT_EQ(under, 1);
}

// Left and Right share a row at y 80 and Below sits at y 30, under Left.
TEST_F(ButtonTest, ArrowsMoveTheFocusBetweenReachableButtonsOnly) {
  Button* left = MakeButton("Left", {40, 80, 32, 16}, nullptr);
  Button* right = MakeButton("Right", {120, 80, 32, 16}, nullptr);
  Button* below = MakeButton("Below", {40, 30, 32, 16}, nullptr);
  // One tap is two frames: the axis pushed, then back at 0, so the next call counts as a new push.
  // In each frame the input is updated before the event system reads it.
  auto press = [](const char* axis, float v) {
    Input::SetAxis(axis, v);
    Input::BeginFrame();
    EventSystem::Get().BeginFrame();
    Input::SetAxis(axis, 0);
    Input::BeginFrame();
    EventSystem::Get().BeginFrame();
  };
  press("Horizontal", 1);  // nothing focused: the arrows are the game's (walking), not the menu's
  EXPECT_EQ(EventSystem::Get().currentSelected(), nullptr);
  EXPECT_EQ(FocusNavigation::FirstReachable(), left) << "highest, then leftmost";
  left->Select();
  press("Horizontal", 1);
  EXPECT_TRUE(right->isSelected());
  press("Horizontal", 1);  // nothing further right
  EXPECT_TRUE(right->isSelected());
  // Below spans x 40 to 72 and Right 120 to 152, so a move down does not need the two boxes to
  // overlap sideways.
  press("Vertical", -1);
  EXPECT_TRUE(below->isSelected());
  // A panel over the top row hides its buttons from the focus as it does from the pointer.
  GameObject* panel = GameObject::Create("Panel", _canvas->transform);
  auto* rt = panel->AddComponent<RectTransform>();
  // The panel starts at 0.4 of the canvas height, 0.4 * 180 = 72. That covers the top row at 80 to
  // 96 and leaves Below, 30 to 46, in reach.
  rt->anchorMin = {0, 0.4f}, rt->anchorMax = {1, 1}, rt->sizeDelta = {0, 0};
  panel->AddComponent<Image>();
  EXPECT_FALSE(FocusNavigation::Reachable(left));
  press("Vertical", 1);
  EXPECT_TRUE(below->isSelected());
}

TEST_F(ButtonTest, PressingTintsTheTargetGraphicAndLettingGoRestoresIt) {
  int clicks = 0;
  Button* b = MakeButton("Play", {100, 30, 64, 16}, &clicks);
  Image* img = b->GetComponent<Image>();
  // The drawn colour is the image's own colour times the button's tint. Red at 0.5 proves the
  // product, and the channels left at 1 show the tint itself.
  img->color = {0.5f, 1, 1, 1};
  EventSystem::Get().PointerDown(Window(110, 35));
  EventSystem::Get().BeginFrame();
  EXPECT_TRUE(b->isPressed());
  EXPECT_FLOAT_EQ(img->drawnColor().r, 0.5f * b->pressedColor.r);
  // The release is outside the box, so it ends the press without a click, but the focus gained by
  // the press stays.
  EventSystem::Get().PointerUp(Window(300, 35));
  EventSystem::Get().BeginFrame();
  EXPECT_FALSE(b->isPressed());
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(b->isSelected());  // a press also gives it the focus
  EXPECT_FLOAT_EQ(img->drawnColor().g, b->selectedColor.g);
  b->interactable = false;
  // The tint is read after a whole frame has passed with the button switched off.
  Frames(1);
  EXPECT_FLOAT_EQ(img->drawnColor().a, b->disabledColor.a);
}

// Focus is given in three ways here: by the button, by the event system through a game object, and
// by a button being shown. Submit goes to whichever has it, and to none if that one is inactive.
TEST_F(ButtonTest, SubmitClicksTheFocusedButton) {
  int first = 0, second = 0;
  Button* a = MakeButton("First", {10, 10, 20, 20}, &first);
  Button* b = MakeButton("Second", {40, 10, 20, 20}, &second);
  // A frame with Submit down and one with it up, so each call is a fresh press.
  auto submit = [] {
    Input::SetButton("Submit", true);
    Input::BeginFrame();
    EventSystem::Get().BeginFrame();
    Input::SetButton("Submit", false);
    Input::BeginFrame();
    EventSystem::Get().BeginFrame();
  };
  submit();
  EXPECT_EQ(first + second, 0);  // nothing has the focus
  b->Select();
  submit();
  EXPECT_EQ(second, 1);
  EventSystem::Get().SetSelectedGameObject(a->gameObject);
  submit();
  EXPECT_EQ(first, 1);
  a->gameObject->SetActive(false);
  submit();
  EXPECT_EQ(first, 1);
  // A dialog's first button takes the focus when it is shown.
  b->gameObject->SetActive(false);
  // Set while the object is inactive, because the focus is taken at the moment it becomes active.
  b->selectOnEnable = true;
  b->gameObject->SetActive(true);
  EXPECT_TRUE(b->isSelected());
  submit();
  EXPECT_EQ(second, 2);
}

// A dialog with five calls on one button, two of which cannot be made: "Jump" is not a registered
// method, and the object "Buttons" has no ClickTarget. They stand between good calls, so "Say" at
// the end shows that a skipped call does not stop the rest. A target of "@Name" refers to another
// object of the same tree.
constexpr const char* kDialog = R"({
  "name": "Dialog", "components": [{"type": "Canvas"}],
  "children": [
    {"name": "Manager", "components": [{"type": "ClickTarget"}]},
    {"name": "Buttons", "children": [
      {"name": "Ok", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
         "anchoredPosition": [100, 30], "sizeDelta": [64, 16]},
        {"type": "Image"},
        {"type": "Button", "onClick": [
          {"target": "@Manager", "component": "ClickTarget", "method": "Count"},
          {"target": "@Manager", "component": "ClickTarget", "method": "Add", "argument": 3},
          {"target": "@Manager", "component": "ClickTarget", "method": "Jump"},
          {"target": "@Buttons", "component": "ClickTarget", "method": "Count"},
          {"target": "@Manager", "component": "ClickTarget", "method": "Say", "argument": "hi"}]}]}]}]})";

// Reads the text into a tree not yet in the running scene. A refusal is recorded as a test failure
// and gives an empty tree, as the fatal assertions cannot be used in a function that returns a
// value.
ObjectTree ReadDialog(const std::string& text) {
  std::string error;
  std::optional<ObjectTree> tree = ObjectReader::Read(json::parse(text), "Scenes/Dialog.json", &error);
  if (!tree) {
    ADD_FAILURE() << error;
    return {};
  }
  return std::move(*tree);
}

// Why a dialog cannot be read.
std::string DialogError(const std::string& text) {
  std::string error;
  EXPECT_FALSE(ObjectReader::Read(json::parse(text), "Scenes/Dialog.json", &error));
  return error;
}

TEST_F(ButtonTest, PersistentCallsFromDataCallRegisteredMethodsByName) {
  GameObject* dialog = Runtime::Get().Adopt(ReadDialog(kDialog));
  auto* target = dialog->transform->Find("Manager")->gameObject->GetComponent<ClickTarget>();
  int code = 0;
  Button* ok = dialog->transform->Find("Buttons/Ok")->gameObject->GetComponent<Button>();
  // Holds the order to account: count is 1 only after the data's calls, so 10 means this listener
  // ran after them and 0 would mean before.
  ok->onClick.AddListener([&] { code = target->count * 10; });
  Log::BeginCapture();
  Click(Window(110, 35), Window(110, 35));
  // Calls that cannot be made are skipped with a warning; the rest still run, data calls first.
  EXPECT_TRUE(Log::Captured("button call ClickTarget.Jump: 'ClickTarget' has no method 'Jump'"));
  EXPECT_TRUE(Log::Captured("button call ClickTarget.Count: 'Buttons' has no ClickTarget"));
  Log::EndCapture();
  EXPECT_EQ(target->count, 1);
  EXPECT_EQ(target->added, 3);
  EXPECT_EQ(target->said, "hi");
  EXPECT_EQ(code, 10);
}

// The original is never adopted, and it stays in scope because tpl points into it. Its ClickTarget
// must still read 0 after the copy's button is clicked.
TEST_F(ButtonTest, ACopyCallsItsOwnObjectsAndNotTheOriginals) {
  ObjectTree original = ReadDialog(kDialog);
  GameObject* tpl = original.root();
  RemapTable table;
  ObjectTree copy = CopyTree(tpl, &table);
  GameObject* dialog = Runtime::Get().Adopt(std::move(copy));
  Button* ok_ = dialog->transform->Find("Buttons/Ok")->gameObject->GetComponent<Button>();
  EXPECT_EQ(ok_->onClick.persistentCalls[0].target, dialog->transform->Find("Manager")->gameObject);
  EXPECT_EQ(ok_->onClick.listenerCount(), 0);
  // Keeps the warnings of the two calls that cannot be made out of the test's output.
  Log::BeginCapture();
  Click(Window(110, 35), Window(110, 35));
  Log::EndCapture();
  EXPECT_EQ(dialog->transform->Find("Manager")->gameObject->GetComponent<ClickTarget>()->count, 1);
  EXPECT_EQ(tpl->transform->Find("Manager")->gameObject->GetComponent<ClickTarget>()->count, 0);
}

// Unlike an unregistered method, which is only a warning at the click, a key or component type
// nobody knows stops the whole dialog from loading.
TEST_F(ButtonTest, AnUnknownComponentInACallIsALoadError) {
  std::string text = kDialog;
  // The 6 is the length of "Jump" with its quotes; the replacement adds a stray key to that call
  // alone.
  text.replace(text.find("\"Jump\""), 6, "\"Jump\", \"x\": 1");
  std::string error = DialogError(text);
  EXPECT_NE(error.find("unknown call key 'x'"), std::string::npos) << error;
  // Starts again from the good text, or the stray key could be reported in place of the unknown
  // component.
  text = kDialog;
  const std::string call = "\"component\": \"ClickTarget\", \"method\": \"Jump\"";
  text.replace(text.find(call), call.size(), "\"component\": \"Nobody\", \"method\": \"Jump\"");
  error = DialogError(text);
  EXPECT_NE(error.find("no component type 'Nobody'"), std::string::npos) << error;
}


// ---- focus with the arrows and the D-pad --------------------------------------------------------

class ButtonFocusTest : public ButtonTest {
 protected:
  // One frame with the axes held as given.
  static void Axes(float x, float y) {
    // The axes keep their values until set again, so repeated calls with the same arguments act as
    // a held arrow.
    Input::SetAxis("Horizontal", x);
    Input::SetAxis("Vertical", y);
    Input::BeginFrame();
    EventSystem::Get().BeginFrame();
  }
  // Pushes a direction and lets go, as one tap of an arrow key.
  static void Tap(float x, float y) {
    // The neutral frame ends the push; without it the next tap in that direction would count as
    // the same hold.
    Axes(x, y);
    Axes(0, 0);
  }
  // Gives a name even when nothing is focused, so a failed comparison says where the focus went.
  static std::string Focused() {
    Button* b = EventSystem::Get().currentSelected();
    return b ? b->gameObject->name : "none";
  }
};

TEST_F(ButtonFocusTest, HoldingAnArrowStepsOnceAndSubmitPressesTheFocusedButton) {
  int right = 0;
  Button* left = MakeButton("Left", {40, 100, 32, 32}, nullptr);
  MakeButton("Right", {100, 100, 32, 32}, &right);
  MakeButton("Further", {160, 100, 32, 32}, nullptr);
  left->Select();
  // Five frames of one push: Further is there to take the focus if holding repeated the step.
  for (int i = 0; i < 5; ++i) Axes(1, 0);
  EXPECT_EQ(Focused(), "Right");
  Input::SetButton("Submit", true);
  // The frame that carries Submit also lets go of the arrow, so the press goes to Right without
  // another move.
  Axes(0, 0);
  Input::SetButton("Submit", false);
  EXPECT_EQ(right, 1);
}

// Off and Hidden both stand between From and On, so each would be the nearer choice if it were not
// skipped.
TEST_F(ButtonFocusTest, InactiveAndNonInteractableButtonsAreSkipped) {
  Button* from = MakeButton("From", {40, 100, 32, 32}, nullptr);
  MakeButton("Off", {100, 100, 32, 32}, nullptr)->interactable = false;
  MakeButton("Hidden", {130, 100, 32, 32}, nullptr)->gameObject->SetActive(false);
  MakeButton("On", {160, 100, 32, 32}, nullptr);
  from->Select();
  Tap(1, 0);
  EXPECT_EQ(Focused(), "On");
}

TEST_F(ButtonFocusTest, PressByNameClicksOnlyAnActiveInteractableButton) {
  int clicks = 0;
  Button* b = MakeButton("Resume", {40, 100, 32, 32}, &clicks);
  EXPECT_TRUE(EventSystem::PressByName("Resume"));
  EXPECT_EQ(clicks, 1);
  Log::BeginCapture();
  b->interactable = false;
  EXPECT_FALSE(EventSystem::PressByName("Resume"));
  b->interactable = true;
  b->gameObject->SetActive(false);
  EXPECT_FALSE(EventSystem::PressByName("Resume"));
  EXPECT_FALSE(EventSystem::PressByName("Nothing here"));
  // One line each for the button switched off, the inactive one and the name that does not exist.
  EXPECT_EQ(Log::EndCapture().size(), 3u) << "each refused click is a warning";
  EXPECT_EQ(clicks, 1);
}

// A window drawn at twice the size its pointer coordinates use (a HiDPI screen).
class HiDpiWindow : public VideoOutput {
 public:
  // There is no real window behind it: only the two sizes matter to the pointer code, and their
  // ratio is 2.
  SDL_Renderer* renderer() override { return nullptr; }
  void OutputSize(int& width, int& height) override { width = 1366, height = 768; }
  void PointerSpaceSize(int& width, int& height) override { width = 683, height = 384; }
  void Present() override {}
  bool SavePng(const std::string&, std::string*) override { return false; }
};

// The window's own events come up through the input layer into the event system.
TEST_F(ButtonTest, WindowPointerEventsReachTheButtons) {
  // Mouse events come in pointer units and fingers in fractions of the window, and both must end
  // at the same output pixel.
  int clicks = 0;
  MakeButton("Play", {100, 30, 20, 10}, &clicks);
  HiDpiWindow window;
  const Vector2 at = Window(110, 35);  // in output pixels
  auto mouse = [&](Uint32 type, Uint8 button, Uint32 which) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.which = which;
    // Halved into pointer units and cut to whole numbers: 483 becomes 241, which doubles back to
    // 482, or view x 109.75, still inside the box's 100 to 120. Taken unscaled, 241 would be view
    // x 49.5 and miss.
    e.button.x = static_cast<Sint32>(at.x / 2);
    e.button.y = static_cast<Sint32>(at.y / 2);
    return e;
  };
  auto finger = [&](Uint32 type) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = 3;
    // SDL gives touch positions as 0 to 1 across the window, so no pointer scale applies.
    e.tfinger.x = at.x / 1366;
    e.tfinger.y = at.y / 768;
    return e;
  };
  struct Case {
    const char* name;
    SDL_Event down, up;
    int clicks;
  };
  // SDL can send a touch a second time as a mouse event marked SDL_TOUCH_MOUSEID. Counting it
  // would make one tap two clicks.
  const Case cases[] = {
      {"left mouse button", mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 0), mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 0), 1},
      {"right mouse button", mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 0), mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 0), 0},
      {"a touch's mouse copy", mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
       mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), 0},
      {"a finger", finger(SDL_FINGERDOWN), finger(SDL_FINGERUP), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clicks = 0;
    // True means the event was a pointer event, even for the right button and the touch's copy,
    // which press nothing; the key event below gives false.
    EXPECT_TRUE(ForwardPointerEvent(c.down, window));
    EXPECT_TRUE(ForwardPointerEvent(c.up, window));
    EventSystem::Get().BeginFrame();
    EXPECT_EQ(clicks, c.clicks);
  }
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  EXPECT_FALSE(ForwardPointerEvent(key, window));
}

}  // namespace
}  // namespace bb::test
