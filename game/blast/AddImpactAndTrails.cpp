/*
 * Runs two separate passes over the objects that exist when Start is called: pushable bodies
 * first, glass second. The passes share nothing but the template fields, and an unset trail or
 * shard template skips only its own work. What a body already has is kept, so one with its own
 * CollisionParticles or with children does not get a second set.
 */
#include "game/blast/AddImpactAndTrails.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/blast/ExplosionForce2D.h"
#include "game/blast/Glass.h"
#include "game/effects/CollisionParticles.h"

namespace game {

void AddImpactAndTrails::Start() {
  for (ExplosionForce2D* receiver : engine::FindObjectsOfType<ExplosionForce2D>()) {
    engine::GameObject& body = receiver->gameObject();
    // The impact template goes only to a component added here; one already on the body keeps its
    // own.
    if (!body.GetComponent<CollisionParticles>()) body.AddComponent<CollisionParticles>()->collisionParticles = impact;
    // Any child counts, not just a trail.
    if (body.transform().childCount() == 0) GiveTrail(body);
  }
  GiveGlassShards();
}

void AddImpactAndTrails::GiveTrail(engine::GameObject& body) {
  if (!trails) return;
  engine::GameObject* trail = engine::Instantiate(trails, &body.transform());
  if (!trail) return;
  engine::ParticleSystem* ps = trail->GetComponent<engine::ParticleSystem>();
  const engine::SpriteRenderer* look = body.GetComponent<engine::SpriteRenderer>();
  // By now the trail is already a child of the body; returning here leaves it with the template's
  // own shape and transform. The size test also keeps the divisions by native below away from an
  // empty picture.
  if (!ps || !look || !look->sprite || look->sprite->width() <= 0 || look->sprite->height() <= 0) {
    if (!ps) engine::LogError("trail template '", trails.path, "' has no ParticleSystem");
    return;
  }
  // The emission shape is laid out by the trail's own transform, so the trail sits on the
  // body's origin, scaled from the picture's own size to the size the body draws it at.
  ps->shape.enabled = true;
  ps->shape.shape = engine::ParticleShapeType::Sprite;
  ps->shape.sprite = look->sprite;
  const glm::vec2 native = look->sprite->worldSize();
  const glm::vec2 drawn = look->drawnSize();
  trail->transform().SetLocalPosition({0, 0, 0});
  trail->transform().SetLocalRotation(0);
  // A picture 2 by 1 units in size, drawn 3 by 1 and flipped in x, gives the scale (-1.5, 1, 1).
  trail->transform().SetLocalScale(
      {(look->flipX ? -1.0f : 1.0f) * drawn.x / native.x, (look->flipY ? -1.0f : 1.0f) * drawn.y / native.y, 1.0f});
}

void AddImpactAndTrails::GiveGlassShards() {
  const std::vector<Glass*> glass = engine::FindObjectsOfType<Glass>();
  // Without glass in the scene an unset template is no error, so this test comes before the log.
  if (glass.empty()) return;
  if (!glassParticles) {
    engine::LogError("AddImpactAndTrails on '", gameObject().name(),
                     "': glassParticles is not set; glass has no shards");
    return;
  }
  for (Glass* g : glass) g->particlesTemplate = glassParticles;
}

}  // namespace game

using game::AddImpactAndTrails;
REGISTER_TYPE(AddImpactAndTrails, engine::Behaviour) {
  t.field("impact", &AddImpactAndTrails::impact);
  t.field("trails", &AddImpactAndTrails::trails);
  t.field("glassParticles", &AddImpactAndTrails::glassParticles);
}
