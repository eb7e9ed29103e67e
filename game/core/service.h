#pragma once
// How a subsystem low in the folder order reaches a part that lives above it (the sound player,
// the level's camera, the in-level interface): through an interface kept here, whose current
// implementation the upper folder names once, from its static registration. The lookup stays
// where the implementation keeps its own instance, so there is one truth about which is current.
namespace bb {

template <class Interface>
class ServiceLookup {
 public:
  using Finder = Interface* (*)();
  // Null until the implementing folder provides its finder, or while nothing is current.
  static Interface* Current() { return _find ? _find() : nullptr; }
  static void Provide(Finder find) { _find = find; }

 private:
  static inline Finder _find = nullptr;
};

}  // namespace bb
