#include "tools/autoplay/worker.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/run_report.h"
#include "engine/core/runtime.h"
#include "engine/core/state_hash.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "game/core/boot_hooks.h"
#include "game/core/game_manager.h"
#include "game/enemies/health.h"
#include "game/level/level_loader.h"
#include "game/physics/tamber_controller.h"
#include "game/player/character_behavior.h"
#include "game/player/hidden_object.h"
#include "game/player/input_manager.h"
#include "tools/autoplay/moves.h"
#include "tools/autoplay/protocol.h"
#include "tools/autoplay/ranking.h"

namespace autoplay {

WorkerSettings& Settings() {
  static WorkerSettings s;
  return s;
}

namespace {

constexpr int kFramesAfterClear = 300;
constexpr float kFellOut = -2.0f;  // below the bottom row of every level: nothing is left to land on
constexpr float kInsideTheGate = 1e6f;
constexpr float kNoMarker = -1e6f;  // how far a player that has gone into the castle gate counts
// The level's boss while it still fights.
const bb::GameObject* LivingBoss() {
  for (const auto& go : bb::Runtime::Get().objects()) {
    if (!go || go->_destroyed || !go->activeInHierarchy()) continue;
    const auto* health = go->GetComponent<bb::Health>();
    if (health && health->isBoss && !health->dead()) return go.get();
  }
  return nullptr;
}

class Worker : public bb::EngineSystem {
 public:
  void Begin() { *this = Worker(); }

  void BeginFrame() override {
    const int frame = _frame++;
    if (_failed) return;
    if (!_searching) {
      bb::LevelLoader* loader = bb::LevelLoader::_instance.get();
      if (!loader || !loader->loadLevelDone || !bb::InputManager::_player.get()) return;
      _searching = true;
      FindMarkers();
      _fd = Connect(Settings().socketName);
      if (_fd < 0) return Fail();
      if (!ReportAndObey(frame)) return;
    } else if (_inMove >= kMoveFrames) {
      _heldOn = HeldOnAfter(Moves()[_move], _heldOn);
      if (!ReportAndObey(frame)) return;
    }
    if (const bb::CharacterBehavior* p = bb::InputManager::_player.get()) {
      if (!p->goThrough && _goingThrough) ++_descents;  // counted on arrival, where the next goal starts
      _goingThrough = p->goThrough;
    }
    SetHeld(frame, HeldAt(Moves()[_move], _inMove++, _heldOn));
  }

 private:
  Status CurrentStatus(float& x, float& y) {
    const nlohmann::json value = bb::RunReport::Value("result");
    const std::string result = value.is_string() ? value.get<std::string>() : std::string();
    bb::CharacterBehavior* player = bb::InputManager::_player.get();
    x = player ? player->transform->position().x : 0;
    y = player ? player->transform->position().y : 0;
    if (result == "cleared") return Status::CLEARED;
    if (result == "gameover") return Status::DEAD;
    if (!player) return Status::PLAYING;
    // Inside the gate the clear comes a second later: no branch that walked on past is ahead of it.
    if (!player->gameObject->activeInHierarchy()) {
      x = kInsideTheGate;
      return Status::PLAYING;
    }
    // Going down a passage sinks the player far below the floor; that is no fall.
    if (player->BehaviorState().IsDead || (y < kFellOut && !player->goThrough)) return Status::DEAD;
    return Status::PLAYING;
  }

  // The passage markers, for the bonus goal: the way in, then the way out.
  void FindMarkers() {
    for (const auto& go : bb::Runtime::Get().objects()) {
      if (!go || go->_destroyed) continue;
      if (const auto* h = go->GetComponent<bb::HiddenObject>())
        (h->currentType == bb::HiddenObject::TYPE::ENTER ? _entryMarker : _exitMarker) = go->transform->position();
    }
  }

  // Job tokens: a branch plays its move holding one, and hands it back while it waits.
  // A branch whose search has ended (its socket closed) stops waiting and ends.
  void TakeToken() {
    if (Settings().jobTokens < 0) return;
    for (;;) {
      pollfd p[2] = {{Settings().jobTokens, POLLIN, 0}, {_fd, POLLIN, 0}};
      if (::poll(p, 2, -1) < 0) {
        if (errno == EINTR) continue;
        _exit(0);
      }
      if (p[1].revents & (POLLIN | POLLHUP | POLLERR)) _exit(0);
      char t;
      if ((p[0].revents & POLLIN) && ::read(Settings().jobTokens, &t, 1) == 1) return;
    }
  }
  void GiveToken() {
    const char t = 't';
    if (Settings().jobReturn >= 0 && ::write(Settings().jobReturn, &t, 1) < 0) _exit(0);
  }

  std::uint64_t Key(float x, float y) {
    bb::StateHasher h;
    h.Add(_descents);
    h.Add(static_cast<int>(x * 2));
    h.Add(static_cast<int>(y * 2));
    if (bb::CharacterBehavior* p = bb::InputManager::_player.get())
      if (const bb::TamberController* c = p->Controller()) {
        h.Add(c->Speed().y > 0.5f);
        h.Add(c->State().IsGrounded());
        h.Add(static_cast<int>(p->currentState));
      }
    h.Add(_heldOn > 0);
    return h.value();
  }

  // Sends the state at the end of a move, then branches or ends as the coordinator says. Returns
  // false when this process must not go on with the frame (it failed).
  bool ReportAndObey(int frame) {
    Report r;
    r.frame = frame;
    r.status = static_cast<std::int32_t>(CurrentStatus(r.x, r.y));
    const nlohmann::json boss = bb::RunReport::Value("boss");
    if (boss.is_object() && boss.value("health", nlohmann::json()).is_number_integer())
      r.bossHealth = boss["health"].get<std::int32_t>();
    r.key = Key(r.x, r.y) ^ (static_cast<std::uint64_t>(r.bossHealth + 1) * 0x9e3779b97f4a7c15ull);
    if (const bb::GameObject* b = LivingBoss()) {
      r.bossInPlay = 1;
      r.bossX = b->transform->position().x;
      r.bossY = b->transform->position().y;
      // Near the boss, where it is tells branches apart as much as where the player is: the same
      // spot is a stomp or a hit depending on the boss's hop.
      if (std::abs(r.x - r.bossX) < kBossReach) {
        bb::StateHasher h;
        h.Add(static_cast<int>(r.bossX * 2));
        h.Add(static_cast<int>(r.bossY * 2));
        r.key ^= h.value() * 0xff51afd7ed558ccdull;
      }
    }
    if (bb::CharacterBehavior* p = bb::InputManager::_player.get()) {
      r.health = p->Health();
      if (const bb::TamberController* c = p->Controller()) r.grounded = c->State().IsGrounded();
    }
    if (Settings().bonusGoal) {
      r.descents = 2 * _descents + (_goingThrough ? 1 : 0);
      const bb::Vector3 target = _descents == 0 ? _entryMarker : _descents == 1 ? _exitMarker : bb::Vector3(kNoMarker, 0, 0);
      r.hasTarget = target.x != kNoMarker;
      r.targetX = r.hasTarget ? target.x : 0;
      r.targetY = r.hasTarget ? target.y : 0;
    }
    r.jumps = _jumps;
    r.changes = _changes;
    r.coins = bb::GameManager::_gotCoin;
    r.moves = _moves;
    r.path = _path;
    if (!SendAll(_fd, &r, sizeof r)) _exit(0);
    Command c;
    if (_holdsToken) GiveToken();
    _holdsToken = false;
    if (!ReceiveAll(_fd, &c, sizeof c)) _exit(0);
    if (c.write && r.status == static_cast<std::int32_t>(Status::CLEARED)) {
      WriteScript(frame);
      const std::int32_t written = 1;
      SendAll(_fd, &written, sizeof written);
      _exit(0);
    }
    if (c.quit || c.count <= 0) _exit(0);
    const int count = std::min<int>(c.count, kMaxBranches);
    for (int i = 0; i < count; ++i) {
      // The last branch is this process itself: one fork fewer per branch point.
      const pid_t pid = i == count - 1 ? 0 : ::fork();
      if (pid < 0) continue;
      if (pid == 0) {
        ::close(_fd);
        _fd = Connect(Settings().socketName);
        if (_fd < 0) _exit(0);
        _move = c.moves[i];
        TakeToken();
        _holdsToken = true;
        _inMove = 0;
        ++_moves;
        _path = (_path ^ static_cast<std::uint64_t>(_move + 1)) * 0x100000001b3ull;
        return true;
      }
    }
    _exit(0);  // the children carry the state on
  }

  void SetHeld(int frame, const Held& now) {
    if (!_source) _source = bb::Input::AddSource("script");
    if (now == _held) return;
    if (now.jump && !_held.jump) ++_jumps;
    _changes += ChangeCount(_held, now);
    // Set now, latched at the start of the next frame: the script line names that frame.
    AppendChanges(_script, frame + 1, _held, now);
    bb::Input::SetAxis(*_source, bb::InputAxis::Horizontal, now.horizontal);
    bb::Input::SetButton(*_source, bb::InputButton::Run, now.run);
    bb::Input::SetButton(*_source, bb::InputButton::Jump, now.jump);
    bb::Input::SetButton(*_source, bb::InputButton::Down, now.down);
    _held = now;
  }

  void WriteScript(int frame) {
    std::string text = Settings().header;
    // What the replay needs to run on its own: the level, the seed and time to see the clear through.
    text += "# run: --level " + std::to_string(bb::LevelLoader::currentLevel) + " --seed " +
            std::to_string(Settings().seed) + " --frames " + std::to_string(frame + kFramesAfterClear) + "\n";
    text += _script;
    if (!(_held == Held())) AppendChanges(text, frame + 1, _held, Held());  // let go at the end
    std::ofstream(Settings().scriptPath, std::ios::trunc) << text;
  }

  void Fail() {
    _failed = true;
    std::fprintf(stderr, "autoplay: cannot reach the search\n");
    _exit(1);
  }

  int _frame = 0;
  bool _searching = false, _failed = false;
  int _fd = -1;
  int _move = 0, _inMove = 0, _moves = 0;
  int _descents = 0, _jumps = 0, _changes = 0;
  int _heldOn = 0;  // frames of a jump's hold left when the next move starts
  bool _goingThrough = false, _holdsToken = false;
  bb::Vector3 _entryMarker{kNoMarker, 0, 0}, _exitMarker{kNoMarker, 0, 0};
  std::uint64_t _path = 0xcbf29ce484222325ull;
  Held _held;
  std::string _script;
  std::optional<bb::InputSource> _source;
};

Worker& TheWorker() {
  static Worker w;
  return w;
}

void WorkerBoot(const bb::LaunchOptions&) {
  if (!Settings().active) return;
  TheWorker().Begin();
  bb::Runtime::Get().AddSystem(&TheWorker());
}

}  // namespace

void InstallWorker() { bb::AddBootHook(&WorkerBoot); }

}  // namespace autoplay
