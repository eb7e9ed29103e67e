/*
 * Applies the text of a bindings file to an existing Bindings. LoadBindings starts from the
 * built-in defaults and lays the shipped file, then the player's file, over them;
 * ApplyBindingsFile reads each one and ApplyBindingsText parses it. The text is walked once into a
 * key-ordered tree and once by TouchOrder for the names of the on-screen buttons, after which
 * Reader writes the entries it accepts straight into the Bindings. An entry that cannot be used
 * costs a log line and leaves the value from the layer below. KeyName and PadControlName go the
 * other way, from a binding to its name.
 */
#include "engine/input/devices/bindings_file.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "engine/platform/file_read.h"
#include "engine/platform/log.h"
#include "engine/platform/json_text.h"
#include "engine/platform/text_escape.h"

namespace bb {
namespace {

// A tree in key order: an order-keeping tree looks every key up in a list, which makes a file of
// many keys take minutes. The one order that matters, that of the on-screen buttons (drawn, and
// taking overlapping touches, in the file's order), is read on its own by TouchOrder.
using json = nlohmann::json;

// The names under the top-level "touch" object, in the order the file gives them first, found in
// one pass over the text.
class TouchOrder : public nlohmann::json_sax<json> {
 public:
  std::vector<std::string> names;

  bool null() override { return Value(); }
  bool boolean(bool) override { return Value(); }
  bool number_integer(number_integer_t) override { return Value(); }
  bool number_unsigned(number_unsigned_t) override { return Value(); }
  bool number_float(number_float_t, const string_t&) override { return Value(); }
  bool string(string_t&) override { return Value(); }
  bool binary(binary_t&) override { return Value(); }
  bool start_object(std::size_t) override { return Open(); }
  bool start_array(std::size_t) override { return Open(); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }
  // In {"touch": {"jump": {"rect": [...]}}} the key "touch" comes at depth 1, "jump" at depth 2
  // and "rect" at depth 3, so only "jump" is collected. A repeated name keeps its first place.
  bool key(string_t& key) override {
    if (_depth == 1) _topKey = key;
    else if (_depth == 2 && _inTouch && _seen.insert(key).second) names.push_back(key);
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

 private:
  // True tells the parser to go on; a plain value opens nothing, so the depth stays as it is.
  bool Value() { return true; }
  bool Open() {
    ++_depth;
    // Decided once on entering a section, from the key read just before it. An array under "touch"
    // sets the flag too, but the keys of objects inside it lie at depth 3 and are not collected.
    if (_depth == 2) _inTouch = _topKey == "touch";
    return true;
  }
  bool Close() {
    // Tested before the depth is lowered: 2 means the section itself is closing, while the end of
    // a single button comes at 3 and must leave the flag on.
    if (_depth == 2) _inTouch = false;
    --_depth;
    return true;
  }
  int _depth = 0;
  bool _inTouch = false;
  std::string _topKey;
  std::unordered_set<std::string> _seen;
};

std::string Quoted(const std::string& text) { return "\"" + EscapeForLog(text) + "\""; }

// Keys starting with an underscore are remarks, skipped without a log line at every level of the
// file. The empty test comes first because front() on an empty string is undefined.
bool IsNote(const std::string& key) { return !key.empty() && key.front() == '_'; }

// Reads one file; every problem becomes one log line naming the file and the entry.
class Reader {
 public:
  // Holds a reference to the caller's Bindings and changes it in place, so the Bindings must
  // outlive the Reader, and whatever the file does not mention keeps its value.
  Reader(const std::string& file, Bindings& bindings, std::vector<std::string> touchOrder)
      : _file(file), _b(bindings), _touchOrder(std::move(touchOrder)) {}

  // Sections come in key order, not file order; that is harmless because each writes its own part
  // of the Bindings. An unknown section is logged and the others are still read.
  void Read(const json& root) {
    for (const auto& [key, value] : root.items()) {
      if (IsNote(key)) continue;
      if (key == "keyboard")
        Keyboard(value);
      else if (key == "controller")
        Controller(value);
      else if (key == "touch")
        Touch(value);
      else
        Problem(key, "unknown section (expected \"keyboard\", \"controller\" or \"touch\")");
    }
  }

 private:
  // Turns one name into a control. On failure it returns nothing and puts the reason in why, to
  // which List appends the quoted name.
  template <typename T>
  using ParseOne = std::function<std::optional<T>(const std::string& name, std::string& why)>;

  void Problem(const std::string& entry, const std::string& what) {
    Log::Warning("Input bindings: " + _file + ": " + entry + ": " + what);
  }

  bool IsObject(const json& value, const std::string& entry) {
    if (value.is_object()) return true;
    Problem(entry, "expects an object; keeping the default");
    return false;
  }

  // A name or a list of names. Unreadable names are dropped; when none of the names given can be
  // used the entry keeps what it had, so an edit gone wrong never unbinds an action.
  template <typename T>
  void List(const json& value, const std::string& entry, const char* what, const ParseOne<T>& parse,
            std::vector<T>& target) {
    std::vector<std::string> names;
    if (value.is_string()) {
      names.push_back(value.get<std::string>());
    } else if (value.is_array()) {
      for (const json& item : value) {
        // An item that is not a string rejects the whole list, whereas an unknown name further
        // down costs only itself. Nothing has been written to target yet, so returning keeps the
        // old list.
        if (!item.is_string()) {
          Problem(entry, std::string("expects ") + what + " or a list of them, found " + item.dump() +
                             "; keeping the default");
          return;
        }
        names.push_back(item.get<std::string>());
      }
    } else {
      Problem(entry, std::string("expects ") + what + " or a list of them; keeping the default");
      return;
    }
    std::vector<T> read;
    for (const std::string& name : names) {
      std::string why;
      if (auto one = parse(name, why))
        read.push_back(*one);
      else
        Problem(entry, why + " " + Quoted(name) + " (left out)");
    }
    // An empty list in the file passes this test and clears the target, which is how a file
    // unbinds an action. Of two names with one unknown, the other is bound alone; with both
    // unknown the old list stays.
    if (read.empty() && !names.empty()) {
      Problem(entry, "nothing usable; keeping the default");
      return;
    }
    // Replaces the list and does not add to it: a file naming one key for "Jump" drops both
    // default keys.
    target = std::move(read);
  }

  // "Horizontal": {...} under "axes", "Jump": [...] under "buttons": names of the input layer.
  std::optional<InputAxis> AxisName(const std::string& key, const std::string& entry) {
    if (auto axis = FindInputAxis(key)) return axis;
    Problem(entry, UnknownAction(key, true) + "; ignored");
    return std::nullopt;
  }
  std::optional<InputButton> ButtonName(const std::string& key, const std::string& entry) {
    if (auto button = FindInputButton(key)) return button;
    Problem(entry, UnknownAction(key, false) + "; ignored");
    return std::nullopt;
  }

  // SDL answers SDLK_UNKNOWN for a name it does not know, so that value can never be bound from a
  // file.
  static std::optional<SDL_Keycode> Key(const std::string& name, std::string& why) {
    SDL_Keycode key = name.empty() ? SDLK_UNKNOWN : SDL_GetKeyFromName(name.c_str());
    if (key == SDLK_UNKNOWN) {
      why = "unknown key name";
      return std::nullopt;
    }
    return key;
  }

  // "leftx", "+lefty", "-righty": an axis and the direction that counts.
  static std::optional<std::pair<int, int>> SignedAxis(const std::string& name) {
    std::string rest = name;
    int sign = 1;
    // "-righty" gives sign -1 and leaves "righty" for the lookup; without a sign the direction is
    // +1.
    if (!rest.empty() && (rest[0] == '+' || rest[0] == '-')) {
      sign = rest[0] == '-' ? -1 : 1;
      rest.erase(0, 1);
    }
    // SDL itself skips one sign; a second one would slip through.
    if (rest.empty() || rest[0] == '+' || rest[0] == '-') return std::nullopt;
    SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(rest.c_str());
    if (axis == SDL_CONTROLLER_AXIS_INVALID) return std::nullopt;
    return std::pair{static_cast<int>(axis), sign};
  }

  // Button names are tried first, then axes: "a" is a button, "-lefty" the left stick pushed up. A
  // button gets sign 1 as in Defaults(), so the same button from either source compares equal.
  static std::optional<PadControl> Control(const std::string& name, std::string& why) {
    SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(name.c_str());
    if (button != SDL_CONTROLLER_BUTTON_INVALID) return PadControl{PadControl::Kind::Button, button, 1};
    if (auto axis = SignedAxis(name)) return PadControl{PadControl::Kind::Axis, axis->first, axis->second};
    why = "unknown controller button or axis";
    return std::nullopt;
  }

  // "-lefty" gives the left stick's y axis with sign -1, the same as the default for Vertical. The
  // button lookup after a failure only chooses the wording of the message.
  static std::optional<PadStick> Stick(const std::string& name, std::string& why) {
    if (auto axis = SignedAxis(name)) return PadStick{axis->first, axis->second};
    why = SDL_GameControllerGetButtonFromString(name.c_str()) != SDL_CONTROLLER_BUTTON_INVALID
              ? "sticks take axis names, not the button"
              : "unknown controller axis";
    return std::nullopt;
  }

  // False for a field that is neither side.
  template <typename Control>
  bool Digital(const std::string& field, const json& value, const std::string& entry, const char* what,
               const ParseOne<Control>& parse, DigitalAxis<Control>& axis) {
    if (field == "negative")
      List(value, entry, what, parse, axis.negative);
    else if (field == "positive")
      List(value, entry, what, parse, axis.positive);
    else
      return false;
    // True means the field name was known, even if List refused its value; List has logged that
    // already, and the caller must not report an unknown field as well.
    return true;
  }

  template <typename Control>
  void Buttons(const json& section, const std::string& entry, const char* what, const ParseOne<Control>& parse,
               std::array<std::vector<Control>, kInputButtonCount>& buttons) {
    if (!IsObject(section, entry)) return;
    for (const auto& [key, value] : section.items()) {
      if (IsNote(key)) continue;
      std::string at = entry + "." + key;
      // ButtonName logs an unknown name itself, so only that entry is skipped. The enum value is
      // the index into the array, as in Defaults().
      if (auto button = ButtonName(key, at)) List(value, at, what, parse, buttons[static_cast<std::size_t>(*button)]);
    }
  }

  void Keyboard(const json& section) {
    if (!IsObject(section, "keyboard")) return;
    // Converted to ParseOne here because the templates below deduce their control type from a
    // std::function argument, which a bare function would not match.
    const ParseOne<SDL_Keycode> keyName = Key;
    for (const auto& [part, value] : section.items()) {
      if (IsNote(part)) continue;
      if (part == "buttons") {
        Buttons(value, "keyboard.buttons", "key names", keyName, _b.keyboard.buttons);
      } else if (part == "axes") {
        // Goes on to the next part instead of returning, so a malformed "axes" does not keep
        // "buttons" from being read.
        if (!IsObject(value, "keyboard.axes")) continue;
        for (const auto& [name, fields] : value.items()) {
          if (IsNote(name)) continue;
          std::string at = "keyboard.axes." + name;
          auto axis = AxisName(name, at);
          if (!axis || !IsObject(fields, at)) continue;
          // The note test stands before Digital, which would otherwise make a remark show up as an
          // unknown field.
          for (const auto& [field, list] : fields.items())
            if (!IsNote(field) && !Digital(field, list, at + "." + field, "key names", keyName,
                                           _b.keyboard.axes[static_cast<std::size_t>(*axis)]))
              Problem(at + "." + field, "unknown field (expected \"negative\" or \"positive\")");
        }
      } else {
        Problem("keyboard." + part, "unknown field (expected \"axes\" or \"buttons\")");
      }
    }
  }

  void Fraction(const json& value, const std::string& entry, bool (*inRange)(double), const char* range,
                float& target) {
    // The type test has to come first, since get<double>() throws on a value that is not a number.
    // The range is passed both as a test and as words for the message, and the two must agree.
    if (!value.is_number() || !inRange(value.get<double>())) {
      Problem(entry, std::string("expects a number ") + range + ", found " + value.dump() + "; keeping the default");
      return;
    }
    target = value.get<float>();
  }

  void Controller(const json& section) {
    if (!IsObject(section, "controller")) return;
    ControllerBindings& c = _b.controller;
    const ParseOne<PadControl> control = Control;
    const ParseOne<PadStick> stick = Stick;
    for (const auto& [key, value] : section.items()) {
      if (IsNote(key)) continue;
      if (key == "deadZone") {
        // A dead zone of the whole travel would leave nothing to stretch back to 0..1.
        Fraction(
            value, "controller.deadZone", [](double v) { return v >= 0 && v < 1; }, "from 0 to below 1", c.deadZone);
      } else if (key == "buttonThreshold") {
        // The ends are the reverse of the dead zone's: 1 is allowed and 0 is not, as an axis at
        // rest would sit right at the threshold.
        Fraction(
            value, "controller.buttonThreshold", [](double v) { return v > 0 && v <= 1; }, "above 0 and at most 1",
            c.buttonThreshold);
      } else if (key == "buttons") {
        Buttons(value, "controller.buttons", "controller button or axis names", control, c.buttons);
      } else if (key == "axes") {
        if (!IsObject(value, "controller.axes")) continue;
        for (const auto& [name, fields] : value.items()) {
          if (IsNote(name)) continue;
          std::string at = "controller.axes." + name;
          auto axis = AxisName(name, at);
          if (!axis || !IsObject(fields, at)) continue;
          // Each field replaces its own list, so an entry giving only "sticks" keeps the D-pad
          // lists it had.
          PadAxis& target = c.axes[static_cast<std::size_t>(*axis)];
          for (const auto& [field, list] : fields.items()) {
            if (IsNote(field)) continue;
            if (field == "sticks")
              List(list, at + ".sticks", "controller axis names", stick, target.sticks);
            else if (!Digital(field, list, at + "." + field, "controller button or axis names", control,
                              target.digital))
              Problem(at + "." + field, "unknown field (expected \"sticks\", \"negative\" or \"positive\")");
          }
        }
      } else {
        Problem("controller." + key,
                "unknown field (expected \"deadZone\", \"buttonThreshold\", \"axes\" or \"buttons\")");
      }
    }
  }

  // Looks the name up among the other kind too, so "Jump" under "axes" is reported with the hint
  // that it is a button.
  static std::string UnknownAction(const std::string& key, bool wantedAxis) {
    bool other = wantedAxis ? FindInputButton(key).has_value() : FindInputAxis(key).has_value();
    return "unknown action " + Quoted(key) + (other ? (wantedAxis ? " (it is a button)" : " (it is an axis)") : "");
  }

  // One on-screen button; fields it leaves out come from the button of that name below it. Any
  // bad field drops the whole entry: half a button in the wrong place is worse than the old one.
  // Returns the problem (with the entry it is in), or nothing when the button is good.
  static std::optional<std::pair<std::string, std::string>> TouchButton(const std::string& entry, const json& fields,
                                                                        TouchButtonLayout& button) {
    using Failure = std::pair<std::string, std::string>;
    if (!fields.is_object()) return Failure{entry, "expects an object"};
    // The button passed in is the caller's working copy, changed field by field and dropped on
    // failure. A known button brings its rectangle with it; a new one has no width yet and must be
    // given one.
    bool hasRect = button.rect.width > 0, valueGiven = false;
    for (const auto& [field, value] : fields.items()) {
      if (IsNote(field)) continue;
      const std::string at = entry + "." + field;
      if (field == "rect") {
        bool ok = value.is_array() && value.size() == 4;
        // Far outside the view is a typo, and would not fit a float.
        for (std::size_t i = 0; ok && i < 4; ++i) ok = value[i].is_number() && std::fabs(value[i].get<double>()) < 1e6;
        if (ok)
          button.rect = {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(), value[3].get<float>()};
        // Width and height are tested after conversion to float: 1e-60 is a positive number in the
        // file but becomes 0 as a float.
        if (!ok || !(button.rect.width > 0) || !(button.rect.height > 0))
          return Failure{at, "expects [x, y, width, height] with a positive width and height, found " + value.dump()};
        hasRect = true;
      } else if (field == "axis" || field == "button") {
        bool isAxis = field == "axis";
        // With "axis": null the default "down" still drives its button, but "left" drives nothing
        // else and fails the check after the loop unless the entry also gives a "button".
        if (value.is_null()) {  // drives this no more
          if (isAxis)
            button.axis.reset();
          else
            button.button.reset();
          continue;
        }
        if (!value.is_string()) return Failure{at, isAxis ? "expects an axis name" : "expects a button name"};
        const std::string name = value.get<std::string>();
        bool known = false;
        if (isAxis)
          known = (button.axis = FindInputAxis(name)).has_value();
        else
          known = (button.button = FindInputButton(name)).has_value();
        if (!known) return Failure{at, UnknownAction(name, isAxis)};
      } else if (field == "value") {
        if (!value.is_number() || !(std::fabs(value.get<double>()) <= 1))
          return Failure{at, "expects a number from -1 to 1, found " + value.dump()};
        button.value = value.get<float>();
        valueGiven = true;
      } else {
        return Failure{at, "unknown field (expected \"rect\", \"axis\", \"value\" or \"button\")"};
      }
    }
    // These checks wait until all fields are read, because fields come in key order and "value" is
    // seen after the "axis" it belongs to.
    if (!hasRect) return Failure{entry, "needs a \"rect\""};
    if (!button.axis && !button.button)
      return Failure{entry, "drives nothing (give an \"axis\" and \"value\", or a \"button\")"};
    // Giving the default "jump" an axis fails without a "value", since its own is 0, while a 0
    // written out is accepted. "left" moved to another axis keeps its -1 and passes.
    if (button.axis && button.value == 0 && !valueGiven) return Failure{entry, "an axis needs a \"value\""};
    return std::nullopt;
  }

  void Touch(const json& section) {
    if (!IsObject(section, "touch")) return;
    std::unordered_map<std::string, std::size_t> at;
    // Built from the current list, not from Defaults(), so the player's file can also adjust a
    // button that the shipped file added.
    for (std::size_t i = 0; i < _b.touch.size(); ++i) at.emplace(_b.touch[i].name, i);
    for (const std::string& name : _touchOrder) {
      auto fields = section.find(name);
      // The names come from the text and the fields from the tree, so a name the tree does not
      // hold is passed over.
      if (IsNote(name) || fields == section.end()) continue;
      auto found = at.find(name);
      const bool known = found != at.end();
      TouchButtonLayout button = known ? _b.touch[found->second] : TouchButtonLayout{name, {}, std::nullopt, 0, std::nullopt};
      if (auto failure = TouchButton("touch." + name, *fields, button)) {
        Problem(failure->first, failure->second + (known ? "; keeping the default" : "; ignored"));
        continue;
      }
      // A known button keeps its place in the list wherever the file puts it; new ones go to the
      // end, in the file's order.
      if (known) {
        _b.touch[found->second] = button;
      } else {
        at.emplace(name, _b.touch.size());
        _b.touch.push_back(button);
      }
    }
  }

  std::string _file;
  Bindings& _b;
  std::vector<std::string> _touchOrder;
};

}  // namespace

// False means bindings is untouched. True says only that the text held an object: single entries
// may still have been refused and logged.
bool ApplyBindingsText(std::string_view text, const std::string& file, Bindings& bindings) {
  json root;
  std::string error;
  if (!ParseJsonText(text, root, &error)) {
    // The parser's message says where it broke, which is what the player needs to fix it.
    Log::Error("Input bindings: " + file + ": " + error + "; using the defaults");
    return false;
  }
  if (!root.is_object()) {
    Log::Error("Input bindings: " + file + ": not a bindings file (expects an object at the top); using the defaults");
    return false;
  }
  TouchOrder order;
  json::sax_parse(text, &order);
  Reader(file, bindings, std::move(order.names)).Read(root);
  return true;
}

// A missing file returns false without a log line, leaving the caller to judge whether that
// matters; other read failures are logged here.
bool ApplyBindingsFile(const std::string& path, Bindings& bindings) {
  std::string text, why;
  switch (ReadWholeFile(path, text, &why, kMaxBindingsBytes)) {
    case ReadResult::Ok: return ApplyBindingsText(text, path, bindings);
    case ReadResult::Missing: return false;
    default: Log::Error("Input bindings: cannot read " + path + " (" + why + "); using the defaults"); return false;
  }
}

// Later files win entry by entry: if the shipped file sets Run and Jump and the player's file only
// Jump, Run stays as shipped. A player's file that cannot be parsed leaves the shipped set
// standing.
Bindings LoadBindings(const std::string& shippedFile, const std::string& userFile) {
  Bindings bindings = Bindings::Defaults();
  // ApplyBindingsFile also returns false for a file that is present but unreadable or malformed,
  // which it has already logged; the exists() test keeps this warning for a file that is absent.
  if (!shippedFile.empty() && !ApplyBindingsFile(shippedFile, bindings) && !std::filesystem::exists(shippedFile))
    Log::Warning("Input bindings: no file " + shippedFile + "; using the built-in defaults");
  if (!userFile.empty() && std::filesystem::exists(userFile)) {
    Log::Info("Input bindings: reading the player's bindings " + userFile);
    ApplyBindingsFile(userFile, bindings);
  }
  return bindings;
}

// The name is copied into a string at once, as SDL may reuse its buffer on the next call. An
// unknown key gives an empty string, which Key refuses when read back.
std::string KeyName(SDL_Keycode key) {
  const char* name = key == SDLK_UNKNOWN ? nullptr : SDL_GetKeyName(key);
  return name ? name : "";
}

// Writes the form Control reads: a button by its bare name, an axis with its sign spelled out,
// such as "+lefty". SDL returns null for an index out of range, which must be caught before a
// string is built from it.
std::string PadControlName(const PadControl& c) {
  if (c.kind == PadControl::Kind::Button) {
    const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(c.index));
    return name ? name : "";
  }
  const char* name = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(c.index));
  if (!name) return "";
  return std::string(c.sign < 0 ? "-" : "+") + name;
}

}  // namespace bb
