#pragma once
// The shape of an object for the physics: on the body of the nearest Rigidbody2D (this object
// or an ancestor), or, without one, on a static body of its own that follows the transform.
// The transform's scale applies to the shape. Shapes Box2D cannot take (degenerate polygons,
// sizes of zero, numbers that are not finite) are logged and left out: no collider is made.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/ContactFilter2D.h"

class b2Body;
class b2Fixture;
struct b2Transform;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

class Collider2D : public Component, private Transform::Watcher {
 public:
  Collider2D() = default;
  ~Collider2D() override;

  // Authored. Changes made by code take effect at the next step or query.
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  const glm::vec2& offset() const { return offset_; }  // in the object's local space
  void SetOffset(const glm::vec2& offset);
  float density() const { return density_; }
  void SetDensity(float density);
  float friction() const { return friction_; }
  void SetFriction(float friction);
  float bounciness() const { return bounciness_; }
  void SetBounciness(float bounciness);

  // The Rigidbody2D on this object or the nearest ancestor; null for a static collider.
  Rigidbody2D* attachedRigidbody() const;
  // False when the collider is disabled or its shape was refused.
  bool hasShape() const { return fixture_ != nullptr; }

  // The world box around the shape where it is now (also before any step, and after code
  // moved the transform). Zero size at the object's position when there is no shape.
  Bounds bounds() const;
  // The point of the shape closest to p (p itself when inside).
  glm::vec2 ClosestPoint(const glm::vec2& p) const;
  bool OverlapPoint(const glm::vec2& p) const;
  // The colliders overlapping this one (never itself, nor colliders of its own body), written
  // into results from index 0, at most results.size() of them; entries past those written
  // keep their contents. Returns how many were written.
  int OverlapCollider(const ContactFilter2D& filter, std::vector<Collider2D*>& results) const;
  // Whether Box2D has the two touching now (as of the last step).
  bool IsTouching(const Collider2D& other) const;

  // Rebuilds the shape now when fields or the transform's scale changed.
  void Refresh();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  // The shape in the collider's local space (offset included, scale not yet applied).
  struct LocalShape {
    bool circle = false;
    glm::vec2 center{0, 0};
    float radius = 0;
    std::vector<glm::vec2> points;
  };
  // False when there is no shape to make; `problem` (empty: nothing to report) says why.
  virtual bool Describe(LocalShape& out, std::string& problem) const = 0;
  // Appends the subclass's shape fields, so that a change is noticed.
  virtual void AppendKey(std::vector<float>& key) const = 0;
  // A subclass's shape field was written: the shape is looked at before the next step.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  friend class Rigidbody2D;

  void Build();
  void DropFixture(bool updateMass = true);
  void BodyGone();
  void WorldGone();
  void Rehome();
  void PreStep();
  void TransformChanged(const void* writer) override;
  Rigidbody2D* FindRigidbody() const;
  void MakeKey(std::vector<float>& key) const;
  bool KeyChanged() const;
  b2Transform CurrentTransform() const;
  std::string LogName() const;  // "BoxCollider2D on 'Path/To/Object'"

  bool isTrigger_ = false;
  glm::vec2 offset_{0, 0};
  float density_ = 1;
  float friction_ = 0.4f;
  float bounciness_ = 0;

  PhysicsWorld* world_ = nullptr;
  // The world's bookkeeping, as for bodies: order added, waiting to be looked at.
  std::uint64_t order_ = 0;
  bool pending_ = false;
  // Whether its contacts may be wanted as staying, as of a shape of the trees and a body.
  std::uint64_t stayVersion_ = ~std::uint64_t(0);
  const Rigidbody2D* stayBody_ = nullptr;
  bool mayWantStay_ = true;
  b2Body* body_ = nullptr;  // where the fixture is
  b2Fixture* fixture_ = nullptr;
  Rigidbody2D* rigidbody_ = nullptr;  // owner of body_, or null when body_ is our own
  bool enabledByHooks_ = false;
  bool built_ = false;  // Build ran since enabling (possibly refusing the shape)
  std::vector<float> key_;
  const Transform* parentAtBuild_ = nullptr;
  // Own static body: the transform pose last taken up.
  glm::vec2 writtenPosition_{0, 0};
  float writtenRotation_ = 0;
  bool reportedPose_ = false;
};

}  // namespace engine
