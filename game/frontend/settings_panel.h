#pragma once
// The settings panel: fullscreen, music and effects volume, the renderer, and the controls (each
// action's key and pad control, rebound by pressing the new key or button; "reset to defaults").
// Every change is stored and applied at once (settings_apply.h).
//
// Any panel opens it with SettingsPanel::Open(onClosed): it comes up over everything on a canvas
// of its own and stops play (time scale 0) while it is open, restoring the time scale on close,
// then calls `onClosed`, so the caller shows its own panel again. While IsOpen() the caller's
// panel should ignore input (the panel reads the same "Submit" and "Cancel"). The "Settings"
// button (F2) opens it from anywhere.
//
// Keyboard and controller: up and down choose a row, left and right change a value, "Submit"
// changes or starts a rebinding, "Cancel" or the pause key goes back (taking the key for the frame:
// back_key.h). The mouse clicks a row, or the arrows beside a volume. While a rebinding waits, the
// next key or pad button is taken (Escape gives up; the window's own keys, those bound to
// "Settings", "DebugView", "Reload" and "Fullscreen" (F2, F3, F5, F11) and Alt+Return, are never
// taken: engine/input/devices/control_capture.h).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/input/devices/bindings.h"
#include "engine/input/devices/control_capture.h"
#include "game/frontend/settings_bindings.h"

namespace bb {

class Button;
class Image;
class Text;

class SettingsPanel : public Behaviour {
 public:
  enum class Row { Fullscreen, Music, Effects, Renderer, FirstAction };
  static constexpr int kActionRows = kControlActionCount;
  static constexpr int kResetRow = int(Row::FirstAction) + kActionRows;
  static constexpr int kBackRow = kResetRow + 1;
  static constexpr int kRowCount = kBackRow + 1;
  static constexpr int kVolumeStep = 10;  // percent per press

  // Opens the panel (or returns the one already open).
  static SettingsPanel* Open(std::function<void()> onClosed = {});
  static bool IsOpen() { return _open.get() != nullptr; }
  static SettingsPanel* Instance() { return _open.get(); }
  void Close();

  // What a row does on "Submit" or a click; `step` is +1 or -1 for left and right.
  void Activate(int row);
  // `wrap`: past the last value comes the first (a click on a volume goes round, 100 to 0).
  void Change(int row, int step, bool wrap = false);
  void Select(int row);
  int selected() const { return _selected; }
  // The action waiting for its new key or button, if any.
  std::optional<ControlAction> waiting() const { return _waiting; }
  // The next key (by its name in the bindings file) or pad control while a rebinding waits (the
  // panel's control capture calls these).
  void TakeKey(const std::string& key);
  void TakePad(const PadControl& control);

  // What a row shows, for checks: label and value(s).
  std::string RowText(int row) const;
  // The renderer choices: "" (the game's own choice), "gpu" and "software".
  static std::vector<std::string> RendererChoices();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct RowView {
    Button* button = nullptr;
    Image* back = nullptr;
    Text* label = nullptr;
    Text* value = nullptr;
    Text* pad = nullptr;
  };
  void Build();
  void Refresh();
  void StopWaiting();

  static inline Weak<SettingsPanel> _open;
  std::function<void()> _onClosed;
  std::vector<RowView> _rows;
  Text* _hint = nullptr;
  int _selected = 0;
  std::optional<ControlAction> _waiting;
  bool _waitEnded = false;  // this frame: the key that ended a wait is no "Cancel" for the panel
  ControlCapture _capture;
  float _savedTimeScale = 1;
  float _lastVertical = 0, _lastHorizontal = 0;
  Bindings _bindings;  // as shown
};

}  // namespace bb
