// The game's behaviours register themselves from their own files; this file keeps the
// library non-empty while folders fill up.
namespace game {
int ModuleAnchor() { return 0; }
}  // namespace game
