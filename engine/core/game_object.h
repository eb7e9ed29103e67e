#pragma once
// An object of the scene (or of a template in the resource store): name, tag, layer, active flag,
// a Transform and its components.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace bb {

class GameObject : public Object {
 public:
  explicit GameObject(std::string objectName = "GameObject");
  ~GameObject() override;

  // A new active object in the running scene (Awake and OnEnable run as components are added).
  static GameObject* Create(std::string objectName = "GameObject", Transform* parent = nullptr);

  std::string tag = "Untagged";
  int layer = 0;
  Transform* transform = nullptr;

  bool activeSelf() const { return _activeSelf; }
  // Asked of every behaviour in every phase of every frame; the answer is kept until any object's
  // own switch or any transform's parent changes anywhere (ActivityChanged).
  bool activeInHierarchy() const {
    if (_activeSeen != s_activityEpoch) {
      _activeKept = ActiveUpTheChain();
      _activeSeen = s_activityEpoch;
    }
    return _activeKept;
  }
  static void ActivityChanged() { ++s_activityEpoch; }
  void SetActive(bool value);

  // In the running scene (not a template in the resource store, not yet adopted).
  bool inScene() const { return _inScene; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    NoteHooks(raw);
    AddComponent(std::move(c));
    return raw;
  }
  Component* AddComponent(std::unique_ptr<Component> component);

  // Game code asks the same objects for the same kinds every step (what the ground is made of,
  // whether it carries a platform), most often in vain, which costs a failed cast per component:
  // the last two answers are kept until a component is added or destroyed anywhere.
  template <class T>
  T* GetComponent() const {
    const std::type_info* kind = &typeid(T);
    if (_foundEpoch != s_componentEpoch) {
      _found[0].kind = _found[1].kind = nullptr;
      _foundEpoch = s_componentEpoch;
    } else {
      for (const Found& f : _found)
        if (f.kind == kind) return static_cast<T*>(f.answer);
    }
    T* answer = nullptr;
    for (auto& c : _components)
      if (!c->_destroyed)
        if (auto* t = dynamic_cast<T*>(c.get())) {
          answer = t;
          break;
        }
    _found[_foundNext] = {kind, answer};
    _foundNext ^= 1;
    return answer;
  }
  // Called whenever a component joins an object or is marked destroyed.
  static void ComponentsChanged() { ++s_componentEpoch; }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (auto& c : _components)
      if (!c->_destroyed)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  // This object first, then its descendants depth first; inactive ones only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* child : transform->children())
      if (auto* t = child->gameObject->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return;
    GetComponents<T>(out);
    for (Transform* child : transform->children())
      child->gameObject->GetComponentsInChildren<T>(out, includeInactive);
  }
  // This object first, then its ancestors.
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = transform; t; t = t->parent())
      if (auto* c = t->gameObject->GetComponent<T>()) return c;
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return _components; }
  bool CompareTag(const std::string& t) const { return tag == t; }

  // Scene queries, in creation order; inactive objects are not found (as in the common engines).
  static GameObject* FindWithTag(const std::string& tag);
  static GameObject* FindGameObjectWithTag(const std::string& tag) { return FindWithTag(tag); }
  static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);
  static GameObject* Find(const std::string& name);

  // Runtime bookkeeping, not for game code. Whoever writes `_activeSelf` calls ActivityChanged.
  bool _activeSelf = true;
  bool _inScene = false;
  bool _destroyed = false;
  bool _dontDestroyOnLoad = false;
  std::vector<std::unique_ptr<Component>> _components;

 private:
  bool ActiveUpTheChain() const;
  static inline uint64_t s_activityEpoch = 1;
  mutable uint64_t _activeSeen = 0;
  mutable bool _activeKept = false;
  struct Found {
    const std::type_info* kind = nullptr;
    void* answer = nullptr;
  };
  static inline uint64_t s_componentEpoch = 1;
  mutable uint64_t _foundEpoch = 0;
  mutable Found _found[2];
  mutable unsigned _foundNext = 0;
};

template <class T> T* Component::GetComponent() const { return gameObject->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const { return gameObject->GetComponentInParent<T>(); }

}  // namespace bb
