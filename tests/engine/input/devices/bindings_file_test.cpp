/*
 * Checks how JSON bindings are laid over a Bindings value: what they replace, what they leave
 * alone and what is logged about entries that can't be used. The tests apply a text or file and
 * compare the result with the defaults plus the expected differences. The fixture captures the log
 * from SetUp on; a test collects its messages with Log::EndCapture and has to begin a new capture
 * before it can see later ones. Bad input is a table run by one parameterized test, each row
 * giving a text, the start of its log line and the change that remains, if any.
 */
#include "engine/input/devices/bindings_file.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <ostream>
#include <string>

#include "engine/platform/log.h"
#include "tests/support/run_app.h"

namespace bb::test {
namespace {

std::size_t At(InputButton b) { return static_cast<std::size_t>(b); }
std::size_t At(InputAxis a) { return static_cast<std::size_t>(a); }

// The pointer goes into b.touch, so it holds only while b lives and its list doesn't change; null
// means that no layout has the name.
const TouchButtonLayout* TouchNamed(const Bindings& b, const std::string& name) {
  for (const auto& t : b.touch)
    if (t.name == name) return &t;
  return nullptr;
}

class BindingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetQuiet(true);
    Log::BeginCapture();
  }
  void TearDown() override {
    Log::EndCapture();
    Log::SetQuiet(false);
  }
  TempDir dir;
  std::string Write(const std::string& name, const std::string& text) {
    std::string path = dir.File(name);
    // The unnamed stream closes at the end of this statement, so the text is written out before
    // the path is handed on.
    std::ofstream(path) << text;
    return path;
  }
};

TEST_F(BindingsFileTest, TheShippedFileIsTheDefaultsAndReadsCleanly) {
  Bindings read = Bindings::Defaults();
  // Emptying the three sections first makes the file supply the entries itself; laid over the full
  // defaults, an entry it lacks would go unnoticed.
  read.keyboard = {};
  read.controller = {};
  read.touch.clear();
  ASSERT_TRUE(ApplyBindingsFile(std::string(BB_CONTENT_DIR) + "/Input/bindings.json", read));
  EXPECT_TRUE(read == Bindings::Defaults());
  EXPECT_TRUE(Log::EndCapture().empty());
}

TEST_F(BindingsFileTest, ThePlayersCopyReplacesOnlyWhatItGives) {
  std::string shipped = std::string(BB_CONTENT_DIR) + "/Input/bindings.json";
  // Covers the forms an entry may take: a list or a single name, a signed control, an empty list,
  // and a note that must pass without a message. Each section also leaves something out, which
  // must keep its default.
  std::string user = Write("bindings.json", R"({
    "_note": "mine",
    "keyboard": {
      "buttons": { "Jump": ["K", "up"], "Fire": [] },
      "axes": { "Horizontal": { "negative": "J" } }
    },
    "controller": {
      "deadZone": 0.1,
      "buttons": { "Run": ["rightshoulder", "+righttrigger"] },
      "axes": { "Horizontal": { "sticks": ["leftx", "-rightx"] } }
    },
    "touch": {
      "jump": { "rect": [250, 100, 40, 40] },
      "pause": { "rect": [300, 160, 16, 16], "button": "Pause" }
    }
  })");
  Bindings b = LoadBindings(shipped, user);
  Bindings d = Bindings::Defaults();

  EXPECT_EQ(b.keyboard.buttons[At(InputButton::Jump)], (std::vector<SDL_Keycode>{SDLK_k, SDLK_UP}));
  EXPECT_TRUE(b.keyboard.buttons[At(InputButton::Fire)].empty()) << "an empty list unbinds";
  EXPECT_EQ(b.keyboard.buttons[At(InputButton::Run)], d.keyboard.buttons[At(InputButton::Run)]);
  EXPECT_EQ(b.keyboard.axes[At(InputAxis::Horizontal)].negative, std::vector<SDL_Keycode>{SDLK_j});
  EXPECT_EQ(b.keyboard.axes[At(InputAxis::Horizontal)].positive, d.keyboard.axes[At(InputAxis::Horizontal)].positive);

  EXPECT_FLOAT_EQ(b.controller.deadZone, 0.1f);
  EXPECT_FLOAT_EQ(b.controller.buttonThreshold, d.controller.buttonThreshold);
  EXPECT_EQ(b.controller.buttons[At(InputButton::Run)],
            (std::vector<PadControl>{{PadControl::Kind::Button, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 1},
                                     {PadControl::Kind::Axis, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1}}));
  // The sign in the name becomes the second value: "leftx" gives 1 and "-rightx" gives -1.
  EXPECT_EQ(b.controller.axes[At(InputAxis::Horizontal)].sticks,
            (std::vector<PadStick>{{SDL_CONTROLLER_AXIS_LEFTX, 1}, {SDL_CONTROLLER_AXIS_RIGHTX, -1}}));
  EXPECT_EQ(b.controller.axes[At(InputAxis::Horizontal)].digital, d.controller.axes[At(InputAxis::Horizontal)].digital);

  const TouchButtonLayout* jump = TouchNamed(b, "jump");
  ASSERT_TRUE(jump);
  EXPECT_EQ(jump->rect, (Rect{250, 100, 40, 40}));
  EXPECT_EQ(jump->button, InputButton::Jump) << "fields left out stay";
  const TouchButtonLayout* pause = TouchNamed(b, "pause");
  ASSERT_TRUE(pause);
  EXPECT_EQ(pause->button, InputButton::Pause);
  // jump is changed in place and pause is added, so the list grows by one, not two.
  EXPECT_EQ(b.touch.size(), d.touch.size() + 1);

  auto lines = Log::EndCapture();
  // Asserted because the next line indexes the list. A single line in all also means that the note
  // and the empty list for Fire drew no complaint.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "Input bindings: reading the player's bindings " + user);
}

TEST_F(BindingsFileTest, MissingFiles) {
  // No copy of the player's is the usual case and says nothing.
  EXPECT_TRUE(LoadBindings(std::string(BB_CONTENT_DIR) + "/Input/bindings.json", dir.File("none.json")) ==
              Bindings::Defaults());
  EXPECT_TRUE(Log::EndCapture().empty());
  // The EndCapture above closed the capture that SetUp began, so the second load needs its own.
  Log::BeginCapture();
  EXPECT_TRUE(LoadBindings(dir.File("gone.json"), "") == Bindings::Defaults());
  EXPECT_TRUE(Log::Captured("Input bindings: no file " + dir.File("gone.json") + "; using the built-in defaults"));
}

// The player's file is read only when it is a regular file under the cap: a FIFO would stop the
// game at its start, and a huge file would hold it there.
TEST_F(BindingsFileTest, APlayersFileThatIsNoRegularFileOrTooLargeKeepsTheDefaults) {
  const std::string fifo = dir.File("fifo.json");
  // Opening a FIFO to read normally waits for a writer, and none comes here, so a loader that
  // simply opened it would hang the test rather than fail it.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Still valid JSON, and 13 bytes over the cap with its key and braces, so size alone is the
  // reason to refuse it.
  const std::string huge = Write("huge.json", "{\"_note\": \"" + std::string(kMaxBindingsBytes, 'x') + "\"}");
  const std::string shipped = std::string(BB_CONTENT_DIR) + "/Input/bindings.json";
  const Bindings expected = LoadBindings(shipped, "");
  for (const auto& [file, says] : {std::pair{fifo, "it is a FIFO, not a regular file"}, std::pair{huge, "it is larger than 1 MiB"}}) {
    Log::BeginCapture();
    EXPECT_TRUE(LoadBindings(shipped, file) == expected);
    EXPECT_TRUE(Log::Captured("Input bindings: cannot read " + file + " (" + says + "); using the defaults"))
        << ::testing::PrintToString(Log::EndCapture());
  }
}

// Many entries read in the file's order (the on-screen buttons' order is the file's), whatever
// the order of their names.
TEST_F(BindingsFileTest, TouchButtonsKeepTheFilesOrderAmongManyEntries) {
  std::string text = "{\"touch\": {";
  // 7919 shares no factor with 1000, so the 300 names all differ, and they come unsorted: b0,
  // b919, b838, b757. Sorting by name would break the order checked below, and a repeated name
  // could upset the count.
  for (int i = 0; i < 300; ++i)
    text += std::string(i ? ", " : "") + "\"b" + std::to_string((i * 7919) % 1000) +
            "\": {\"rect\": [0, 0, 1, 1], \"button\": \"Jump\"}";
  text += "}}";
  Bindings bindings = Bindings::Defaults();
  const size_t before = bindings.touch.size();
  ASSERT_TRUE(ApplyBindingsText(text, "many.json", bindings));
  ASSERT_EQ(bindings.touch.size(), before + 300);
  for (int i = 0; i < 300; ++i) EXPECT_EQ(bindings.touch[before + i].name, "b" + std::to_string((i * 7919) % 1000));
}

struct BadCase {
  const char* name;
  const char* text;
  const char* line;  // after "Input bindings: <file>: "
  // What the defaults became; only the entry in question may differ from them.
  std::function<void(Bindings&)> expected = [](Bindings&) {};
};
// GoogleTest finds this by argument type and prints the row's name in place of the struct's raw
// bytes.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class BadBindings : public BindingsFileTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadBindings, LogTheFileAndEntryAndKeepTheDefaults) {
  const BadCase& c = GetParam();
  std::string path = Write("bindings.json", c.text);
  Bindings read = Bindings::Defaults();
  // The result isn't checked, for some rows are refused as a whole and others keep their good
  // entries; the bindings and the log decide.
  ApplyBindingsFile(path, read);
  Bindings expected = Bindings::Defaults();
  // A row without its own function leaves the defaults as they are, so its text must have changed
  // nothing.
  c.expected(expected);
  EXPECT_TRUE(read == expected);
  auto lines = Log::EndCapture();
  std::string want = "Input bindings: " + path + ": " + c.line;
  bool found = false;
  // rfind at position 0 matches only the start of a line, so a row may give just the beginning of
  // its message, such as "not valid JSON: ". One matching line is enough; others may stand beside
  // it.
  for (const auto& l : lines) found = found || l.rfind(want, 0) == 0;
  EXPECT_TRUE(found) << "wanted: " << want << "\ngot:\n" << ::testing::PrintToString(lines);
}

// One bad name in a list costs only that name: "Spacebar" beside "K" leaves Jump on K. With
// nothing usable left the default stays, unlike an empty list, which unbinds. Each row's name
// becomes part of a test name, so it must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadBindings,
    ::testing::Values(
        BadCase{"NotJson", "{ \"keyboard\": { \"buttons\": ", "not valid JSON: "},
        BadCase{"NotAnObject", "[\"Space\"]", "not a bindings file"},
        BadCase{"UnknownSection", R"({"mouse": {}})", "mouse: unknown section"},
        BadCase{"UnknownKeyAmongGoodOnes", R"({"keyboard": {"buttons": {"Jump": ["Spacebar", "K"]}}})",
                "keyboard.buttons.Jump: unknown key name \"Spacebar\"",
                [](Bindings& b) { b.keyboard.buttons[At(InputButton::Jump)] = {SDLK_k}; }},
        BadCase{"OnlyUnknownKeys", R"({"keyboard": {"buttons": {"Jump": "Spacebar"}}})",
                "keyboard.buttons.Jump: nothing usable; keeping the default"},
        BadCase{"KeyNotAName", R"({"keyboard": {"buttons": {"Jump": [32]}}})",
                "keyboard.buttons.Jump: expects key names or a list of them"},
        BadCase{"UnknownAction", R"({"keyboard": {"buttons": {"Jmp": ["K"]}}})",
                "keyboard.buttons.Jmp: unknown action \"Jmp\""},
        BadCase{"AxisUnderButtons", R"({"keyboard": {"buttons": {"Horizontal": ["K"]}}})",
                "keyboard.buttons.Horizontal: unknown action \"Horizontal\" (it is an axis)"},
        BadCase{"UnknownAxisField", R"({"keyboard": {"axes": {"Vertical": {"up": ["K"]}}}})",
                "keyboard.axes.Vertical.up: unknown field"},
        BadCase{"AxesNotAnObject", R"({"keyboard": {"axes": ["Left"]}})", "keyboard.axes: expects an object"},
        BadCase{"UnknownPadControl", R"({"controller": {"buttons": {"Fire": ["trigger"]}}})",
                "controller.buttons.Fire: unknown controller button or axis \"trigger\""},
        BadCase{
            "DoubleSign", R"({"controller": {"buttons": {"Fire": ["++lefttrigger", "y"]}}})",
            "controller.buttons.Fire: unknown controller button or axis \"++lefttrigger\"",
            [](Bindings& b) {
              // "++lefttrigger" is dropped and "y" is left, which replaces the default list for
              // Fire rather than joining it.
              b.controller.buttons[At(InputButton::Fire)] = {{PadControl::Kind::Button, SDL_CONTROLLER_BUTTON_Y, 1}};
            }},
        BadCase{"ButtonAsStick", R"({"controller": {"axes": {"Horizontal": {"sticks": ["a"]}}}})",
                "controller.axes.Horizontal.sticks: sticks take axis names, not the button \"a\""},
        BadCase{"DeadZoneTooBig", R"({"controller": {"deadZone": 1.5}})",
                "controller.deadZone: expects a number from 0 to below 1, found 1.5"},
        BadCase{"DeadZoneNotANumber", R"({"controller": {"deadZone": "small"}})",
                "controller.deadZone: expects a number"},
        BadCase{"ThresholdZero", R"({"controller": {"buttonThreshold": 0}})",
                "controller.buttonThreshold: expects a number above 0 and at most 1"},
        BadCase{"TouchRectShort", R"({"touch": {"jump": {"rect": [1, 2, 3]}}})",
                "touch.jump.rect: expects [x, y, width, height]"},
        BadCase{"TouchRectEmpty", R"({"touch": {"jump": {"rect": [1, 2, 0, 3]}}})", "touch.jump.rect: expects"},
        BadCase{"TouchUnknownAction", R"({"touch": {"fire": {"rect": [0, 0, 9, 9], "button": "Shoot"}}})",
                "touch.fire.button: unknown action \"Shoot\"; keeping the default"},
        BadCase{"TouchValueOutOfRange", R"({"touch": {"left": {"value": -2}}})",
                "touch.left.value: expects a number from -1 to 1"},
        BadCase{"TouchNewWithoutRect", R"({"touch": {"run": {"button": "Run"}}})", "touch.run: needs a \"rect\""},
        BadCase{"TouchDrivesNothing", R"({"touch": {"fire": {"button": null}}})", "touch.fire: drives nothing"},
        BadCase{"TouchUnknownField", R"({"touch": {"jump": {"size": [9, 9]}}})", "touch.jump.size: unknown field"},
        BadCase{"GoodEntriesBesideABadOneStay",
                R"({"keyboard": {"buttons": {"Jmp": "K", "Run": "R"}}, "controller": {"deadZone": -1}})",
                "keyboard.buttons.Jmp: unknown action",
                [](Bindings& b) { b.keyboard.buttons[At(InputButton::Run)] = {SDLK_r}; }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bb::test
