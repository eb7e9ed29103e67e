#include "engine/core/runtime.h"

#include <algorithm>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/platform/log.h"

namespace bb {
namespace {

// Whether a behaviour's per-frame callbacks run: isActiveAndEnabled, inline, for it is asked of
// every behaviour in every phase of every frame.
bool Runs(const Behaviour* b) {
  return b && b->_started && b->enabled() && b->gameObject && b->gameObject->activeInHierarchy();
}

// Leaving a level frees every copy at once: some ten blocks each, four of them small. The C
// library keeps small freed blocks apart, unmerged, until a large free makes it sweep them all
// together, and that sweep visits them scattered across the whole level's memory: by 10,000
// copies it is most of an unload's time. Merged as they are freed, in the order they were made,
// they join neighbours freed just before them, still in the cache. (Small blocks freed and
// taken again at once, as most are, never reach this: the per-thread cache in front serves them.)
void MergeSmallBlocksAsFreed() {
#if defined(__GLIBC__)
  mallopt(M_MXFAST, 0);
#endif
}

}  // namespace

Runtime& Runtime::Get() {
  // Never destroyed: components may run code at exit that still asks for the runtime.
  static Runtime* runtime = [] {
    MergeSmallBlocksAsFreed();
    return new Runtime();
  }();
  return *runtime;
}

void Time::Reset() {
  time = deltaTime = unscaledTime = unscaledDeltaTime = fixedTime = 0;
  fixedDeltaTime = 0.02f;
  maximumDeltaTime = 0.2f;
  timeScale = 1;
  frameCount = 0;
  inFixedTimeStep = false;
}

void Runtime::Reset() {
  // Index loops: OnDisable and OnDestroy may create objects, which go the same way. Once every
  // object is dead the rest of the list need not be read: a level's copies all hang under one
  // root, and walking 100,000 of them again only to find each destroyed is a pass over memory
  // that no longer fits the caches.
  for (size_t i = 0; i < _objects.size() && _deadObjects != _objects.size(); ++i) {
    GameObject* go = _objects[i].get();
    if (!go->_destroyed && !go->transform->parent()) DestroyNow(go);
  }
  for (size_t i = 0; i < _objects.size() && _deadObjects != _objects.size(); ++i) {
    GameObject* go = _objects[i].get();
    if (!go->_destroyed) DestroyNow(go);
  }
  for (auto& e : _routines)
    if (e.handle) e.handle.destroy();
  _routines.clear();
  _deadRoutines = 0;
  Compact();
  _destroyQueue.clear();
  _startQueue.clear();
  _time = _unscaledTime = _fixedTime = _accumulator = 0;
  Time::Reset();
  for (auto* s : _systems) s->SceneUnloaded();
}

// The pointer is not owned. Adding a system twice has no effect, and systems are called in the
// order they were added.
void Runtime::AddSystem(EngineSystem* system) {
  if (std::find(_systems.begin(), _systems.end(), system) == _systems.end()) _systems.push_back(system);
}

void Runtime::RemoveSystem(EngineSystem* system) {
  _systems.erase(std::remove(_systems.begin(), _systems.end(), system), _systems.end());
}

// ---- the frame ----------------------------------------------------------------------------------

void Runtime::Frame(double unscaledDelta) {
  if (unscaledDelta < 0) unscaledDelta = 0;
  double clamped = std::min<double>(unscaledDelta, Time::maximumDeltaTime);
  double scale = Time::timeScale < 0 ? 0 : Time::timeScale;
  double scaled = clamped * scale;
  _unscaledTime += unscaledDelta;
  _time += scaled;
  Time::unscaledDeltaTime = static_cast<float>(unscaledDelta);
  Time::unscaledTime = static_cast<float>(_unscaledTime);
  Time::deltaTime = static_cast<float>(scaled);
  Time::time = static_cast<float>(_time);

  for (size_t i = 0; i < _systems.size(); ++i) _systems[i]->BeginFrame();

  FlushStarts();
  _accumulator += scaled;
  const double step = Time::fixedDeltaTime;
  // The small slack keeps 1/60 s frames from drifting a step late through rounding.
  while (step > 0 && _accumulator + 1e-9 >= step) {
    _accumulator -= step;
    RunFixedStep();
  }
  FlushStarts();

  size_t n = _behaviours.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = _behaviours[i];
    if (Runs(b)) b->Update();
  }
  ResumeRoutines();
  n = _behaviours.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = _behaviours[i];
    if (Runs(b)) b->LateUpdate();
  }

  for (size_t i = 0; i < _systems.size(); ++i) _systems[i]->EndFrame();

  ProcessDestroys(false);
  SceneManager::ProcessPendingLoad();
  Compact();
  ++Time::frameCount;
}

void Runtime::RunFixedStep() {
  const float frameDelta = Time::deltaTime;
  _fixedTime += Time::fixedDeltaTime;
  Time::inFixedTimeStep = true;
  Time::deltaTime = Time::fixedDeltaTime;
  Time::fixedTime = static_cast<float>(_fixedTime);
  Time::time = Time::fixedTime;

  FlushStarts();
  size_t n = _behaviours.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = _behaviours[i];
    if (Runs(b)) b->FixedUpdate();
  }
  for (size_t i = 0; i < _systems.size(); ++i) _systems[i]->FixedStep();

  Time::inFixedTimeStep = false;
  Time::deltaTime = frameDelta;
  Time::time = static_cast<float>(_time);
}

void Runtime::FlushStarts() {
  if (!_startQueueDirty) return;
  // Cleared before the loop, so anything enabled or created during the pass raises it again for
  // the next flush.
  _startQueueDirty = false;
  // Start may create objects, which join the queue and start in this same pass.
  for (size_t i = 0; i < _startQueue.size(); ++i) {
    Behaviour* b = _startQueue[i];
    // A behaviour that is inactive or not yet awake is passed over but stays queued. NotifyEnable
    // raises the dirty flag when it is enabled later, and the next flush finds it here.
    if (b->_destroyed || b->_started || !b->_awoken || !b->isActiveAndEnabled()) continue;
    b->_started = true;
    b->Start();
  }
  std::erase_if(_startQueue, [](Behaviour* b) { return b->_destroyed || b->_started; });
}

// ---- adoption and lifecycle ---------------------------------------------------------------------

void Runtime::Register(GameObject* go, std::unique_ptr<GameObject> owned) {
  go->_inScene = true;
  _objects.push_back(std::move(owned));
  for (auto& c : go->_components) {
    if (auto* b = AsBehaviour(c.get())) {
      b->_listIndex = _behaviours.size();
      _behaviours.push_back(b);
      _startQueue.push_back(b);
      _startQueueDirty = true;
    }
  }
}

GameObject* Runtime::Adopt(ObjectTree tree, Transform* parent, bool worldPositionStays) {
  GameObject* root = tree.root();
  if (!root) return nullptr;
  // Parented before registration, so the check for activeInHierarchy ahead of Wake already takes
  // the new ancestors into account.
  if (parent) root->transform->SetParent(parent, worldPositionStays);
  std::vector<ObjectTree> trees;
  trees.push_back(std::move(tree));
  Adopt(std::move(trees));
  return root;
}

void Runtime::Adopt(std::vector<ObjectTree> trees) {
  // Every object is registered before any wakes, so Awake finds the whole tree (or scene).
  std::vector<GameObject*> order;
  for (auto& tree : trees)
    for (auto& owned : tree.objects) {
      GameObject* go = owned.get();
      order.push_back(go);
      Register(go, std::move(owned));
    }
  // An earlier Awake may have activated or woken a later object already. Waking it again is
  // harmless, since _awoken and _enabledNotified keep the callbacks from repeating.
  for (GameObject* go : order)
    if (!go->_destroyed && go->activeInHierarchy()) Wake(go);
}

// Each component gets Awake and then OnEnable before the next one is touched. On a reactivated
// object the Awake part is skipped and only OnEnable runs.
void Runtime::Wake(GameObject* go) {
  // Index loop: Awake may add components to this very object.
  for (size_t i = 0; i < go->_components.size(); ++i) {
    // Checked again for each component, because the previous one's callback may have destroyed or
    // deactivated the object.
    if (go->_destroyed || !go->activeInHierarchy()) return;
    Component* c = go->_components[i].get();
    if (c->_destroyed) continue;
    if (!c->_awoken) {
      c->_awoken = true;
      c->Awake();
      if (c->_destroyed) continue;
    }
    NotifyEnable(c);
  }
}

void Runtime::NotifyEnable(Component* c) {
  if (c->_enabledNotified || !c->enabled() || c->_destroyed || !c->gameObject->activeInHierarchy()) return;
  c->_enabledNotified = true;
  if (auto* b = AsBehaviour(c); b && !b->_started) _startQueueDirty = true;
  c->OnEnable();
}

void Runtime::NotifyDisable(Component* c) {
  if (!c->_enabledNotified) return;
  c->_enabledNotified = false;
  c->OnDisable();
}

void Runtime::ComponentAdded(Component* c) {
  GameObject* go = c->gameObject;
  if (auto* b = AsBehaviour(c)) {
    b->_listIndex = _behaviours.size();
    _behaviours.push_back(b);
    _startQueue.push_back(b);
    _startQueueDirty = true;
  }
  if (go->activeInHierarchy()) {
    c->_awoken = true;
    c->Awake();
    NotifyEnable(c);
  }
}

void Runtime::ActivateTree(GameObject* go) {
  if (!go->_activeSelf || go->_destroyed) return;
  Wake(go);
  // A copy, because Awake and OnEnable may reparent children. A child whose own _activeSelf is
  // false ends the descent, so its subtree stays off.
  std::vector<Transform*> children = go->transform->children();
  for (Transform* child : children) ActivateTree(child->gameObject);
}

void Runtime::DeactivateTree(GameObject* go) {
  if (!go->_activeSelf && go != nullptr) {
    // An inactive child was already switched off when it was deactivated itself.
  }
  for (size_t i = 0; i < go->_components.size(); ++i) {
    Component* c = go->_components[i].get();
    NotifyDisable(c);
    if (auto* b = AsBehaviour(c)) StopRoutines(b);
  }
  std::vector<Transform*> children = go->transform->children();
  for (Transform* child : children)
    if (child->gameObject->_activeSelf) DeactivateTree(child->gameObject);
}

// wasActive is the state in the hierarchy before the change. Switching on a child under an
// inactive parent gives false both before and after, so nothing is called.
void Runtime::ActiveChanged(GameObject* go, bool wasActive) {
  bool now = go->activeInHierarchy();
  if (now == wasActive) return;
  if (now) {
    _startQueueDirty = true;
    ActivateTree(go);
  } else {
    DeactivateTree(go);
  }
}

void Runtime::EnabledChanged(Component* c, bool wasEnabled) {
  if (c->_destroyed || wasEnabled == c->enabled()) return;
  if (c->enabled()) {
    // A component that has not had its Awake waits for Wake, which calls NotifyEnable itself.
    if (c->_awoken) NotifyEnable(c);
  } else {
    NotifyDisable(c);
  }
}

// ---- destruction --------------------------------------------------------------------------------

void Runtime::Destroy(Object* obj, float delaySeconds) {
  if (!obj || !obj->alive()) return;
  // The delay runs on scaled time, so it stands still while timeScale is 0. Asked at _time 2.0
  // with a delay of 0.5, the object goes at the end of the first frame that reaches 2.5; with no
  // delay it goes at the next ProcessDestroys. The shared anchor lets the queue notice if the
  // object dies earlier.
  _destroyQueue.push_back({obj->anchor(), _time + std::max(0.f, delaySeconds)});
}

void Runtime::DestroyImmediate(Object* obj) {
  if (!obj || !obj->alive()) return;
  if (auto* go = dynamic_cast<GameObject*>(obj)) {
    if (go->_inScene) DestroyNow(go);
  } else if (auto* c = dynamic_cast<Component*>(obj)) {
    if (c->gameObject && c->gameObject->_inScene) DestroyComponentNow(c);
  }
}

void Runtime::DontDestroyOnLoad(GameObject* obj) {
  if (!obj) return;
  // The root is marked because UnloadSceneObjects looks only at roots; the whole tree then
  // survives.
  obj->transform->root()->gameObject->_dontDestroyOnLoad = true;
}

void Runtime::DestroyNow(GameObject* go) {
  if (go->_destroyed) return;
  if (go->activeInHierarchy()) DeactivateTree(go);
  // Marked as they are listed: no callback runs in between, and one walk of the tree is one pass
  // over its memory instead of two.
  std::vector<GameObject*> subtree;
  subtree.push_back(go);
  go->_destroyed = true;
  for (size_t i = 0; i < subtree.size(); ++i)
    for (Transform* child : subtree[i]->transform->children()) {
      child->gameObject->_destroyed = true;
      subtree.push_back(child->gameObject);
    }
  for (GameObject* g : subtree) {
    for (size_t i = 0; i < g->_components.size(); ++i) {
      Component* c = g->_components[i].get();
      if (c->_destroyed) continue;
      if (c->_awoken) c->OnDestroy();
      c->_destroyed = true;
      GameObject::ComponentsChanged();
      if (auto* b = AsBehaviour(c)) {
        StopRoutines(b);
        if (b->_listIndex < _behaviours.size() && _behaviours[b->_listIndex] == b) {
          _behaviours[b->_listIndex] = nullptr;
          ++_deadBehaviours;
        }
      }
    }
  }
  go->transform->SetParent(nullptr, false);
  for (GameObject* g : subtree) {
    for (auto& c : g->_components) c->MarkDead();
    g->MarkDead();
  }
  _deadObjects += subtree.size();
}

void Runtime::DestroyComponentNow(Component* c) {
  if (c->_destroyed) return;
  if (dynamic_cast<Transform*>(c)) {
    Log::Warning("Destroying a Transform is not allowed; destroy its GameObject instead");
    return;
  }
  NotifyDisable(c);
  if (c->_awoken) c->OnDestroy();
  c->_destroyed = true;
  GameObject::ComponentsChanged();
  if (auto* b = AsBehaviour(c)) {
    StopRoutines(b);
    if (b->_listIndex < _behaviours.size() && _behaviours[b->_listIndex] == b) {
      _behaviours[b->_listIndex] = nullptr;
      ++_deadBehaviours;
    }
  }
  c->MarkDead();
  _componentsDestroyed = true;
}

void Runtime::ProcessDestroys(bool all) {
  // OnDestroy may ask for more destruction; the index loop picks those up in this same pass.
  for (size_t i = 0; i < _destroyQueue.size(); ++i) {
    auto& e = _destroyQueue[i];
    if (!all && e.due > _time + 1e-7) continue;
    // Everything needed is taken from the entry first: OnDestroy may queue more destroys, which
    // can move the vector and leave e dangling.
    Object* obj = *e.target;
    e.target.reset();
    if (!obj) continue;
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
      if (go->_inScene) DestroyNow(go);
    } else if (auto* c = dynamic_cast<Component*>(obj)) {
      if (c->gameObject && c->gameObject->_inScene) DestroyComponentNow(c);
    }
  }
  // Keeps entries that are not due yet, and drops those whose target died some other way.
  std::erase_if(_destroyQueue, [](const PendingDestroy& e) { return !e.target || !*e.target; });
}

void Runtime::UnloadSceneObjects() {
  // Gathered first, since callbacks during destruction may add to _objects and break a range loop
  // over it.
  std::vector<GameObject*> roots;
  for (auto& go : _objects)
    if (!go->_destroyed && !go->transform->parent() && !go->_dontDestroyOnLoad) roots.push_back(go.get());
  for (GameObject* go : roots) DestroyNow(go);
  for (auto* s : _systems) s->SceneUnloaded();
}

void Runtime::Compact() {
  // Routine frames and queues let go of their pointers before the objects are freed.
  if (_deadRoutines) {
    for (auto& e : _routines)
      if (e.dead && e.handle && e.id != _runningRoutine) {
        e.handle.destroy();
        e.handle = {};
      }
    std::erase_if(_routines, [](const RoutineEntry& e) { return e.dead && !e.handle; });
    _deadRoutines = static_cast<size_t>(std::count_if(_routines.begin(), _routines.end(),
                                                      [](const RoutineEntry& e) { return e.dead; }));
  }
  if (_deadBehaviours) {
    std::erase(_behaviours, nullptr);
    // Closing the gaps shifts the slots, and DestroyNow relies on _listIndex matching them.
    for (size_t i = 0; i < _behaviours.size(); ++i) _behaviours[i]->_listIndex = i;
    _deadBehaviours = 0;
  }
  if (_deadObjects || _componentsDestroyed) {
    // The start queue holds plain pointers, so destroyed behaviours must leave it before their
    // memory goes.
    std::erase_if(_startQueue, [](Behaviour* b) { return b->_destroyed; });
  }
  if (_componentsDestroyed) {
    for (auto& go : _objects)
      if (!go->_destroyed)
        std::erase_if(go->_components, [](const std::unique_ptr<Component>& c) { return c->_destroyed; });
    _componentsDestroyed = false;
  }
  if (_deadObjects) {
    std::erase_if(_objects, [](const std::unique_ptr<GameObject>& go) { return go->_destroyed; });
    _deadObjects = 0;
  }
}

// ---- routines -----------------------------------------------------------------------------------

void BeginWait(Routine::promise_type& p, WaitKind kind, double seconds) {
  Runtime& rt = Runtime::Get();
  p.kind = kind;
  p.frame = Time::frameCount;
  p.condition = nullptr;
  // Inside a fixed step the wait counts from the fixed clock, elsewhere from the frame clock: 0.5
  // s asked at 2.0 gives 2.5.
  if (kind == WaitKind::Seconds) p.until = (Time::inFixedTimeStep ? rt._fixedTime : rt._time) + seconds;
  if (kind == WaitKind::SecondsRealtime) p.until = rt._unscaledTime + seconds;
}

bool Routine::await_suspend(Handle parent) {
  Runtime& rt = Runtime::Get();
  Behaviour* host = rt._currentHost;
  // The child runs on the parent's host and takes its first step right here. If it then still
  // lives, the parent sleeps until RoutineAlive turns false, whether the child finished or was
  // stopped. The child sits later in the list, so a parent usually sees it end one frame
  // afterwards.
  RoutineHandle child = rt.StartRoutine(host, std::move(*this));
  if (!child || !rt.RoutineAlive(child.id)) return false;  // finished at once: go on without waiting
  auto& p = parent.promise();
  p.kind = WaitKind::Child;
  p.child = child.id;
  p.frame = Time::frameCount;
  return true;
}

RoutineHandle Runtime::StartRoutine(Behaviour* host, Routine routine) {
  if (!routine.valid()) return {};
  if (!host || host->_destroyed || !host->gameObject || !host->gameObject->activeInHierarchy()) {
    Log::Warning("Coroutine couldn't be started because the game object '" +
                 (host && host->gameObject ? host->gameObject->name : std::string("?")) + "' is inactive");
    return {};
  }
  // The entry now owns the coroutine frame, which Compact or Reset destroys. The first step runs
  // before this returns, so the handle may name a routine that is already over.
  RoutineEntry e{_nextRoutineId++, host, routine.release(), false};
  uint64_t id = e.id;
  _routines.push_back(e);
  ++host->_routineCount;
  RunRoutineStep(_routines.size() - 1);
  return {id};
}

void Runtime::RunRoutineStep(size_t index) {
  // Copied out because resume may start other routines and move the vector. The previous id and
  // host are put back afterwards, since a step can run nested inside another one.
  uint64_t id = _routines[index].id;
  Behaviour* host = _routines[index].host;
  Routine::Handle h = _routines[index].handle;
  uint64_t prevRunning = _runningRoutine;
  Behaviour* prevHost = _currentHost;
  _runningRoutine = id;
  _currentHost = host;
  h.resume();
  _runningRoutine = prevRunning;
  _currentHost = prevHost;
  RoutineEntry& e = _routines[index];  // the vector may have grown; entries never move down mid-pass
  // A routine stopped during its own step is already marked and counted, so it must not be counted
  // twice.
  if (h.promise().done && !e.dead) {
    e.dead = true;
    ++_deadRoutines;
    if (e.host) --e.host->_routineCount;
  }
}

// An id that Compact has removed counts as ended, which is what a waiting parent needs.
bool Runtime::RoutineAlive(uint64_t id) const {
  for (auto& e : _routines)
    if (e.id == id) return !e.dead;
  return false;
}

bool Runtime::RoutineReady(RoutineEntry& e) const {
  auto& p = e.handle.promise();
  // At most one wait passes per frame, even a wait of zero seconds.
  if (p.frame >= Time::frameCount) return false;
  switch (p.kind) {
    case WaitKind::None:
    case WaitKind::NextFrame: return true;
    // Frame times are sums of 1/60 s; the slack keeps a 0.5 s wait from missing its 30th frame.
    case WaitKind::Seconds: return _time + 1e-7 >= p.until;
    case WaitKind::SecondsRealtime: return _unscaledTime + 1e-7 >= p.until;
    case WaitKind::Until: return !p.condition || p.condition();
    case WaitKind::While: return !p.condition || !p.condition();
    case WaitKind::Child: return !RoutineAlive(p.child);
  }
  return true;
}

void Runtime::ResumeRoutines() {
  // Routines started during the pass have already taken their first step and wait for the next
  // frame.
  size_t n = _routines.size();
  for (size_t i = 0; i < n; ++i) {
    if (_routines[i].dead) continue;
    if (!RoutineReady(_routines[i])) continue;
    if (_routines[i].dead) continue;  // a condition may have stopped it
    RunRoutineStep(i);
  }
}

void Runtime::StopRoutine(RoutineHandle handle) {
  for (auto& e : _routines)
    if (e.id == handle.id && !e.dead) {
      // Only marked: the routine may be the one running, in which case it carries on to its next
      // suspension and is not resumed again.
      e.dead = true;
      ++_deadRoutines;
      if (e.host) --e.host->_routineCount;
      return;
    }
}

void Runtime::StopRoutines(Behaviour* host) {
  // _routineCount holds the host's live routines, so hosts without any skip the search.
  if (!host || host->_routineCount <= 0) return;
  for (auto& e : _routines)
    if (e.host == host && !e.dead) {
      e.dead = true;
      ++_deadRoutines;
    }
  host->_routineCount = 0;
}

size_t Runtime::routineCount() const { return _routines.size() - _deadRoutines; }

RoutineHandle Behaviour::StartCoroutine(Routine routine) { return Runtime::Get().StartRoutine(this, std::move(routine)); }
void Behaviour::StopCoroutine(RoutineHandle handle) { Runtime::Get().StopRoutine(handle); }
void Behaviour::StopAllCoroutines() { Runtime::Get().StopRoutines(this); }

// ---- free functions -----------------------------------------------------------------------------

void Destroy(Object* obj, float delaySeconds) { Runtime::Get().Destroy(obj, delaySeconds); }
void DestroyImmediate(Object* obj) { Runtime::Get().DestroyImmediate(obj); }
void DontDestroyOnLoad(GameObject* obj) { Runtime::Get().DontDestroyOnLoad(obj); }

}  // namespace bb
