#pragma once
// The one-shot positional sound shared by the blasts, dynamite and the win panel: a
// temporary "TempAudio" object playing the clip, removed after the clip's nominal length.
// Callers test the player's sound setting first.
#include <memory>

#include <glm/vec3.hpp>

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

engine::AudioSource* PlayClipAt(const std::shared_ptr<engine::AudioClip>& clip, const glm::vec3& pos, float volume,
                                float pitch);

}  // namespace game
