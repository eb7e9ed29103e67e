#pragma once
// The level's shared state: the parts of the "Game" scene publish themselves here when they wake
// up, and every part reads and writes these class-wide fields without holding a reference.
// Object references read null once their object is gone (after the scene that held it).
#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace bb {

class LevelLoad;
class CameraController;
class BackgroundManager;
class UIManager;

class GameManager : public Behaviour {
 public:
  static inline Weak<LevelLoad> _levelLoad;
  static inline Weak<CameraController> _camera;
  static inline Weak<BackgroundManager> _background;
  static inline Weak<UIManager> _UIManager;
  static inline bool isGameOver = false;
  static inline int _gotCoin = 0;  // this run's coins, written back to "Coin" at game over and clear
  static inline int _heart = 0;

  void Awake() override;
  void Start() override;
};

}  // namespace bb
