/*
 * Builds a second sprite object at creation and moves it along with the owner after the frame's
 * updates. Sprite, size, flips, scale and sorting are copied once, so later changes to them on the
 * owner do not reach the shadow; position and rotation are refreshed each time.
 */
#include "game/effects/DropShadow.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void DropShadow::Awake() {
  spriteRenderer = GetComponent<engine::SpriteRenderer>();
  if (!spriteRenderer) {
    engine::LogError("DropShadow on '", gameObject().name(), "' has no SpriteRenderer on its object");
    return;
  }
  // At the scene's root, not under the owner: it takes the owner's local pose each frame.
  engine::GameObject* shadow = engine::Engine::current().scene().CreateObject("Shadow");
  shadow->transform().SetLocalScale(transform().localScale());
  auto* r = shadow->AddComponent<engine::SpriteRenderer>();
  r->sprite = spriteRenderer->sprite;
  r->size = spriteRenderer->size;
  r->flipX = spriteRenderer->flipX;
  r->flipY = spriteRenderer->flipY;
  r->material = ShadowMaterial;
  r->sortingLayer = spriteRenderer->sortingLayer;
  // One step lower in the same layer: an owner at order 5 gets its shadow at 4.
  r->SetSortingOrder(spriteRenderer->sortingOrder() - 1);
  shadowObject = shadow;
  // Places the shadow at once instead of leaving it at its initial position until the first late
  // update.
  LateUpdate();
}

void DropShadow::LateUpdate() {
  if (!shadowObject) return;
  engine::Transform& s = shadowObject->transform();
  // The offset is added unrotated, so the shadow falls to the same side however the owner turns.
  s.SetLocalPosition(transform().localPosition() + glm::vec3(ShadowOffset.x, ShadowOffset.y, 0));
  s.SetLocalRotation(transform().localRotation());
}

REGISTER_TYPE(DropShadow, engine::Behaviour) {
  t.field("ShadowOffset", &DropShadow::ShadowOffset);
  t.field("ShadowMaterial", &DropShadow::ShadowMaterial);
}

}  // namespace game
