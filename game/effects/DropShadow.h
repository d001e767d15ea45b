#pragma once
// Gives a sprite a drop shadow: a copy of its sprite, in the shadow material, drawn just
// behind it at an offset and following it after every frame. The shadow is made once and
// stays where it was last placed when its owner goes.
#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/render/Material.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class DropShadow : public engine::Behaviour {
 public:
  glm::vec2 ShadowOffset{0.1f, -0.1f};
  engine::Material ShadowMaterial;
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  engine::Ref<engine::GameObject> shadowObject;

  void Awake() override;
  void LateUpdate() override;
};

}  // namespace game
