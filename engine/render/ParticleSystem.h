#pragma once
// Sprays small sprites: emission over time and in bursts from a shape, then each particle
// flies with its start speed, gravity and an added velocity, fading and shrinking over its
// lifetime. Simulated in Update on scaled time (slow motion slows it), with the engine's
// effects stream so seeded runs repeat and particles never move gameplay's draws; drawn in
// one batch. The settings are grouped in modules as authored (see ParticleModules.h).
// Births that could never be on screen (see OutOfSight) are not made.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Angles.h"
#include "engine/core/Color.h"
#include "engine/render/ParticleModules.h"
#include "engine/render/WorldDrawable.h"

namespace engine {

class Random;
class SpriteRenderer;
class Sprite;

class ParticleSystem : public WorldDrawable {
 public:
  struct Particle {
    glm::vec2 position{0, 0};  // in the simulation space
    glm::vec2 velocity{0, 0};
    glm::vec2 addedVelocity{0, 0};
    float age = 0;
    float lifetime = 1;
    float size = 1;
    float rotation = 0;  // degrees
    Color color = Color::White();
    std::uint32_t movedTo = 0;  // the system's steps taken up in position and velocity
    // On the system's clock (see below): the step of its birth and of its death; kAged: its
    // age is advanced step by step instead.
    std::uint32_t born = 0, dies = kAged;
    static constexpr std::uint32_t kAged = 0xffffffffu;
  };

  ParticleMain main;
  ParticleEmission emission;
  ParticleShape shape;
  ParticleVelocityOverLifetime velocityOverLifetime;
  ParticleColorOverLifetime colorOverLifetime;
  ParticleSizeOverLifetime sizeOverLifetime;
  std::shared_ptr<Sprite> texture;  // null: a soft round dot

  // Starts emitting from the beginning of the cycle (after the start delay); a system
  // already emitting goes on. Live particles are kept.
  void Play();
  // Stops emitting; live particles fly on until they die.
  void Stop();
  // Removes every live particle.
  void Clear();
  // Emits particles now, whether playing or not.
  void Emit(int count);

  // From Play until Stop, or until emission has ended and the last particle died.
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  int particleCount() const { return alive_; }
  // Positions and velocities are brought up to date when they are read.
  const std::vector<Particle>& particles() const {
    CatchUp();
    return particles_;
  }
  // Where a particle is in the world (as simulated; the drawn pose may be interpolated).
  glm::vec2 WorldPosition(const Particle& p) const;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void Draw(RenderContext& ctx) override;

  static constexpr float kGravity = -9.81f;

 private:
  void ReservePool();
  void Simulate(float dt);
  // Moves every particle through the steps it has not taken yet, as each frame would have.
  void CatchUp() const;
  void ForgetSteps();
  // Takes the dead out of the list, keeping the living in their order of birth.
  void Compact() const;
  bool IsDead(const Particle& p) const { return p.dies == Particle::kAged ? p.age >= p.lifetime : p.dies <= now_; }
  // Ages and deaths (see the clock below).
  void Age(float dt);
  void StartClock(float dt);
  void StopClock();
  void PutOnClock(Particle& p);
  void AdvanceEmission(float dt);
  // The frame's walk through the cycle, with its births.
  void EmitThrough(float remaining, float duration, const glm::vec3& here);
  // What every particle born in one go shares: the emitter's world pose and the renderer a
  // sprite-shaped emission takes its picture from.
  struct Birthplace {
    glm::vec3 position{0, 0, 0}, scale{1, 1, 1};
    float rotation = 0;
    Turn turn{0};
    const SpriteRenderer* renderer = nullptr;
    // A sprite-shaped emission's opaque pixels, and (without a renderer) the picture's size
    // in pixels and in world units.
    const std::vector<glm::ivec2>* opaque = nullptr;
    glm::vec2 pixels{0, 0}, size{0, 0};
  };
  Birthplace Here() const;
  // How far from the emitter's world position a particle born now can ever be drawn: the
  // shape's reach, the longest flight of a life and half a particle's drawn diagonal. Negative
  // when the settings give no bound.
  float Reach() const;
  // True when nothing born at `here` (the emitter's world position) this frame could ever be
  // on screen, so it is not born. Particles that move with the object never are.
  bool OutOfSight(const glm::vec3& here) const;
  void EmitOne(Random& random, const Birthplace& at);
  glm::vec2 ShapePoint(Random& random, const Birthplace& place, glm::vec2& direction) const;

  // Only the ages are advanced each frame (they decide which particles die); the motion of
  // each step is kept here and applied when the particles are drawn or read, in the same
  // order and arithmetic, so a run nobody looks at moves no particle. Steps from
  // stepsBase_ to stepsTaken_; a particle has taken those before its movedTo.
  struct Step {
    float dt;
    glm::vec2 gravity;
  };
  // The living in order of birth, and the dead not yet taken out: a particle is dead once its
  // age reaches its lifetime. The list is compacted when it is drawn or read, before it would
  // grow, and when the dead outnumber the living, rather than at every death.
  mutable std::vector<Particle> particles_;
  int alive_ = 0;
  mutable int dead_ = 0;
  // The clock: while every step is as long as the last, each particle's age after k steps is
  // the same sum, clock_[k].age (added up step by step, as a particle's own age would be),
  // so its death step is known at birth and the deaths due at step s are a count,
  // clock_[s % size].dying (the size a power of two). A step of another length writes every
  // particle's age and goes back to adding ages up step by step for the particles alive then
  // (the first `aged_` of the list); the ones born later go on the clock again.
  struct ClockStep {
    float age = 0;
    std::uint32_t dying = 0;
  };
  std::vector<ClockStep> clock_;
  std::uint32_t now_ = 0;  // steps aged
  float clockDt_ = 0, lastDt_ = 0;
  float clockSteps_ = 0;  // steps a second, for a first guess at a death step
  bool clockOn_ = false;
  bool clockRefused_ = false;  // a lifetime past the table at this length of step
  mutable int aged_ = 0;
  mutable std::vector<Step> steps_;
  mutable std::uint32_t stepsBase_ = 0;
  std::uint32_t stepsTaken_ = 0;
  size_t stepsCapacity_ = 0;
  bool playing_ = false;
  bool emitting_ = false;
  bool endPending_ = false;  // emission ended: the stop action waits for the last particle
  bool destroyRequested_ = false;
  float delayLeft_ = 0;
  float cycleTime_ = 0;
  float rateCarry_ = 0;
  bool hasLastEmitterPos_ = false;
  bool shapeReady_ = false;  // a sprite shape's opaque pixels were listed (see AdvanceEmission)
  glm::vec3 lastEmitterPos_{0, 0, 0};
};

}  // namespace engine
