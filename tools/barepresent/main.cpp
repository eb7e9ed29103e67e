// The least a window can cost: SDL's software renderer presenting a 320 x 180 picture that changes
// every frame, scaled into the window, 60 times a second. scripts/bench_play.sh runs it beside the
// game under the same X server, so the game's share of a core can be read against it.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kPictureWidth = 320, kPictureHeight = 180;

void Usage(std::FILE* to) {
  std::fputs(
      "usage: barepresent [--frames N] [--size WxH]\n"
      "Presents a changing 320 x 180 picture scaled into a window of WxH (default 1280x720) with SDL's\n"
      "software renderer at 60 frames a second, for N frames (default 1200), then exits. Nothing else:\n"
      "the bar the game's window cost is measured against (make bench-play).\n",
      to);
}

bool ParseSize(const char* text, int& w, int& h) { return std::sscanf(text, "%dx%d", &w, &h) == 2 && w > 0 && h > 0; }

}  // namespace

int main(int argc, char** argv) {
  int frames = 1200, width = 1280, height = 720;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      Usage(stdout);
      return 0;
    }
    if (a == "--frames" && i + 1 < argc) {
      frames = std::atoi(argv[++i]);
    } else if (a == "--size" && i + 1 < argc && ParseSize(argv[i + 1], width, height)) {
      ++i;
    } else {
      std::fprintf(stderr, "barepresent: cannot use %s\n", a.c_str());
      Usage(stderr);
      return 2;
    }
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "barepresent: cannot open a display: %s\n", SDL_GetError());
    return 1;
  }
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Window* window = SDL_CreateWindow("barepresent", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, 0);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  SDL_Texture* picture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                                      kPictureWidth, kPictureHeight)
                                  : nullptr;
  if (!picture) {
    std::fprintf(stderr, "barepresent: cannot draw: %s\n", SDL_GetError());
    return 1;
  }
  SDL_SetTextureScaleMode(picture, SDL_ScaleModeNearest);
  std::vector<Uint32> pixels(kPictureWidth * kPictureHeight);
  const Uint64 ticksPerFrame = SDL_GetPerformanceFrequency() / 60;
  Uint64 deadline = SDL_GetPerformanceCounter();
  for (int f = 0; f < frames; ++f) {
    for (SDL_Event e; SDL_PollEvent(&e);) {
      if (e.type == SDL_QUIT) f = frames;
    }
    // A band that moves one pixel a frame: every frame differs from the last.
    for (int y = 0; y < kPictureHeight; ++y)
      for (int x = 0; x < kPictureWidth; ++x)
        pixels[static_cast<size_t>(y * kPictureWidth + x)] = ((x + f) / 16) % 2 ? 0xff3060c0u : 0xffe0d070u;
    SDL_UpdateTexture(picture, nullptr, pixels.data(), kPictureWidth * 4);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, picture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    // The same kind of limiter as the game's: a fixed grid of deadlines, sleeping to each.
    deadline += ticksPerFrame;
    const Uint64 now = SDL_GetPerformanceCounter();
    if (now < deadline) SDL_Delay(static_cast<Uint32>((deadline - now) * 1000 / SDL_GetPerformanceFrequency()));
  }
  SDL_DestroyTexture(picture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
