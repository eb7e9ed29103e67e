#pragma once
// What losing the window's keyboard focus does to play. Players expect a game they click away from
// to wait for them. Until a pause dialog takes this over (SetFocusHandler), losing the focus holds
// the time scale at 0, and regaining it gives the scale back unless something else changed it
// meanwhile. The frame loop calls WindowFocusChanged at the start of a frame, so recordings and their
// replays see the change on the same frame.
namespace bb {

using FocusHandler = void (*)(bool focused);
void SetFocusHandler(FocusHandler handler);  // null: the time-scale hold
void WindowFocusChanged(bool focused);
// Once a frame: play that restarted while the window is away (a level that loaded meanwhile) is
// held again.
void KeepHeldWhileAway();
// A new run holds nothing yet.
void ForgetFocusPause();

}  // namespace bb
