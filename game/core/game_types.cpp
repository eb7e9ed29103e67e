// The game library's anchor: every game module registers its own types where it is defined.
namespace bb::game {
int GameLibraryVersion() { return 1; }
}  // namespace bb::game
