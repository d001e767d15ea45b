/*
 * Writes a time-based cutoff into the material of a sprite or, failing that, of a UI image. Awake
 * picks the target once, and Update recomputes the value from the scene clock, so no progress is
 * stored between frames.
 */
#include "game/effects/ProgressBarr.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

namespace game {

// At 25 seconds the remainder is 5 and the result about 0.495; the divisor 10.1 keeps the peak
// just under 0.991.
float ProgressBarr::CutoffAt(double secondsSinceLoad) { return float(std::fmod(secondsSinceLoad, 10.0) / 10.1); }

void ProgressBarr::Awake() {
  sprite_ = GetComponent<engine::SpriteRenderer>();
  if (!sprite_) image_ = GetComponent<engine::Image>();
  if (!sprite_ && !image_)
    engine::LogError("ProgressBarr on '", gameObject().name(), "' has no sprite or image to sweep");
}

void ProgressBarr::Update() {
  engine::Material* material = sprite_ ? &sprite_->material : image_ ? &image_->material : nullptr;
  if (material) material->SetFloat(engine::Material::kCutoff, CutoffAt(engine::time().timeSinceLevelLoad));
}

REGISTER_TYPE(ProgressBarr, engine::Behaviour) {}

}  // namespace game
