// artgen: draws every sprite of the game from the sources in this folder and writes them,
// with their sidecars, the editor pictures and the Tiled tilesets, into a content folder.
// Usage: artgen <content-dir> [--preview <dir>]
#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "tools/artgen/catalogue.h"
#include "tools/artgen/sections.h"

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--catalogue-table") == 0) {
    std::fputs(artgen::CatalogueMarkdown().c_str(), stdout);
    return 0;
  }
  if (argc < 2 || std::strcmp(argv[1], "--help") == 0) {
    std::fprintf(stderr, "usage: artgen <content-dir> [--preview <dir> [--zoom <sprite>]...] | artgen --catalogue-table\n");
    return argc < 2 ? 2 : 0;
  }
  std::string preview;
  for (int i = 2; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--preview") == 0) preview = argv[i + 1];

  artgen::Output out(argv[1]);
  for (int w = 1; w <= 4; ++w) {
    artgen::WriteWorldTiles(out, w);
    artgen::WriteDecorations(out, w);
    artgen::WriteWorldObjects(out, w);
  }
  artgen::WritePlayer(out);
  artgen::WriteEnemies(out);
  artgen::WriteItems(out);
  artgen::WriteEditorIcons(out);
  artgen::WriteBackdrops(out);
  artgen::WriteUi(out);
  artgen::WriteFrontend(out);
  artgen::WriteCatalogue(out);
  artgen::WriteIcons(out);
  artgen::WriteIndex(out);
  {
  }
  if (!preview.empty()) {
    artgen::WritePreviews(out, preview);
    artgen::BackdropPreview(out, preview + "/backdrops.png");
    std::vector<std::string> zoom;
    for (int i = 3; i + 1 < argc; ++i)
      if (std::strcmp(argv[i], "--zoom") == 0) zoom.push_back(argv[i + 1]);
    if (!zoom.empty()) artgen::ZoomPreview(out, zoom, preview + "/zoom.png", 4);
  }
  std::printf("artgen: wrote %zu sprites and sheets under %s\n", out.Records().size(), argv[1]);
  return 0;
}
