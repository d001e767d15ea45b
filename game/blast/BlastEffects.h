#pragma once
// What every blast controller shows and asks the same way: the effects of each charge step,
// the floating label, the particles of the equipped skin, the camera shake, the indicators'
// release and the pointer-over-interface test.
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Object.h"

namespace engine {
class GameObject;
struct Template;
}  // namespace engine

namespace game {

class ModelData;
struct ChargeStep;

namespace blast {

// The blast word of a charge step in the player's language.
std::string LabelText(const ChargeStep& fx, const ModelData* model);

// Places a copy of the indicator template under the scene's object named "Indicator"
// (replacing what it held) at a screen point, scaled to `radius`, keeping clear of the
// heads-up elements; null (logged, naming `who`) without that object.
engine::GameObject* PlaceIndicator(const engine::Template& indicator, float radius,
                                   const std::vector<engine::Ref<engine::GameObject>>& headsUp, const glm::vec3& screen,
                                   const char* who);
// Moves a placed indicator under the pointer while the finger drags.
void FollowPointer(engine::GameObject& indicator);

glm::vec3 ScreenToWorld(const glm::vec3& screen);
// Starts a camera shake on the main camera, if it has one.
void Shake(float amount, float duration);
// The floating label 0.8 above a world point, under the object named "Canvas", moved where
// it and its rise stay on screen and off the heads-up elements.
void SpawnLabel(const engine::Template& label, const std::vector<engine::Ref<engine::GameObject>>& headsUp,
                const glm::vec3& pos, const std::string& text, int size);
// The equipped skin's particles of a strength level at a world point, from the template the
// skins table names for it; none when the skin has no template for it.
void SpawnParticles(const glm::vec3& pos, int lvl);
// The same for a named skin (the skins screen shows the selected one, not the equipped one).
void SpawnParticles(const std::string& skin, const glm::vec3& pos, int lvl);
// Clip `clip` of the sound-table entry "explosion" at the world origin, when sounds are on.
void PlayExplosionSound(const ModelData* model, int clip, float volume);
// Releases every live indicator of the scene.
void ReleaseIndicators();
bool PointerOverUI();

}  // namespace blast
}  // namespace game
