#pragma once
// The steps the mode sessions share when they load their level: the level template of the
// current level and mode, the mode's one-time tutorial overlay and its first-play event.
#include <string>

#include "game/data/StoreKey.h"

namespace engine {
class GameObject;
struct Template;
}  // namespace engine

namespace game::modelevel {

// "Levels/" + mode + "/Level " + n, the number in decimal without leading zeros.
std::string Path(const std::string& mode, int n);
// Level n of the mode, made at the scene root at the template's own position; null (logged,
// naming `who` and the path) when there is no such template.
engine::GameObject* Load(const std::string& mode, int n, const std::string& who);
// The mode's tutorial overlay under "Canvas", once per mode ever (the mark "Tutorial1-" + mode).
void ShowTutorialOnce(const engine::Template& tutorial, const std::string& mode, const std::string& who);
// The mode's first-play event, sent once per installation under its mark.
void RecordFirstPlay(const IntKey& mark, const char* event);

}  // namespace game::modelevel
