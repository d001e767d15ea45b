#pragma once
// A stick of dynamite: a blast that reaches it hard enough, or a hard knock, sets it off.
// Its own explosion pushes what lies within `radius` and can set further dynamite off at
// once, depth first, inside the same call.
#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

class Dynamite : public engine::Behaviour {
 public:
  // Faster than this (relative speed of a contact, world units per second) a knock sets it off.
  static constexpr float kContactSpeed = 0.8f;
  // Its explosion's particles, whatever blast skin is equipped.
  static constexpr char kParticles[] = "Explosions/Explosion3/Explosion3_2";

  float force = 0;   // strength: blast force force x 100, shake force / 80, force x 10 particles
  float radius = 0;  // scale of its probe and reach of its force

  // Sets it off, as Explode does (for authored bindings).
  void Activate();
  // Switches itself off and vanishes, pushes its receivers, removes itself at the end of
  // the frame. Has no guard of its own: a switched-off receiver is skipped by every later
  // blast and its switched-off collider takes no more contacts.
  void Explode();
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  // The explosion's burst at `pos`: `valueForce` particles at start speed `speed`.
  static void CreateParticles(const glm::vec3& pos, int valueForce, int speed);
  static engine::AudioSource* PlayClipAt(const std::shared_ptr<engine::AudioClip>& clip, const glm::vec3& pos,
                                         float volume, float pitch);
};

}  // namespace game
