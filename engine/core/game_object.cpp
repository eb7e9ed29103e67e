/*
 * Builds game objects, which own their components with the Transform first, and keeps their cached
 * lookups current. Changing the active flag or adding a component advances a shared epoch before
 * the Runtime is told, so lookups made from then on are recomputed. Objects outside the scene
 * change without telling the Runtime. The finders scan its objects in order and pass over
 * destroyed or inactive ones.
 */
#include "engine/core/game_object.h"

#include "engine/core/runtime.h"

namespace bb {

GameObject::GameObject(std::string objectName) {
  name = std::move(objectName);
  auto t = std::make_unique<Transform>();
  transform = t.get();
  transform->gameObject = this;
  transform->transform = transform;
  _components.push_back(std::move(t));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string objectName, Transform* parent) {
  auto owned = std::make_unique<GameObject>(std::move(objectName));
  GameObject* go = owned.get();
  ObjectTree tree;
  tree.objects.push_back(std::move(owned));
  Runtime::Get().Adopt(std::move(tree), parent, false);
  return go;
}

bool GameObject::ActiveUpTheChain() const {
  for (const Transform* t = transform; t; t = t->parent())
    if (!t->gameObject->_activeSelf) return false;
  return true;
}

void GameObject::SetActive(bool value) {
  if (_activeSelf == value) return;
  // Read before the flag flips: under an inactive parent this is false, and stays false afterwards
  // although activeSelf changes.
  bool was = activeInHierarchy();
  _activeSelf = value;
  ActivityChanged();
  if (_inScene) Runtime::Get().ActiveChanged(this, was);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->gameObject = this;
  c->transform = transform;
  _components.push_back(std::move(component));
  // Without this, a GetComponent that had kept null for this type would go on answering null.
  ComponentsChanged();
  if (_inScene) Runtime::Get().ComponentAdded(c);
  return c;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
  for (auto& go : Runtime::Get().objects())
    if (!go->_destroyed && go->tag == tag && go->activeInHierarchy()) return go.get();
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
  std::vector<GameObject*> out;
  for (auto& go : Runtime::Get().objects())
    if (!go->_destroyed && go->tag == tag && go->activeInHierarchy()) out.push_back(go.get());
  return out;
}

GameObject* GameObject::Find(const std::string& name) {
  for (auto& go : Runtime::Get().objects())
    if (!go->_destroyed && go->name == name && go->activeInHierarchy()) return go.get();
  return nullptr;
}

}  // namespace bb
