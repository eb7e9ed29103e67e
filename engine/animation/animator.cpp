/*
 * Plays an animator controller's state machines and shows the resulting frame on the object's
 * sprite renderer. Rebind copies the controller's parameters and start states into per-animator
 * arrays, so the controller itself is only read during playback. Game code changes parameters by
 * name or index; the next Step advances each layer's time, tests transitions against those values
 * and then picks one sprite from the layers. A synced layer has no playback of its own: it follows
 * the state and time of the layer it names and may swap in other clips.
 */
#include "engine/animation/animator.h"

#include "engine/animation/animation_system.h"
#include "engine/render/sprite_renderer.h"

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/platform/log.h"

namespace bb {

void Animator::Awake() { Rebind(); }

void Animator::OnEnable() { AnimationSystem::Get().Register(this); }
void Animator::OnDisable() { AnimationSystem::Get().Unregister(this); }
// Unregister returns at once for an animator that OnDisable has already taken out, so both may
// run.
void Animator::OnDestroy() { AnimationSystem::Get().Unregister(this); }

// Puts everything back to the controller's defaults. _values runs parallel to _params, and
// _layerWeights and _play run parallel to the controller's layers, so one index serves both sides.
// A layer without states gets state -1, which Step and the queries treat as nothing playing.
void Animator::Rebind() {
  _params.clear();
  _values.clear();
  _layerWeights.clear();
  _play.clear();
  _currentSprite = nullptr;
  if (!runtimeAnimatorController) return;
  _params = runtimeAnimatorController->parameters;
  for (auto& p : _params) _values.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
  for (auto& l : runtimeAnimatorController->layers) {
    _layerWeights.push_back(l.defaultWeight);
    _play.push_back({l.states.empty() ? -1 : l.defaultState, 0});
  }
}

// ---- playback -----------------------------------------------------------------------------------

namespace {
// Finds the clip a layer shows for a state index. A synced layer uses its own replacement if it
// has one and otherwise asks the layer it follows: with layer 1 synced to layer 0, state 2 gives
// layer 1's syncedClips[2], or failing that the clip of layer 0's state 2. Null means there is
// nothing to show.
const AnimationClip* ClipOf(const AnimatorController& c, int layer, int state) {
  if (state < 0) return nullptr;
  const AnimatorControllerLayer& l = c.layers[size_t(layer)];
  if (l.syncedLayerIndex >= 0) {
    if (size_t(state) < l.syncedClips.size() && l.syncedClips[size_t(state)]) return l.syncedClips[size_t(state)];
    return ClipOf(c, l.syncedLayerIndex, state);
  }
  return size_t(state) < l.states.size() ? l.states[size_t(state)].clip : nullptr;
}
}  // namespace

// An index out of range makes the condition false, whatever its mode. Greater and Less work on
// ints and floats, but Equals and NotEquals hold for int parameters only, and the threshold is cut
// to a whole number first, so 2.9 compares as 2.
bool Animator::ConditionHolds(const AnimatorCondition& cond) const {
  if (cond.parameter < 0 || size_t(cond.parameter) >= _values.size()) return false;
  const Value& v = _values[size_t(cond.parameter)];
  bool isInt = _params[size_t(cond.parameter)].type == AnimatorControllerParameterType::Int;
  float x = isInt ? float(v.i) : v.f;
  switch (cond.mode) {
    case AnimatorConditionMode::If: return v.b;
    case AnimatorConditionMode::IfNot: return !v.b;
    case AnimatorConditionMode::Greater: return x > cond.threshold;
    case AnimatorConditionMode::Less: return x < cond.threshold;
    case AnimatorConditionMode::Equals: return isInt && v.i == static_cast<int>(cond.threshold);
    case AnimatorConditionMode::NotEquals: return isInt && v.i != static_cast<int>(cond.threshold);
  }
  return false;
}

// Passes through the clip of the layer's machine, not wrapped at 1: a 0.4 s clip that has run for
// 1 s gives 2.5, looping or not. Needs a controller and a _play that matches its layers, which
// Step makes sure of before calling.
float Animator::NormalizedTime(int layer) const {
  const AnimatorController& c = *runtimeAnimatorController;
  int m = c.MachineLayer(layer);
  const LayerPlay& p = _play[size_t(m)];
  const AnimationClip* clip = ClipOf(c, m, p.state);
  float len = clip ? clip->length() : 0;
  // A state without a clip counts as one second long, so exit times still mean something.
  return p.time / (len > 0 ? len : 1.f);
}

// The object's first live renderer, as GetComponent finds it, without a type test a step:
// components are only ever added at the end, so the one found stays the first for as long as it
// lives. It is recognised by address and instance id together (an address may be reused).
SpriteRenderer* Animator::Renderer() {
  if (_renderer) {
    // The remembered pointer is compared but not followed until a component still in the list
    // matches it, since the old renderer may be gone.
    for (const auto& c : gameObject->components())
      if (static_cast<const void*>(c.get()) == _rendererAt && c->GetInstanceID() == _rendererId) {
        if (!c->_destroyed) return _renderer;
        break;
      }
  }
  _renderer = gameObject->GetComponent<SpriteRenderer>();
  _rendererAt = _renderer ? static_cast<const void*>(static_cast<Component*>(_renderer)) : nullptr;
  _rendererId = _renderer ? _renderer->GetInstanceID() : 0;
  return _renderer;
}

// Works in two passes: first every layer with a machine of its own moves on, then the sprite is
// chosen. A synced layer therefore sees this step's state even when the layer it follows comes
// after it.
void Animator::Step(float deltaSeconds) {
  if (!runtimeAnimatorController) return;
  const AnimatorController& c = *runtimeAnimatorController;
  // Catches a controller assigned after Awake when its layer count differs from what is bound.
  // Parameter values go back to their defaults at this point.
  if (_play.size() != c.layers.size()) Rebind();
  for (size_t li = 0; li < c.layers.size(); ++li) {
    const AnimatorControllerLayer& layer = c.layers[li];
    LayerPlay& p = _play[li];
    if (layer.syncedLayerIndex >= 0 || p.state < 0) continue;
    // Time moves before the transitions are tested, so an exit time reached within this step
    // counts at once. The animator's own speed is already in deltaSeconds when AnimationSystem
    // makes the call.
    p.time += deltaSeconds * layer.states[size_t(p.state)].speed;
    // Only exit times need the normalized time, and most transitions have none: it is worked out
    // when the first one asks.
    float normalized = 0;
    bool normalizedKnown = false;
    // At most one transition a step: the first whose conditions all hold.
    for (const AnimatorStateTransition& t : layer.transitions) {
      if (t.from >= 0 && t.from != p.state) continue;
      // A negative from matches whatever state is playing. Without this test such a transition
      // would restart its own target on each step for as long as its conditions held.
      if (t.from < 0 && t.to == p.state && !t.canTransitionToSelf) continue;
      if (t.hasExitTime) {
        if (!normalizedKnown) {
          normalized = NormalizedTime(static_cast<int>(li));
          normalizedKnown = true;
        }
        if (normalized < t.exitTime) continue;
      }
      // A transition without conditions passes, so it is taken as soon as its exit time, if it has
      // one, is reached.
      bool ok = true;
      for (auto& cond : t.conditions) ok = ok && ConditionHolds(cond);
      if (!ok) continue;
      // Triggers are used up only when the transition is really taken; one that was set while
      // another condition failed stays set for later. The index needs no check here because
      // ConditionHolds has already refused any out of range.
      for (auto& cond : t.conditions)
        if (_params[size_t(cond.parameter)].type == AnimatorControllerParameterType::Trigger) ConsumeTrigger(cond.parameter);
      p.state = t.to;
      // The new state starts from zero: time run past the exit point is dropped, not carried over.
      p.time = 0;
      break;
    }
  }
  // The highest layer with weight that has something to show picks the sprite.
  _currentSprite = nullptr;
  // Kept apart from the sprite because a chosen frame may be null. That clears the picture,
  // whereas finding no clip at all leaves the renderer's sprite as it was.
  bool chosen = false;
  for (int li = static_cast<int>(c.layers.size()) - 1; li >= 0 && !chosen; --li) {
    // Weight works as a switch, not a blend: 0.1 hides the layers below just as 1 does.
    if (_layerWeights[size_t(li)] <= 0) continue;
    const int synced = c.layers[size_t(li)].syncedLayerIndex;  // the layer's machine, as MachineLayer has it
    const int m = synced >= 0 ? synced : li;
    const LayerPlay& p = _play[size_t(m)];
    // Asked for li rather than m, so that a synced layer's own clips are found, while the state
    // and time come from the machine.
    const AnimationClip* clip = ClipOf(c, li, p.state);
    if (!clip || clip->frames.empty()) continue;
    _currentSprite = clip->SpriteAt(p.time);
    chosen = true;
  }
  if (chosen)
    if (SpriteRenderer* r = Renderer()) r->SetSprite(_currentSprite);
}

// Gives the default info when nothing is playing or Rebind has not yet caught up with the
// controller. Name and time come from the layer's machine, but length and loop from the clip this
// layer shows, so a synced layer with a longer clip reports a smaller normalized time.
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  AnimatorStateInfo info;
  if (!runtimeAnimatorController || layer < 0 || layer >= layerCount() || _play.size() != size_t(layerCount()))
    return info;
  const AnimatorController& c = *runtimeAnimatorController;
  int m = c.MachineLayer(layer);
  const LayerPlay& p = _play[size_t(m)];
  if (p.state < 0) return info;
  info.name = c.layers[size_t(m)].states[size_t(p.state)].name;
  const AnimationClip* clip = ClipOf(c, layer, p.state);
  info.length = clip ? clip->length() : 0;
  info.loop = clip && clip->loop;
  info.normalizedTime = p.time / (info.length > 0 ? info.length : 1.f);
  return info;
}

// The result refers to the controller's own string or to a static empty one, so it is not a copy
// and must not outlive the controller.
const std::string& Animator::GetCurrentStateName(int layer) const {
  static const std::string empty;
  if (!runtimeAnimatorController || layer < 0 || layer >= layerCount() || _play.size() != size_t(layerCount()))
    return empty;
  const AnimatorController& c = *runtimeAnimatorController;
  int m = c.MachineLayer(layer);
  int state = _play[size_t(m)].state;
  return state < 0 ? empty : c.layers[size_t(m)].states[size_t(state)].name;
}

float Animator::GetNormalizedTime(int layer) const { return GetCurrentAnimatorStateInfo(layer).normalizedTime; }

// Jumps to a state at once, without transitions or conditions; the sprite changes with the next
// Step. A negative layer tries every layer, and a synced one is redirected to its machine. The
// start is a fraction of the clip: 0.5 of a 0.4 s clip sets the time to 0.2 s. The warning comes
// only if no layer tried has the state.
void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
  if (!runtimeAnimatorController) return;
  const AnimatorController& c = *runtimeAnimatorController;
  if (_play.size() != c.layers.size()) Rebind();
  bool found = false;
  for (int li = 0; li < layerCount(); ++li) {
    if (layer >= 0 && li != layer) continue;
    int m = c.MachineLayer(li);
    int state = c.FindState(m, stateName);
    if (state < 0) continue;
    found = true;
    const AnimationClip* clip = ClipOf(c, m, state);
    float len = clip ? clip->length() : 0;
    _play[size_t(m)] = {state, normalizedTime * (len > 0 ? len : 1.f)};
  }
  if (!found)
    Log::Warning("Animator on '" + (gameObject ? gameObject->name : std::string("?")) + "': no state '" + stateName +
                 "' to play");
}

int Animator::FindParameter(const std::string& name) const {
  for (size_t i = 0; i < _params.size(); ++i)
    if (_params[i].name == name) return static_cast<int>(i);
  return -1;
}

int Animator::FindParameter(const std::string& name, AnimatorControllerParameterType type) const {
  for (size_t i = 0; i < _params.size(); ++i)
    if (_params[i].name == name && _params[i].type == type) return static_cast<int>(i);
  return -1;
}

// Finds a parameter by name and checks its kind, logging a warning and returning -1 on a mismatch.
// op is more than text for the log: exactly "Get", as GetBool passes it, lets bools and triggers
// stand in for each other, while SetBool on a trigger is refused.
int Animator::Lookup(const std::string& name, AnimatorControllerParameterType type, const char* op) const {
  int i = FindParameter(name);
  if (i < 0) {
    Log::Warning("Animator on '" + (gameObject ? gameObject->name : std::string("?")) + "': parameter '" + name +
                 "' does not exist");
    return -1;
  }
  bool boolish = type == AnimatorControllerParameterType::Bool || type == AnimatorControllerParameterType::Trigger;
  bool paramBoolish = _params[i].type == AnimatorControllerParameterType::Bool ||
                      _params[i].type == AnimatorControllerParameterType::Trigger;
  if (_params[i].type != type && !(boolish && paramBoolish && std::string(op) == "Get")) {
    Log::Warning("Animator on '" + (gameObject ? gameObject->name : std::string("?")) + "': parameter '" + name +
                 "' is not of the kind " + op + " expects");
    return -1;
  }
  return i;
}

void Animator::SetBool(const std::string& name, bool value) {
  if (int i = Lookup(name, AnimatorControllerParameterType::Bool, "SetBool"); i >= 0) _values[size_t(i)].b = value;
}
void Animator::SetFloat(const std::string& name, float value) {
  if (int i = Lookup(name, AnimatorControllerParameterType::Float, "SetFloat"); i >= 0) _values[size_t(i)].f = value;
}
void Animator::SetInteger(const std::string& name, int value) {
  if (int i = Lookup(name, AnimatorControllerParameterType::Int, "SetInteger"); i >= 0) _values[size_t(i)].i = value;
}
void Animator::SetTrigger(const std::string& name) {
  // A trigger lives in the bool slot and stays set until a transition that tests it is taken, or
  // until it is reset.
  if (int i = Lookup(name, AnimatorControllerParameterType::Trigger, "SetTrigger"); i >= 0) _values[size_t(i)].b = true;
}
void Animator::ResetTrigger(const std::string& name) {
  if (int i = Lookup(name, AnimatorControllerParameterType::Trigger, "ResetTrigger"); i >= 0)
    _values[size_t(i)].b = false;
}
bool Animator::GetBool(const std::string& name) const {
  int i = Lookup(name, AnimatorControllerParameterType::Bool, "Get");
  return i >= 0 && _values[size_t(i)].b;
}
float Animator::GetFloat(const std::string& name) const {
  int i = Lookup(name, AnimatorControllerParameterType::Float, "GetFloat");
  return i >= 0 ? _values[size_t(i)].f : 0.f;
}
int Animator::GetInteger(const std::string& name) const {
  int i = Lookup(name, AnimatorControllerParameterType::Int, "GetInteger");
  return i >= 0 ? _values[size_t(i)].i : 0;
}
bool Animator::IsTriggerSet(const std::string& name) const {
  // Searches by name and kind directly, so a missing trigger gives false without the warning
  // Lookup would log.
  int i = FindParameter(name, AnimatorControllerParameterType::Trigger);
  return i >= 0 && _values[size_t(i)].b;
}
// The setters by index skip the name search and the check of kind; an index out of range, such as
// the -1 of a failed FindParameter, is ignored without a warning.
void Animator::SetBoolAt(int index, bool value) {
  if (index >= 0 && index < static_cast<int>(_values.size())) _values[size_t(index)].b = value;
}
void Animator::SetFloatAt(int index, float value) {
  if (index >= 0 && index < static_cast<int>(_values.size())) _values[size_t(index)].f = value;
}
void Animator::SetIntegerAt(int index, int value) {
  if (index >= 0 && index < static_cast<int>(_values.size())) _values[size_t(index)].i = value;
}
void Animator::ConsumeTrigger(int index) {
  if (index >= 0 && index < static_cast<int>(_values.size())) _values[size_t(index)].b = false;
}

float Animator::GetLayerWeight(int layer) const {
  return layer >= 0 && layer < layerCount() ? _layerWeights[size_t(layer)] : 0.f;
}

void Animator::SetLayerWeight(int layer, float weight) {
  if (layer >= 0 && layer < layerCount()) _layerWeights[size_t(layer)] = weight;
}

BB_REGISTER_TYPES {
  TypeRegistry::Component<Animator>("Animator")
      .Field("controller", &Animator::runtimeAnimatorController)
      .Field("speed", &Animator::speed);
}

}  // namespace bb
