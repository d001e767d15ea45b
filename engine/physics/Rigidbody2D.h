#pragma once
// A body the physics moves: its object's transform follows the body after each step, and a
// transform moved by code moves the body before the next one. Colliders on the object and
// on its children (down to the next body) make up its shape and, by their densities, its
// mass. The body is made when the component is first enabled and is gone with it.
#include <cstdint>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Transform.h"

class b2Body;

namespace engine {

class Collider2D;
class PhysicsWorld;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
// Force: continuous, applied over the next step only (accumulates until then).
// Impulse: changes the velocity at once.
enum class ForceMode2D { Force, Impulse };

template <>
struct EnumNames<RigidbodyType2D> {
  static const std::vector<std::pair<std::string, RigidbodyType2D>>& table();
};
template <>
struct EnumNames<ForceMode2D> {
  static const std::vector<std::pair<std::string, ForceMode2D>>& table();
};

class Rigidbody2D : public Component, private Transform::Watcher {
 public:
  Rigidbody2D() = default;
  ~Rigidbody2D() override;

  // Authored ("bodyType", "mass", ...). Changes made by code take effect at the next step
  // or the next call below, whichever comes first.
  RigidbodyType2D bodyType() const { return bodyType_; }
  void SetBodyType(RigidbodyType2D type);
  float authoredMass() const { return authoredMass_; }  // "mass": when > 0 the body's mass
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  float drag() const { return drag_; }  // linear damping
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }  // angular damping
  void SetAngularDrag(float drag);
  bool freezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool freeze);
  bool isBullet() const { return isBullet_; }  // continuous collision against other moving bodies
  void SetIsBullet(bool bullet);
  bool simulated() const { return simulated_; }  // false: the body takes no part in the physics
  void SetSimulated(bool simulated);

  glm::vec2 velocity() const;
  void SetVelocity(const glm::vec2& v);
  // Degrees per second, counter-clockwise positive.
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);
  // The mass in use; an authored mass (> 0) replaces the one from the colliders' densities.
  float mass() const;
  void SetMass(float kilograms);
  // The body's pose (the transform's before the body exists).
  glm::vec2 position() const;
  float rotation() const;  // degrees

  void AddForce(const glm::vec2& force, ForceMode2D mode = ForceMode2D::Force);
  // `position` in world units; also turns the body.
  void AddForceAtPosition(const glm::vec2& force, const glm::vec2& position, ForceMode2D mode = ForceMode2D::Force);
  // Newton-metres (Force) or their impulse; counter-clockwise positive.
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
  // Moves a kinematic body to the point during the next step, pushing what is in the way
  // (a dynamic body is placed there).
  void MovePosition(const glm::vec2& position);
  void MoveRotation(float degrees);

  bool IsAwake() const;
  void WakeUp();
  void Sleep();
  bool hasBody() const { return body_ != nullptr; }

  // The pose to draw: between the last two steps' poses, at `alpha` (Engine time().fixedAlpha).
  // Without a moving body, or when code moved the transform since, it is the transform's pose;
  // the result is false only when there is no body at all.
  bool InterpolatedPose(float alpha, glm::vec2& position, float& degrees) const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Internal (physics module): the Box2D body, made on demand.
  b2Body* box2dBody() const { return body_; }

 private:
  friend class Collider2D;
  friend class PhysicsWorld;

  struct Pose {
    glm::vec2 position{0, 0};
    float degrees = 0;
  };
  struct Settings {
    RigidbodyType2D bodyType;
    float mass, gravityScale, drag, angularDrag;
    bool freezeRotation, isBullet, simulated, enabled;
    bool operator==(const Settings&) const = default;
  };

  b2Body* EnsureBody();
  void DestroyBody(bool reattachColliders);
  // Brings the body up to the fields (only what changed, unless `all`).
  void ApplySettings(bool all = false);
  void ApplyMass();
  void Attach(Collider2D& collider);
  void Detach(Collider2D& collider);
  void PreStep(float dt, bool inStep);
  // True when the body must be looked at after the next step too (it may move, or its drawn
  // pose is still between two steps).
  bool PostStep();
  void TransformChanged(const void* writer) override;
  // The world looks at this body before the next step.
  void Changed();
  void Teleport(const glm::vec2& position, float degrees);
  void WriteTransform(const Pose& pose);
  void WorldGone();
  void Rehome();
  Settings CurrentSettings() const;
  bool Sane(const char* field, float value, bool nonNegative) const;

  RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
  float authoredMass_ = 0;
  float gravityScale_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool freezeRotation_ = false;
  bool isBullet_ = false;
  bool simulated_ = true;

  PhysicsWorld* world_ = nullptr;
  b2Body* body_ = nullptr;
  // The world's bookkeeping: the order bodies were added in (the order they are taken up),
  // whether it waits to be looked at before the next step, the last step it was looked at after.
  std::uint64_t order_ = 0;
  bool pending_ = false;
  long visited_ = -1;
  long awakeAt_ = -1;  // the last step it was awake after
  std::vector<Collider2D*> attached_;
  Settings applied_{};
  bool enabledByHooks_ = false;
  // Transform pose as last written (or taken up): anything else means code moved it.
  Pose written_;
  Pose previous_, current_;  // body poses of the last two steps, for drawing
  bool hasMoveTarget_ = false, hasRotateTarget_ = false;
  Pose moveTarget_;
  // A kinematic body following a target this step: its velocities before, and the target.
  bool following_ = false;
  Pose followTarget_;
  glm::vec2 followSavedVelocity_{0, 0};
  float followSavedAngular_ = 0;
  bool followWrite_ = false;
  bool reportedPose_ = false;
  // Velocities carried over when the object moves to a new scene's world.
  glm::vec2 carriedVelocity_{0, 0};
  float carriedAngular_ = 0;
};

}  // namespace engine
