/*
 * Keeps one process-wide list of event handlers; Pump drains SDL's queue and passes each event to
 * Dispatch, which calls them in turn.
 */
#include "engine/backends/sdl/sdl_events.h"

#include <SDL.h>

#include <utility>
#include <vector>

namespace bb {
namespace {
struct Entry {
  int id;
  SdlEvents::Handler handler;
};
std::vector<Entry>& Handlers() {
  // Never deleted, so the list outlives static objects that remove their handlers at exit.
  static auto* h = new std::vector<Entry>();
  return *h;
}
int g_nextId = 1;
}  // namespace

int SdlEvents::AddHandler(Handler handler) {
  Handlers().push_back({g_nextId, std::move(handler)});
  return g_nextId++;
}

void SdlEvents::RemoveHandler(int id) {
  auto& h = Handlers();
  for (auto it = h.begin(); it != h.end(); ++it)
    if (it->id == id) {
      h.erase(it);
      return;
    }
}

void SdlEvents::Dispatch(const SDL_Event& e) {
  // Index loop: a handler may add another.
  auto& h = Handlers();
  for (size_t i = 0; i < h.size(); ++i) h[i].handler(e);
}

void SdlEvents::Pump() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) Dispatch(e);
}

}  // namespace bb
