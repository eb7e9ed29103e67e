/*
 * Turns finished images and text into files below one content folder and keeps a record of each
 * sprite and sheet, pixels included. Sprite and Sheet write first and record afterwards, so Lookup
 * can only find what has already been written, and sections that reuse a picture must run after
 * the one that draws it. A failed write or an unknown reference ends the whole program with status
 * 1.
 */
#include "tools/artgen/output.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace artgen {

namespace fs = std::filesystem;

void SavePng(const std::string& file, const Image& image) {
  fs::create_directories(fs::path(file).parent_path());
  std::vector<Rgba> pixels = image.Pixels();
  // Fully transparent pixels carry no colour: zero them so output depends only on what is seen.
  for (auto& p : pixels)
    if (p.a == 0) p = {};
  // The surface borrows the pixel vector instead of copying it, so the vector must outlive it.
  // Freeing the surface leaves the pixels alone.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), image.Width(), image.Height(), 32,
                                                            image.Width() * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface || IMG_SavePNG(surface, file.c_str()) != 0) {
    std::fprintf(stderr, "artgen: cannot write %s: %s\n", file.c_str(), SDL_GetError());
    std::exit(1);
  }
  SDL_FreeSurface(surface);
}

Output::Output(std::string contentDir) : _contentDir(std::move(contentDir)) {}

void Output::WritePng(const std::string& relativeFile, const Image& image) {
  SavePng((fs::path(_contentDir) / relativeFile).string(), image);
}

// The record keeps its default single column and has one unnamed frame, so a reference without a
// cell number finds it as cell 0.
void Output::Sprite(const std::string& path, const Image& image, const std::string& note) {
  SpriteRecord rec;
  rec.path = path;
  rec.cellWidth = image.Width();
  rec.cellHeight = image.Height();
  rec.note = note;
  rec.frames.push_back({"", image});
  WritePng(path + ".png", image);
  _records[path] = std::move(rec);
}

void Output::Sheet(const std::string& path, int cellWidth, int cellHeight, float pivotX, float pivotY,
                   const std::vector<Frame>& frames, int columns, const std::string& note,
                   const std::string& extraJson) {
  const int count = static_cast<int>(frames.size());
  if (columns > count) columns = count;
  // Rounds up so that a part-filled last row still gets its space: 14 frames in 7 columns make 2
  // rows, 15 would make 3.
  const int rows = (count + columns - 1) / columns;
  Image sheet(cellWidth * columns, cellHeight * rows);
  for (int i = 0; i < count; ++i) {
    const Image& cell = frames[static_cast<std::size_t>(i)].image;
    if (cell.Width() != cellWidth || cell.Height() != cellHeight) {
      std::fprintf(stderr, "artgen: %s cell %d is %dx%d, expected %dx%d\n", path.c_str(), i, cell.Width(),
                   cell.Height(), cellWidth, cellHeight);
      std::exit(1);
    }
    sheet.Paste(cell, (i % columns) * cellWidth, (i / columns) * cellHeight);
  }
  WritePng(path + ".png", sheet);
  std::ostringstream json;
  auto num = [](float v) {
    std::ostringstream s;
    s << v;
    return s.str();
  };
  // extraJson goes in as it stands, so it must be ready-made members without braces or a leading
  // comma.
  json << "{\"cellWidth\":" << cellWidth << ",\"cellHeight\":" << cellHeight << ",\"pivot\":[" << num(pivotX)
       << "," << num(pivotY) << "]" << (extraJson.empty() ? "" : "," + extraJson) << "}\n";
  Text(path + ".json", json.str());
  SpriteRecord rec{path, true, cellWidth, cellHeight, pivotX, pivotY, columns, note, frames};
  _records[path] = std::move(rec);
}

void Output::Text(const std::string& relativeFile, const std::string& text) {
  const fs::path file = fs::path(_contentDir) / relativeFile;
  fs::create_directories(file.parent_path());
  // Binary mode keeps line ends as \n on every platform.
  std::ofstream out(file, std::ios::binary);
  out << text;
  if (!out) {
    std::fprintf(stderr, "artgen: cannot write %s\n", file.string().c_str());
    std::exit(1);
  }
}

// The reference points into the stored record, so writing the same path again invalidates it.
const Image& Output::Lookup(const std::string& reference) const {
  std::string path = reference;
  int cell = 0;
  if (const auto hash = reference.find('#'); hash != std::string::npos) {
    path = reference.substr(0, hash);
    cell = std::atoi(reference.c_str() + hash + 1);
  }
  const auto it = _records.find(path);
  if (it == _records.end() || cell < 0 || cell >= static_cast<int>(it->second.frames.size())) {
    std::fprintf(stderr, "artgen: no sprite %s\n", reference.c_str());
    std::exit(1);
  }
  return it->second.frames[static_cast<std::size_t>(cell)].image;
}

}  // namespace artgen
