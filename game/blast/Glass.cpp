/*
 * Shatters a pane once, from a blast or from a fast contact. Both ways lead to Activate, which
 * plays the sound, spawns the shards, fits them to the pane's sprite, gives them their velocity
 * and then hides the pane. Missing sound, sprite or template only reduces the effect; the pane
 * still breaks.
 */
#include "game/blast/Glass.h"

#include <glm/geometric.hpp>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collision2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/ModelData.h"

namespace game {

namespace {
// Shard velocity is the push times 5, give or take 10 across and 5 up and down. A push of (6, 0)
// gives 20 to 40 across and -5 to 5 vertically.
constexpr float kPushToVelocity = 5;
constexpr float kSpreadX = 10;
constexpr float kSpreadY = 5;
}  // namespace

void Glass::Awake() {
  if (auto* look = GetComponent<engine::SpriteRenderer>()) look->orderInLayer = -1;
}

void Glass::Activate(const glm::vec3& dir) {
  // Several blasts and contacts may reach the same pane, so a second call has to end here.
  if (!active) return;
  ModelData* model = engine::FindObjectOfType<ModelData>();
  if (model && model->sounds && model->fxDirectory)
    if (auto clip = model->fxDirectory->Clip("glass", 0)) engine::Engine::current().audio().PlayOneShot(clip, 1, 1);

  const auto* look = GetComponent<engine::SpriteRenderer>();
  engine::GameObject* shards =
      particlesTemplate ? engine::Instantiate(particlesTemplate, transform().position(), 0.0f) : nullptr;
  if (!particlesTemplate) engine::LogError("glass '", name(), "': no particlesTemplate; it shatters without shards");
  auto* ps = shards ? shards->GetComponent<engine::ParticleSystem>() : nullptr;
  if (shards && !ps)
    engine::LogError("glass '", name(), "': the shard template '", particlesTemplate.path, "' has no ParticleSystem");
  if (ps) {
    // The emission shape is laid out by the shards' own transform: scaled from the picture's
    // size to the size the pane is drawn at, so the shards take the pane's outline.
    if (look && look->sprite && look->sprite->width() > 0 && look->sprite->height() > 0) {
      // The size test also keeps the division by the native size below from dividing by zero.
      ps->shape.enabled = true;
      ps->shape.shape = engine::ParticleShapeType::Sprite;
      ps->shape.sprite = look->sprite;
      const glm::vec2 native = look->sprite->worldSize();
      const glm::vec2 drawn = look->drawnSize();
      const glm::vec3 scale = transform().lossyScale();
      // For a native size of 2 by 1, a drawn size of 4 by 1 and a pane scale of 0.5, the shards
      // get 1 by 0.5.
      shards->transform().SetLocalScale({drawn.x / native.x * scale.x, drawn.y / native.y * scale.y, 1.0f});
    }
    // A blast point inside the pane's bounds gives a zero push; the spread alone then scatters the
    // shards evenly to both sides.
    const glm::vec3 v = dir * kPushToVelocity;
    ps->velocityOverLifetime.enabled = true;
    ps->velocityOverLifetime.x = engine::FloatRange(v.x - kSpreadX, v.x + kSpreadX);
    ps->velocityOverLifetime.y = engine::FloatRange(v.y - kSpreadY, v.y + kSpreadY);
    ps->Play();
  }
  gameObject().SetActive(false);
  // Separate from the object's own active state: showing the object again does not make the pane
  // breakable until this flag is raised too.
  active = false;
}

// The contact's relative velocity serves as the push unscaled. With the default sensitivity of 0,
// any contact with relative motion breaks the pane.
void Glass::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (!(glm::length(collision.relativeVelocity) > sensitivity)) return;
  Activate({collision.relativeVelocity.x, collision.relativeVelocity.y, 0});
}

REGISTER_TYPE(Glass, engine::Behaviour) {
  t.field("sensitivity", &Glass::sensitivity);
  t.field("particlesTemplate", &Glass::particlesTemplate);
}

}  // namespace game
