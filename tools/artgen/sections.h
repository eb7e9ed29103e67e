#pragma once
// Each section draws one family of sprites and writes it through the Output.
#include <string>
#include <vector>

#include "tools/artgen/output.h"

namespace artgen {

void WriteWorldTiles(Output& out, int world);   // Sprites/WorldN/...
void WriteDecorations(Output& out, int world);  // Sprites/WorldN/<decoration>
std::vector<std::string> DecorationNames(int world);
void WriteWorldObjects(Output& out, int world); // Sprites/WorldN/ water, lava, spikes, ice, conveyor, trampoline, markers
void WriteEditorIcons(Output& out);             // Sprites/Editor/ icons
void WritePlayer(Output& out);                  // Sprites/Player/...
void WriteEnemies(Output& out);                 // Sprites/Enemies/...
void WriteItems(Output& out);                   // Sprites/Items/..., Sprites/Effects/...
void WriteBackdrops(Output& out);               // Sprites/Backgrounds/...
void WriteUi(Output& out);                      // Sprites/UI/...
void WriteFrontend(Output& out);                // Sprites/UI/... of the home screen and the ad stand-in
void WriteCatalogue(Output& out);               // Sprites/Editor/..., Tilesets/...
void WriteIcons(Output& out);                   // Sprites/Icon/... (application icon)
void WriteIndex(Output& out);                   // Sprites/index.json
void WritePreviews(const Output& out, const std::string& dir);
void BackdropPreview(const Output& out, const std::string& file);
void ZoomPreview(const Output& out, const std::vector<std::string>& refs, const std::string& file, int scale);

}  // namespace artgen
