/*
 * Turns a content path into a Sprite from the PNG's header and an optional JSON sidecar, without
 * decoding pixels. The cell number after '#' is parsed first, then the picture is measured, since
 * the sidecar's default cell size and the cell count both depend on that size. A load that fails
 * is logged and gives null, so no half-filled sprite gets out.
 */
#include "engine/render/sprite.h"

#include <unistd.h>

#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/core/resources.h"
#include "engine/platform/file_read.h"
#include "engine/platform/json_text.h"
#include "engine/platform/log.h"

namespace bb {

using json = nlohmann::json;

bool ReadPngSize(const std::string& file, int& width, int& height) {
  ReadResult opened;
  std::string error;
  int fd = OpenRegularFile(file, opened, &error);
  if (fd < 0) return false;
  // 24 bytes end just past the height: 8 of signature, 4 of chunk length, 4 of chunk type, then
  // width at 16 and height at 20.
  unsigned char h[24];
  const bool whole = ::read(fd, h, sizeof h) == static_cast<ssize_t>(sizeof h);
  ::close(fd);
  if (!whole) return false;
  static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  for (int i = 0; i < 8; ++i)
    if (h[i] != sig[i]) return false;
  auto be32 = [&](int at) {
    return (uint32_t(h[at]) << 24) | (uint32_t(h[at + 1]) << 16) | (uint32_t(h[at + 2]) << 8) | uint32_t(h[at + 3]);
  };
  width = static_cast<int>(be32(16));
  height = static_cast<int>(be32(20));
  // A size of 2^31 or more turns negative in the cast and is refused here along with zero.
  return width > 0 && height > 0;
}

std::unique_ptr<Asset> Sprite::LoadFromContent(const std::string& path) {
  std::string base = path;
  int cell = -1;
  if (auto hash = path.find('#'); hash != std::string::npos) {
    base = path.substr(0, hash);
    // Digits only: "coin#-5" or "coin#5x" is a typo, not the whole sheet or cell 5.
    const std::string digits = path.substr(hash + 1);
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), cell);
    if (digits.empty() || digits[0] == '-' || ec != std::errc() || end != digits.data() + digits.size()) {
      Log::Error("sprite '" + path + "': bad cell number '" + digits + "' (a cell is a whole number from 0)");
      return nullptr;
    }
  }
  auto sprite = std::make_unique<Sprite>();
  sprite->file = base + ".png";
  if (!ReadPngSize(Resources::ContentPath(sprite->file), sprite->textureWidth, sprite->textureHeight)) {
    Log::Error("sprite '" + path + "': no PNG picture at " + sprite->file);
    return nullptr;
  }
  sprite->rect = {0, 0, float(sprite->textureWidth), float(sprite->textureHeight)};
  json j;
  std::string error;
  bool noSidecar = false;
  if (!ReadContentJson(base + ".json", j, &error, &noSidecar) && !noSidecar) {
    Log::Error(error);
    return nullptr;
  }
  if (!noSidecar) {
    try {
      // Without a cell size the whole picture is one cell, so only cell 0 exists.
      int cw = j.value("cellWidth", sprite->textureWidth);
      int ch = j.value("cellHeight", sprite->textureHeight);
      if (cw <= 0 || ch <= 0) throw LoadError("cell size must be positive");
      if (j.contains("pivot") && j["pivot"].is_array() && j["pivot"].size() == 2)
        sprite->pivot = {j["pivot"][0].get<float>(), j["pivot"][1].get<float>()};
      sprite->pixelsPerUnit = j.value("pixelsPerUnit", 16.f);
      if (cell >= 0) {
        // Integer division leaves out partial cells at the right and bottom edges.
        int cols = sprite->textureWidth / cw;
        int rows = sprite->textureHeight / ch;
        if (cols <= 0 || cell >= cols * rows) {
          Log::Error("sprite '" + path + "': the sheet has no cell " + std::to_string(cell));
          return nullptr;
        }
        // On a 64x64 sheet of 16x32 cells there are 4 columns, so cell 5 is column 1, row 1, and
        // its rect starts at (16, 32).
        sprite->rect = {float((cell % cols) * cw), float((cell / cols) * ch), float(cw), float(ch)};
      }
    } catch (const std::exception& e) {
      Log::Error(base + ".json: " + e.what());
      return nullptr;
    }
  } else if (cell > 0) {
    // Cell 0 gets past this without a sidecar and keeps the whole picture as its rect.
    Log::Error("sprite '" + path + "': a cell needs the sheet's sidecar " + base + ".json");
    return nullptr;
  }
  return sprite;
}

BB_REGISTER_TYPES { Resources::RegisterAssetLoader(typeid(Sprite), &Sprite::LoadFromContent); }

}  // namespace bb
