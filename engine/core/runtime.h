#pragma once
// The running world: every scene object in creation order, the frame loop's phases, the start and
// destroy queues, the routine scheduler and the engine systems (physics, rendering, audio) that
// hook into the frame.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"

namespace bb {

// A detached object tree (a template's contents or a fresh copy), objects in pre-order.
struct ObjectTree {
  std::vector<std::unique_ptr<GameObject>> objects;
  GameObject* root() const { return objects.empty() ? nullptr : objects.front().get(); }
};

// A piece of the engine that runs at fixed points of the frame.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void BeginFrame() {}   // before any game code: input
  virtual void FixedStep() {}    // after the FixedUpdate pass: physics and trigger callbacks
  virtual void EndFrame() {}     // after LateUpdate: rendering, audio
  virtual void SceneUnloaded() {}
};

class Runtime {
 public:
  static Runtime& Get();
  // Destroys every object (persistent ones too), stops all routines, resets time; for tests and exit.
  void Reset();

  // One frame of the loop with this much unscaled time since the last one.
  void Frame(double unscaledDeltaSeconds);

  // Moves a detached tree into the scene and wakes its active objects (Awake, OnEnable).
  GameObject* Adopt(ObjectTree tree, Transform* parent = nullptr, bool worldPositionStays = true);
  void Adopt(std::vector<ObjectTree> trees);

  void Destroy(Object* obj, float delaySeconds = 0);
  void DestroyImmediate(Object* obj);
  void DontDestroyOnLoad(GameObject* obj);

  const std::vector<std::unique_ptr<GameObject>>& objects() const { return _objects; }
  size_t objectCount() const { return _objects.size() - _deadObjects; }

  void AddSystem(EngineSystem* system);
  void RemoveSystem(EngineSystem* system);
  // In the order they run; a run leaves behind only what outlives it.
  const std::vector<EngineSystem*>& systems() const { return _systems; }

  // Called by the scene manager at the end of the frame.
  void UnloadSceneObjects();

  // Routines.
  RoutineHandle StartRoutine(Behaviour* host, Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopRoutines(Behaviour* host);
  size_t routineCount() const;
  Behaviour* currentRoutineHost() const { return _currentHost; }

  // Lifecycle plumbing used by GameObject and Component.
  void Register(GameObject* go, std::unique_ptr<GameObject> owned);
  void ComponentAdded(Component* c);
  void ActiveChanged(GameObject* go, bool wasActiveInHierarchy);
  void EnabledChanged(Component* c, bool wasEnabled);

  // Phases, public so tests and the headless runner can drive the loop by hand.
  void RunFixedStep();
  void FlushStarts();

 private:
  Runtime() = default;
  struct PendingDestroy {
    std::shared_ptr<Object*> target;
    double due;
  };
  struct RoutineEntry {
    uint64_t id;
    Behaviour* host;
    Routine::Handle handle;
    bool dead;
  };

  void Wake(GameObject* go);
  void NotifyEnable(Component* c);
  void NotifyDisable(Component* c);
  void DeactivateTree(GameObject* go);
  void ActivateTree(GameObject* go);
  void DestroyNow(GameObject* go);
  void DestroyComponentNow(Component* c);
  void ProcessDestroys(bool all);
  void Compact();
  void ResumeRoutines();
  bool RoutineReady(RoutineEntry& e) const;
  bool RoutineAlive(uint64_t id) const;
  void RunRoutineStep(size_t index);

  std::vector<std::unique_ptr<GameObject>> _objects;
  size_t _deadObjects = 0;
  std::vector<Behaviour*> _behaviours;
  size_t _deadBehaviours = 0;
  std::vector<Behaviour*> _startQueue;
  bool _startQueueDirty = false;
  bool _componentsDestroyed = false;
  std::vector<PendingDestroy> _destroyQueue;
  std::vector<EngineSystem*> _systems;
  std::vector<RoutineEntry> _routines;
  size_t _deadRoutines = 0;
  uint64_t _nextRoutineId = 1;
  uint64_t _runningRoutine = 0;
  Behaviour* _currentHost = nullptr;
  double _time = 0, _unscaledTime = 0, _fixedTime = 0, _accumulator = 0;
  friend void BeginWait(Routine::promise_type&, WaitKind, double);
  friend class Routine;
};

// The common engines' free functions.
GameObject* Instantiate(const GameObject* original);
GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays = false);
GameObject* Instantiate(const GameObject* original, Vector3 position, Vector3 eulerRotation,
                        Transform* parent = nullptr);
template <class T>
T* Instantiate(const T* original, Vector3 position, Vector3 eulerRotation, Transform* parent = nullptr);
void Destroy(Object* obj, float delaySeconds = 0);
void DestroyImmediate(Object* obj);
void DontDestroyOnLoad(GameObject* obj);

}  // namespace bb
