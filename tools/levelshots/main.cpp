// levelshots: draws every level whole with the game's own renderer, offscreen, and writes one
// picture per world with its levels one under another in file order, each labelled with its file
// and the levels that play it (content/LevelPictures/).
//   levelshots [CONTENT_DIR] [--out DIR] [--only-world W]
// Each level is loaded as the game loads it; once it stands, the camera is stepped across the map
// a view at a time and the views are put side by side, without the interface.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/backends/video_output.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/platform/application.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/ui/bitmap_font.h"
#include "engine/ui/canvas.h"
#include "game/boot/game_app.h"
#include "game/core/boot_hooks.h"
#include "game/level/level_loader.h"
#include "game/level/level_numbers.h"

namespace {

// Screen pixels per tile, used to convert between map columns and strip pixels.
constexpr int kTile = 16;
constexpr int kFramesAfterLoad = 20;  // blocks, items and animations settle

// Carries the result of one game run from Photographer back to main. Main resets it before each
// run and frees the strip afterwards.
struct Shot {
  bool active = false;
  SDL_Surface* strip = nullptr;  // the whole level, one pixel per screen pixel
  int waited = 0;
};

// One shared instance, because main and Photographer have no other link: the game is started
// through RunGame, which returns only a status.
Shot& TheShot() {
  static Shot s;
  return s;
}

// Works once per run: it waits until the level has loaded and settled, photographs it view by view
// into the shared strip, then quits the game so that RunGame can return to main.
class Photographer : public bb::EngineSystem {
 public:
  void EndFrame() override {
    Shot& shot = TheShot();
    bb::LevelLoader* loader = bb::LevelLoader::_instance.get();
    // The order of the tests matters: the counter comes last, so only frames after the level has
    // loaded are counted, and the twentieth of them takes the picture. A strip that already exists
    // stops a second one.
    if (shot.strip || !loader || !loader->loadLevelDone || ++shot.waited < kFramesAfterLoad) return;
    bb::GameObject* camera = bb::GameObject::Find("Main Camera");
    // Quitting here leaves the strip null, which main counts as a failure.
    if (!camera) return bb::Application::Quit(1);
    const int viewW = bb::Screen::width(), viewH = bb::Screen::height();
    std::string error;
    std::unique_ptr<bb::VideoOutput> out = bb::CreateOffscreenOutput(viewW, viewH, &error);
    if (!out) return bb::Application::Quit(1);
    for (bb::Canvas* c : bb::Canvas::ordered()) c->SetEnabled(false);  // the world only

    const int width = loader->_width * kTile;
    shot.strip = SDL_CreateRGBSurfaceWithFormat(0, width, viewH, 32, SDL_PIXELFORMAT_ARGB8888);
    bb::RenderSystem& render = bb::RenderSystem::Get();
    render.SetOutput(out.get());
    const bb::Vector3 home = camera->transform->position();
    const float viewTiles = static_cast<float>(viewW) / kTile;
    // Holds one view with no padding between rows, hence the row length of viewW * 4 bytes passed
    // to the read below.
    std::vector<Uint32> pixels(static_cast<size_t>(viewW) * viewH);
    for (int left = 0; left < width; left += viewW) {
      // The camera position is the middle of the view, and the first view starts half a tile left
      // of column 0. With a view 320 pixels wide, which is 20 tiles, the camera stands at 9.5,
      // then 29.5, then 49.5.
      const float x = -0.5f + static_cast<float>(left) / kTile + viewTiles * 0.5f;
      camera->transform->SetPosition({x, home.y, home.z});
      render.Draw();
      out->Present();
      SDL_RenderReadPixels(out->renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), viewW * 4);
      // The column test cuts the last view at the map's edge: a strip of 2720 pixels takes eight
      // full views of 320 and 160 pixels of the ninth. The strip's own pitch, in bytes, sets its
      // row length, as SDL may pad rows.
      for (int row = 0; row < viewH; ++row)
        for (int col = 0; col < viewW && left + col < width; ++col)
          static_cast<Uint32*>(shot.strip->pixels)[row * (shot.strip->pitch / 4) + left + col] =
              pixels[static_cast<size_t>(row) * viewW + col];
    }
    // The output is destroyed when this function returns, so the renderer must let go of it first.
    render.SetOutput(nullptr);
    bb::Application::Quit();
  }
};

// The system is static because the runtime is handed its address, which has to stay valid after
// this hook returns.
void Boot(const bb::LaunchOptions&) {
  static Photographer photographer;
  if (TheShot().active) bb::Runtime::Get().AddSystem(&photographer);
}

// Half size, each pixel the mean of four: a world's pictures stay a few megabytes.
SDL_Surface* Half(SDL_Surface* s) {
  // The new surface belongs to the caller. With an odd width or height the last column or row is
  // dropped.
  SDL_Surface* h = SDL_CreateRGBSurfaceWithFormat(0, s->w / 2, s->h / 2, 32, SDL_PIXELFORMAT_ARGB8888);
  auto at = [&](int x, int y) { return static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x]; };
  for (int y = 0; y < h->h; ++y)
    for (int x = 0; x < h->w; ++x) {
      Uint32 sum[4] = {0, 0, 0, 0};
      // The values 0 to 3 visit the 2 by 2 block as (0,0), (1,0), (0,1), (1,1). Each 8-bit channel
      // is summed on its own so that no carry spills into its neighbour; 10, 20, 30 and 41 average
      // to 101 / 4 = 25.
      for (int d = 0; d < 4; ++d) {
        const Uint32 p = at(2 * x + d % 2, 2 * y + d / 2);
        for (int c = 0; c < 4; ++c) sum[c] += (p >> (8 * c)) & 0xff;
      }
      Uint32 v = 0;
      for (int c = 0; c < 4; ++c) v |= (sum[c] / 4) << (8 * c);
      static_cast<Uint32*>(h->pixels)[y * (h->pitch / 4) + x] = v;
    }
  return h;
}

// Writes `text` on a dark plate at (x, y) in the built-in font (its sheet `glyphs`), each font pixel `scale` pixels,
// so a strip says which file it is without a legend beside the picture.
void Label(SDL_Surface* sheet, SDL_Surface* glyphs, int x, int y, const std::string& text, int scale) {
  // The text is measured first, since the plate has to be filled before the letters are drawn over
  // it.
  const bb::BitmapFont* font = bb::BitmapFont::BuiltIn();
  int width = 0;
  for (char c : text) width += font->Advance(c);
  const int pad = scale * 2;
  SDL_Rect plate{x, y, width * scale + 2 * pad, font->lineHeight * scale + 2 * pad};
  SDL_FillRect(sheet, &plate, SDL_MapRGB(sheet->format, 24, 24, 32));
  int pen = x + pad;
  for (char c : text) {
    const bb::Rect g = font->GlyphRect(c);
    SDL_Rect from{static_cast<int>(g.x), static_cast<int>(g.y), static_cast<int>(g.width),
                  static_cast<int>(g.height)};
    // Built afresh for each letter, because SDL may write the clipped area back into the target
    // rectangle.
    SDL_Rect to{pen, y + pad, from.w * scale, from.h * scale};
    SDL_BlitScaled(glyphs, &from, sheet, &to);
    pen += font->Advance(c) * scale;
  }
}

// "12 / 62" for a file that levels 12 and 62 play; the first five files are one level each.
std::string LevelsOfFile(int file) {
  return file >= 6 && file <= 50 ? std::to_string(file) + " / " + std::to_string(file + 50)
                                 : std::to_string(file);
}

}  // namespace

// Runs the game once per level file and gathers the strips of a world into one sheet. A level that
// fails is reported and left out while the rest go on; the exit code is then 1, and an unknown
// option gives 2.
int main(int argc, char** argv) {
  std::string content = "content", outDir;
  // Zero means no restriction for either of them.
  int onlyWorld = 0, onlyLevel = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      std::puts(
          "usage: levelshots [CONTENT_DIR] [--out DIR] [--only-world W | --level N]\n"
          "  Draws each Level<N>.tmx of CONTENT_DIR/StreamingAssets whole, offscreen with the game's\n"
          "  renderer, and writes World<W>.png (its levels one under another, in file order) to DIR\n"
          "  (default CONTENT_DIR/LevelPictures). --level N writes only Level<N>.png, full size.");
      return 0;
    } else if (a == "--out" && i + 1 < argc) {
      outDir = argv[++i];
    } else if (a == "--level" && i + 1 < argc) {
      onlyLevel = std::atoi(argv[++i]);
    } else if (a == "--only-world" && i + 1 < argc) {
      onlyWorld = std::atoi(argv[++i]);
    } else if (a[0] != '-') {
      content = a;
    } else {
      std::fprintf(stderr, "levelshots: unknown option '%s'\n", a.c_str());
      return 2;
    }
  }
  // Settled only after all arguments are read, as the content directory may come anywhere among
  // them.
  if (outDir.empty()) outDir = content + "/LevelPictures";
  std::filesystem::create_directories(outDir);
  // Added once for all the runs below.
  bb::AddBootHook(&Boot);
  const std::string prefs = (std::filesystem::temp_directory_path() / "levelshots-prefs.json").string();
  int failures = 0;
  for (int world = 1; world <= 4; ++world) {
    if (onlyWorld && world != onlyWorld) continue;
    std::vector<SDL_Surface*> strips;
    std::vector<int> files;
    for (int file = 1; file <= 55; ++file) {
      if (bb::CatalogueWorld(file) != world) continue;
      if (onlyLevel && file != onlyLevel) continue;
      if (!std::filesystem::exists(content + "/StreamingAssets/" + bb::LevelFileName(file))) continue;
      // The preferences of the previous run are deleted, so each level starts without anything the
      // one before has stored.
      std::filesystem::remove(prefs);
      // The last strip already belongs to the list below, so the reset loses nothing; it also sets
      // the frame counter back for the new run.
      TheShot() = Shot();
      TheShot().active = true;
      const int status = bb::RunGame({"--headless", "--data", content, "--prefs", prefs, "--level",
                                      std::to_string(file), "--frames", "600"});
      TheShot().active = false;
      if (status != 0 || !TheShot().strip) {
        std::fprintf(stderr, "levelshots: level file %d could not be drawn\n", file);
        ++failures;
        continue;
      }
      // The two lists grow together, so strips[i] is labelled from files[i].
      strips.push_back(TheShot().strip);
      files.push_back(file);
    }
    if (strips.empty()) continue;
    // A file belongs to one world, so there is exactly one strip here. It is saved without label
    // or halving.
    if (onlyLevel) {
      const std::string path = outDir + "/Level" + std::to_string(onlyLevel) + ".png";
      if (IMG_SavePNG(strips[0], path.c_str()) != 0) ++failures;
      SDL_FreeSurface(strips[0]);
      continue;
    }
    constexpr int kSpace = 8;
    int w = 0, h = 0;
    // Every strip adds a gap below it, and the last gap is taken off again when the sheet is made:
    // two strips 176 high give 368, so a sheet of 360.
    for (SDL_Surface* s : strips) w = std::max(w, s->w), h += s->h + kSpace;
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, w, h - kSpace, 32, SDL_PIXELFORMAT_ARGB8888);
    // This colour stays visible in the gaps and to the right of levels shorter than the widest.
    SDL_FillRect(sheet, nullptr, SDL_MapRGB(sheet->format, 24, 24, 32));
    SDL_Surface* glyphs = static_cast<SDL_Surface*>(bb::BitmapFont::MakeBuiltInSurface());
    int y = 0;
    for (size_t i = 0; i < strips.size(); ++i) {
      SDL_Surface* s = strips[i];
      SDL_Rect to{0, y, s->w, s->h};
      SDL_BlitSurface(s, nullptr, sheet, &to);
      if (glyphs) Label(sheet, glyphs, 8, y + 8, LevelsOfFile(files[i]), 6);
      y += s->h + kSpace;
      // The pixels are on the sheet by now. The list keeps its old pointers, so after this loop
      // only its size may be used.
      SDL_FreeSurface(s);
    }
    // If the font sheet could not be made the labels are left out, and SDL accepts the null
    // pointer here.
    SDL_FreeSurface(glyphs);
    // Halved after labelling, so the labels drawn at scale 6 end up at about scale 3 in the
    // picture.
    SDL_Surface* half = Half(sheet);
    const std::string path = outDir + "/World" + std::to_string(world) + ".png";
    if (IMG_SavePNG(half, path.c_str()) != 0) {
      std::fprintf(stderr, "levelshots: %s: %s\n", path.c_str(), SDL_GetError());
      ++failures;
    } else {
      std::printf("levelshots: %s (%zu levels)\n", path.c_str(), strips.size());
    }
    SDL_FreeSurface(half);
    SDL_FreeSurface(sheet);
  }
  return failures ? 1 : 0;
}
