/*
 * Ties a component to one Box2D body and keeps its pose and that of the transform in step. Setters
 * mostly store a value and mark the body; PreStep later applies the settings and any pose written
 * by code, and PostStep copies the simulated pose back. Three poses carry this: written_ is what
 * the transform last held by agreement, while previous_ and current_ are the ends InterpolatedPose
 * blends between. Direct writes to the body call BodiesWritten first, because the world's list of
 * awake bodies no longer holds after them. Angles are degrees here and radians in Box2D.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Bits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactRecorder.h"
#include "engine/physics/PhysicsHelpers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeMass.h"

namespace engine {

namespace {

// Dynamic leaves the switch and shares the final return, so a value outside the enum also becomes
// a dynamic body.
b2BodyType ToBox2D(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    case RigidbodyType2D::Dynamic: break;
  }
  return b2_dynamicBody;
}

// Box2D sets I_body = I - m * |c|^2 in float and aborts unless it is positive. Picks the
// float I (>= the exact value) for which that subtraction comes out positive.
float SafeInertia(float mass, const b2Vec2& center, double inertiaAboutCenter) {
  // With an inertia of 0 Box2D skips the subtraction, and the body does not turn under torque.
  if (!(inertiaAboutCenter > 0)) return 0;
  const float shift = mass * b2Dot(center, center);
  if (!std::isfinite(shift)) return 0;
  float i = float(inertiaAboutCenter + double(mass) * (double(center.x) * center.x + double(center.y) * center.y));
  // Far from the origin a small inertia is lost in rounding. With a shift of 18 and an inertia of
  // 1e-9 the float sum is 18 and the difference 0; one step up to the next float makes it
  // positive.
  for (int k = 0; k < 64 && !(i - shift > 0.0f); ++k) i = std::nextafter(i, INFINITY);
  return i - shift > 0.0f && std::isfinite(i) ? i : 0.0f;
}

}  // namespace

const std::vector<std::pair<std::string, RigidbodyType2D>>& EnumNames<RigidbodyType2D>::table() {
  static const std::vector<std::pair<std::string, RigidbodyType2D>> names{{"Dynamic", RigidbodyType2D::Dynamic},
                                                                          {"Kinematic", RigidbodyType2D::Kinematic},
                                                                          {"Static", RigidbodyType2D::Static}};
  return names;
}

const std::vector<std::pair<std::string, ForceMode2D>>& EnumNames<ForceMode2D>::table() {
  static const std::vector<std::pair<std::string, ForceMode2D>> names{{"Force", ForceMode2D::Force},
                                                                      {"Impulse", ForceMode2D::Impulse}};
  return names;
}

Rigidbody2D::~Rigidbody2D() { DestroyBody(false); }

void Rigidbody2D::OnEnable() {
  // Set before EnsureBody, since both the body definition and CurrentSettings read it. A body that
  // already exists is enabled by the ApplySettings call.
  enabledByHooks_ = true;
  if (EnsureBody()) ApplySettings();
  Changed();
}

void Rigidbody2D::OnDisable() {
  enabledByHooks_ = false;
  reportedPose_ = false;  // enabled again, it may say so again
  // The body is kept and only disabled. Inside a step Box2D refuses this, so applied_.enabled
  // stays as it was and the mark from Changed lets the next PreStep do it.
  if (body_ && !world_->locked()) {
    world_->BodiesWritten();
    body_->SetEnabled(false);
    applied_.enabled = false;
  }
  Changed();
}

// Without a body there is nothing to mark: EnsureBody reads the stored fields when it makes one.
void Rigidbody2D::Changed() {
  if (world_ && body_) world_->Mark(*this);
}

void Rigidbody2D::TransformChanged(const void* writer) {
  // Its own taking up of a step needs no second look.
  if (writer != static_cast<const void*>(this)) Changed();
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  bodyType_ = type;
  Changed();
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  Changed();
}

void Rigidbody2D::SetDrag(float drag) {
  drag_ = drag;
  Changed();
}

void Rigidbody2D::SetAngularDrag(float drag) {
  angularDrag_ = drag;
  Changed();
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
  freezeRotation_ = freeze;
  Changed();
}

void Rigidbody2D::SetIsBullet(bool bullet) {
  isBullet_ = bullet;
  Changed();
}

void Rigidbody2D::SetSimulated(bool simulated) {
  simulated_ = simulated;
  Changed();
}

void Rigidbody2D::OnDestroy() { DestroyBody(true); }

// Filled by position, so the order must match the members of Settings. The last value combines two
// switches: `simulated` alone does not enable a body whose component is disabled.
Rigidbody2D::Settings Rigidbody2D::CurrentSettings() const {
  return {bodyType_, authoredMass_, gravityScale_,
          drag_,     angularDrag_,  freezeRotation_,
          isBullet_, simulated_,    enabledByHooks_ && simulated_};
}

// Negative values pass unless nonNegative is set: a gravityScale of -1 is accepted, a drag of -1
// is logged and refused. NaN and infinity are refused in both cases.
bool Rigidbody2D::Sane(const char* field, float value, bool nonNegative) const {
  if (std::isfinite(value) && (!nonNegative || value >= 0)) return true;
  LogError(SourcePrefix(gameObject()), "Rigidbody2D on '", ObjectPath(gameObject()), "': ", field, " ", value,
           " is not usable; ignored");
  return false;
}

// Returns the existing body or makes one at the transform's pose. The result is null without a
// world, during a step, while destruction is pending or for a pose out of range, so callers must
// test it.
b2Body* Rigidbody2D::EnsureBody() {
  if (body_) return body_;
  PhysicsWorld* w = PhysicsWorld::Of(*this);
  if (!w || w->locked() || destroyPending()) return nullptr;
  const glm::vec3 p3 = transform().position();
  const glm::vec2 p{p3.x, p3.y};
  const float degrees = transform().rotation();
  if (!UsablePosition(p) || !UsableAngle(degrees)) {
    if (!reportedPose_)
      LogError(SourcePrefix(gameObject()), "Rigidbody2D on '", ObjectPath(gameObject()), "': pose ", Format(p), " at ",
               degrees, " degrees is out of the physics' range; no body made");
    reportedPose_ = true;
    return nullptr;
  }
  b2BodyDef def;
  def.type = ToBox2D(bodyType_);
  def.position.Set(p.x, p.y);
  def.angle = degrees * kDegToRad;
  def.enabled = enabledByHooks_ && simulated_;
  // Lets code that holds only the b2Body find its way back to this component.
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  body_ = w->box2d().CreateBody(&def);
  w->Add(*this);
  // All three poses start equal, so the first frame does not blend from the origin and PreStep
  // sees no move by code.
  written_ = previous_ = current_ = {p, degrees};
  Watch(transform());
  Changed();  // looked at before the next step (also when moved to a new scene's world)
  // Everything is applied, because applied_ may still describe an earlier body.
  ApplySettings(true);
  // Colliders below that sit on another body (or on their own) belong to this one now.
  for (Collider2D* c : gameObject().GetComponentsInChildren<Collider2D>(true))
    if (c->built_ && c->rigidbody_ != this && c->FindRigidbody() == this) c->Build();
  return body_;
}

// The destructor passes false, so its colliders stay without a body; OnDestroy passes true, and
// those still enabled build themselves again.
void Rigidbody2D::DestroyBody(bool reattachColliders) {
  std::vector<Collider2D*> colliders;
  // Emptied before the calls below, so that a collider attaching or detaching cannot change the
  // list being walked.
  colliders.swap(attached_);
  for (Collider2D* c : colliders) c->BodyGone();  // their fixtures go with the body
  if (body_ && world_) {
    world_->box2d().DestroyBody(body_);
    world_->Remove(*this);
  }
  // Cleared before the rebuild, so that no collider can reach the destroyed body through this
  // component.
  body_ = nullptr;
  world_ = nullptr;
  if (reattachColliders)
    for (Collider2D* c : colliders)
      if (c->enabledByHooks_ && !c->destroyPending()) c->Build();
}

// Forgets the body without destroying it, as it goes with its world. The velocities are read from
// it first, so this must run while the Box2D body still exists.
void Rigidbody2D::WorldGone() {
  if (body_) {
    const b2Vec2 v = body_->GetLinearVelocity();
    carriedVelocity_ = {v.x, v.y};
    carriedAngular_ = body_->GetAngularVelocity();
  }
  body_ = nullptr;
  world_ = nullptr;
  pending_ = false;
  visited_ = -1;
  awakeAt_ = -1;
  attached_.clear();
}

// Makes a body in the world the component lives in now and gives it the velocities WorldGone kept.
// The pose needs no carrying, since EnsureBody takes it from the transform. carriedAngular_ is in
// Box2D's radians per second and goes back unconverted.
void Rigidbody2D::Rehome() {
  PhysicsWorld* w = PhysicsWorld::Of(*this);
  if (!w || !enabledByHooks_ || destroyPending() || !EnsureBody()) return;
  world_->BodiesWritten();
  body_->SetLinearVelocity(b2Vec2(carriedVelocity_.x, carriedVelocity_.y));
  body_->SetAngularVelocity(carriedAngular_);
}

void Rigidbody2D::Attach(Collider2D& c) {
  // Attaching twice keeps one entry, so DestroyBody tells a collider once.
  if (std::find(attached_.begin(), attached_.end(), &c) == attached_.end()) attached_.push_back(&c);
}

void Rigidbody2D::Detach(Collider2D& c) {
  attached_.erase(std::remove(attached_.begin(), attached_.end(), &c), attached_.end());
}

// Compares the wanted settings with applied_ and writes only the differences, or everything when
// `all` is set. During a step it returns with applied_ unchanged, so the difference is still found
// the next time.
void Rigidbody2D::ApplySettings(bool all) {
  if (!body_ || world_->locked()) return;
  const Settings want = CurrentSettings();
  if (all || !(want == applied_)) world_->BodiesWritten();  // a NaN counts as a change here
  bool massChanged = all;
  if (all || want.bodyType != applied_.bodyType) {
    // Changing the type or the fixed rotation makes Box2D recompute the mass from the fixtures'
    // densities. That would lose the authored mass, hence massChanged and the later ApplyMass.
    body_->SetType(ToBox2D(want.bodyType));
    massChanged = true;
  }
  if (all || want.freezeRotation != applied_.freezeRotation) {
    body_->SetFixedRotation(want.freezeRotation);
    massChanged = true;
  }
  // Bit equality, so that a NaN field counts as unchanged rather than as new every step.
  if (!SameBits(want.mass, applied_.mass)) {
    // Called for its log line only; ApplyMass tests the value itself and falls back to the
    // densities.
    Sane("mass", want.mass, false);
    massChanged = true;
  }
  if (all || !SameBits(want.gravityScale, applied_.gravityScale))
    body_->SetGravityScale(Sane("gravityScale", want.gravityScale, false) ? want.gravityScale : 1.0f);
  if (all || !SameBits(want.drag, applied_.drag))
    body_->SetLinearDamping(Sane("drag", want.drag, true) ? want.drag : 0.0f);
  if (all || !SameBits(want.angularDrag, applied_.angularDrag))
    body_->SetAngularDamping(Sane("angularDrag", want.angularDrag, true) ? want.angularDrag : 0.0f);
  if (all || want.isBullet != applied_.isBullet) body_->SetBullet(want.isBullet);
  const bool enable = all || want.enabled != applied_.enabled;
  // Must come before ApplyMass, which reads the authored mass from applied_.
  applied_ = want;
  if (massChanged) ApplyMass();
  if (enable && body_->IsEnabled() != want.enabled) body_->SetEnabled(want.enabled);
}

void Rigidbody2D::ApplyMass() {
  if (!body_ || world_->locked() || body_->GetType() != b2_dynamicBody) return;
  world_->BodiesWritten();
  // `total` weighs each shape by its collider's density, `unit` by a density of 1. The second
  // supplies a center and a spread when all densities are 0 and `total` weighs nothing.
  ShapeMass total, unit;
  for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
    const Collider2D* c = ContactRecorder::ColliderOf(f);
    const float d = c ? c->density() : 0.0f;
    total = Combine(total, MassOf(*f->GetShape(), std::isfinite(d) && d > 0 ? d : 0.0));
    unit = Combine(unit, MassOf(*f->GetShape(), 1.0));
  }
  const float wanted = applied_.mass;
  ShapeMass chosen = total;
  if (std::isfinite(wanted) && wanted > 0) {
    // The authored mass, spread as the shapes are.
    const ShapeMass& spread = total.mass > 0 ? total : unit;
    chosen.mass = wanted;
    chosen.center = spread.center;
    // Inertia grows in proportion to mass: shapes of mass 3 and inertia 1.5 given an authored mass
    // of 6 get an inertia of 3.
    chosen.inertia = spread.mass > 0 ? spread.inertia * (wanted / spread.mass) : 0;
  }
  b2MassData md;
  if (chosen.mass > 0 && std::isfinite(chosen.mass)) {
    md.mass = float(chosen.mass);
    md.center.Set(float(chosen.center.x), float(chosen.center.y));
    md.I = SafeInertia(md.mass, md.center, chosen.inertia);
  } else {
    // Nothing weighs anything: Box2D's own default of a unit point mass.
    md.mass = 1;
    md.center.SetZero();
    md.I = 0;
  }
  body_->SetMassData(&md);
}

void Rigidbody2D::Teleport(const glm::vec2& p, float degrees) {
  world_->BodiesWritten();
  body_->SetTransform(b2Vec2(p.x, p.y), degrees * kDegToRad);
  // SetTransform does not wake a body, so a sleeping one moved into the air would hang there.
  if (body_->GetType() != b2_staticBody) body_->SetAwake(true);
  // With previous_ equal to current_ the jump is drawn at once instead of as a slide between the
  // two places.
  written_ = previous_ = current_ = {p, degrees};
}

void Rigidbody2D::WriteTransform(const Pose& pose) {
  Transform& t = transform();
  // Passes `this` as the writer, the value TransformChanged compares so that this write does not
  // mark the body again.
  const Transform::Quiet own(t, this);
  t.SetWorldPose(pose.position, pose.degrees);
  // Read back: under a parent the round trip may not be exact, and the next step compares.
  const glm::vec3 back = t.position();
  written_ = {{back.x, back.y}, t.rotation()};
}

// Brings the body up to date before a step, or before a query when inStep is false. A query leaves
// MovePosition and MoveRotation requests waiting and moves a kinematic body at once, as no step
// follows in which it could travel.
void Rigidbody2D::PreStep(float dt, bool inStep) {
  if (!body_) return;
  // Worked out now, so that the next change of the transform is told again.
  const Transform& t = transform();
  const glm::vec3 p3 = t.position();
  // Comes first because it may enable the body or change its type, and both are read just below.
  ApplySettings();
  if (!body_->IsEnabled()) return;
  const bool kinematic = body_->GetType() == b2_kinematicBody;
  const glm::vec2 p{p3.x, p3.y};
  const float degrees = t.rotation();
  if (p != written_.position || degrees != written_.degrees) {
    if (!UsablePosition(p) || !UsableAngle(degrees)) {
      if (!reportedPose_)
        LogError(SourcePrefix(gameObject()), "Rigidbody2D on '", ObjectPath(gameObject()), "': moved to ", Format(p),
                 " at ", degrees, " degrees, out of the physics' range; the body stays");
      // written_ is left alone, so the difference is found again at each look, while this flag
      // keeps the message to one until a usable pose arrives.
      reportedPose_ = true;
    } else {
      reportedPose_ = false;
      const b2Vec2 bp = body_->GetPosition();
      // Box2D caps how far a body moves and turns in one step. Half of each cap, 1 unit and 45
      // degrees at its default settings, still counts as travel; anything larger is a jump.
      const bool small = std::hypot(p.x - bp.x, p.y - bp.y) <= 0.5f * b2_maxTranslation &&
                         std::fabs(degrees * kDegToRad - body_->GetAngle()) <= 0.25f * b2_pi;
      if (inStep && kinematic && small) {
        // Moved a little by code (a tween, a script): travel there during the step so that
        // the bodies in the way are pushed, then settle exactly on the transform's pose.
        following_ = true;
        // The transform already holds this pose, so PostStep has nothing to write back.
        followWrite_ = false;
        followTarget_ = {p, degrees};
        written_ = {p, degrees};
      } else {
        Teleport(p, degrees);
      }
    }
  }
  if (inStep && (hasMoveTarget_ || hasRotateTarget_)) {
    // A request for one part keeps the other: with current_ at 30 degrees, MovePosition to (1, 0)
    // gives (1, 0) at 30 degrees. A move by code found just above serves as the base instead.
    Pose target = following_ ? followTarget_ : current_;
    if (hasMoveTarget_) target.position = moveTarget_.position;
    if (hasRotateTarget_) target.degrees = moveTarget_.degrees;
    // A request lasts for one step. A static body takes neither branch below, so its request is
    // dropped.
    hasMoveTarget_ = hasRotateTarget_ = false;
    if (kinematic) {
      following_ = true;
      followWrite_ = true;
      followTarget_ = target;
    } else if (body_->GetType() == b2_dynamicBody) {
      Teleport(target.position, target.degrees);
      WriteTransform(target);
    }
  }
  // Replaces the body's velocity for this step by the one that covers the distance in dt: 0.5
  // units in 0.02 seconds is 25 units per second. The real velocity is saved for PostStep to
  // restore.
  if (following_) {
    const b2Vec2 v = body_->GetLinearVelocity();
    followSavedVelocity_ = {v.x, v.y};
    followSavedAngular_ = body_->GetAngularVelocity();
    const b2Vec2 bp = body_->GetPosition();
    body_->SetLinearVelocity(b2Vec2((followTarget_.position.x - bp.x) / dt, (followTarget_.position.y - bp.y) / dt));
    body_->SetAngularVelocity((followTarget_.degrees * kDegToRad - body_->GetAngle()) / dt);
  }
}

// Takes the step's result into current_ and the transform. The result tells whether this body
// needs a look after the next step too.
bool Rigidbody2D::PostStep() {
  if (!body_ || !body_->IsEnabled()) return false;
  previous_ = current_;
  if (following_) {
    following_ = false;
    body_->SetLinearVelocity(b2Vec2(followSavedVelocity_.x, followSavedVelocity_.y));
    body_->SetAngularVelocity(followSavedAngular_);
    // Sets the exact target, because rounding or Box2D's caps may have left the body short of it.
    body_->SetTransform(b2Vec2(followTarget_.position.x, followTarget_.position.y), followTarget_.degrees * kDegToRad);
    current_ = followTarget_;
    if (followWrite_) WriteTransform(current_);
    return true;
  }
  if (body_->GetType() == b2_staticBody) return false;
  const b2Vec2 bp = body_->GetPosition();
  const Pose now{{bp.x, bp.y}, body_->GetAngle() * kRadToDeg};
  if (now.position != current_.position || now.degrees != current_.degrees) {
    current_ = now;
    WriteTransform(now);
  }
  // Asleep and drawn where it rests: nothing to look at until something wakes or moves it.
  return body_->IsAwake() || previous_.position != current_.position || previous_.degrees != current_.degrees;
}

bool Rigidbody2D::InterpolatedPose(float alpha, glm::vec2& position, float& degrees) const {
  const Transform& t = transform();
  const glm::vec3 p3 = t.position();
  const float r = t.rotation();
  // Code has written the transform since the last agreement, so its pose is used as it is, not the
  // blend.
  const bool moved = p3.x != written_.position.x || p3.y != written_.position.y || r != written_.degrees;
  if (!body_ || !body_->IsEnabled() || body_->GetType() == b2_staticBody || moved) {
    position = {p3.x, p3.y};
    degrees = r;
    return body_ != nullptr;
  }
  const float a = std::clamp(alpha, 0.0f, 1.0f);
  // With previous_ at x = 2 and current_ at x = 4, an alpha of 0.25 gives 2.5. Angles blend as
  // plain numbers, so 350 to 370 passes through 360.
  position = previous_.position + (current_.position - previous_.position) * a;
  degrees = previous_.degrees + (current_.degrees - previous_.degrees) * a;
  return true;
}

glm::vec2 Rigidbody2D::velocity() const {
  if (!body_) return {0, 0};
  const b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(const glm::vec2& v) {
  if (!Finite(v)) {
    LogError(SourcePrefix(gameObject()), "Rigidbody2D on '", ObjectPath(gameObject()), "': velocity ", Format(v),
             " is not usable; ignored");
    return;
  }
  // Without a body the value is dropped, not kept for a later one.
  if (!body_) return;
  world_->BodiesWritten();
  body_->SetLinearVelocity(b2Vec2(v.x, v.y));
}

float Rigidbody2D::angularVelocity() const { return body_ ? body_->GetAngularVelocity() * kRadToDeg : 0.0f; }

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  if (!Sane("angular velocity", degreesPerSecond, false)) return;
  if (!body_) return;
  world_->BodiesWritten();
  body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

float Rigidbody2D::mass() const {
  // Here 0 means that no usable mass was authored; the value from the densities exists only once
  // there is a body.
  if (!body_) return std::isfinite(authoredMass_) && authoredMass_ > 0 ? authoredMass_ : 0.0f;
  // Takes in changes still waiting for the next step, such as a new body type. During a step it
  // does nothing, and the mass in force is returned.
  const_cast<Rigidbody2D*>(this)->ApplySettings();
  return body_->GetMass();
}

void Rigidbody2D::SetMass(float kilograms) {
  authoredMass_ = kilograms;
  // Applied at once, unlike in the other setters. Should the world be in a step, the mark from
  // Changed leaves it to the next PreStep.
  ApplySettings();
  Changed();
}

glm::vec2 Rigidbody2D::position() const {
  // The body's own pose: after code writes the transform the two differ until the next PreStep.
  if (body_) return {body_->GetPosition().x, body_->GetPosition().y};
  const glm::vec3 p = transform().position();
  return {p.x, p.y};
}

float Rigidbody2D::rotation() const { return body_ ? body_->GetAngle() * kRadToDeg : transform().rotation(); }

void Rigidbody2D::AddForce(const glm::vec2& force, ForceMode2D mode) {
  if (!Finite(force)) {
    LogError(SourcePrefix(gameObject()), "Rigidbody2D on '", ObjectPath(gameObject()), "': force ", Format(force),
             " is not usable; ignored");
    return;
  }
  if (!body_) return;
  // Box2D ignores pushes on bodies that are not dynamic, so a body just switched to Dynamic must
  // get its new type first or the push is lost.
  if (pending_) ApplySettings();  // (a body not marked has its settings applied)
  world_->BodiesWritten();
  // An impulse of 10 on a mass of 2 adds 5 to the velocity at once. A force of 10 acts over the
  // next step: at 0.02 seconds it adds 0.1.
  if (mode == ForceMode2D::Impulse) body_->ApplyLinearImpulseToCenter(b2Vec2(force.x, force.y), true);
  else body_->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
}

void Rigidbody2D::AddForceAtPosition(const glm::vec2& force, const glm::vec2& at, ForceMode2D mode) {
  if (!Finite(force) || !UsablePosition(at)) {
    LogError(SourcePrefix(gameObject()), "Rigidbody2D on '", ObjectPath(gameObject()), "': force ", Format(force),
             " at ", Format(at), " is not usable; ignored");
    return;
  }
  if (!body_) return;
  if (pending_) ApplySettings();  // (a body not marked has its settings applied)
  world_->BodiesWritten();
  // `at` is a world point; off the center of mass the push also turns the body.
  if (mode == ForceMode2D::Impulse) body_->ApplyLinearImpulse(b2Vec2(force.x, force.y), b2Vec2(at.x, at.y), true);
  else body_->ApplyForce(b2Vec2(force.x, force.y), b2Vec2(at.x, at.y), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (!Sane("torque", torque, false) || !body_) return;
  if (pending_) ApplySettings();
  world_->BodiesWritten();
  // Torque is passed on unconverted, so an impulse divided by the inertia gives radians per
  // second, not degrees.
  if (mode == ForceMode2D::Impulse) body_->ApplyAngularImpulse(torque, true);
  else body_->ApplyTorque(torque, true);
}

void Rigidbody2D::MovePosition(const glm::vec2& p) {
  if (!UsablePosition(p)) {
    LogError(SourcePrefix(gameObject()), "Rigidbody2D on '", ObjectPath(gameObject()), "': MovePosition to ", Format(p),
             " is not usable; ignored");
    return;
  }
  // Only stored: the next PreStep inside a step uses it, and a second call before then replaces
  // the first. Made without a body, the request waits until there is one.
  hasMoveTarget_ = true;
  moveTarget_.position = p;
  Changed();
}

void Rigidbody2D::MoveRotation(float degrees) {
  if (!UsableAngle(degrees)) {
    LogError(SourcePrefix(gameObject()), "Rigidbody2D on '", ObjectPath(gameObject()), "': MoveRotation to ", degrees,
             " is not usable; ignored");
    return;
  }
  hasRotateTarget_ = true;
  moveTarget_.degrees = degrees;
  Changed();
}

bool Rigidbody2D::IsAwake() const { return body_ && body_->IsAwake(); }

void Rigidbody2D::WakeUp() {
  if (!body_) return;
  world_->BodiesWritten();
  body_->SetAwake(true);
}

void Rigidbody2D::Sleep() {
  if (!body_) return;
  world_->BodiesWritten();
  // Box2D also clears the velocities and gathered forces here, so a moving body stops.
  body_->SetAwake(false);
}

REGISTER_TYPE(Rigidbody2D, Component) {
  t.field("bodyType", &Rigidbody2D::bodyType, &Rigidbody2D::SetBodyType);
  // Reads authoredMass, not mass(), so a mass worked out from densities is not taken for an
  // authored one.
  t.field("mass", &Rigidbody2D::authoredMass, &Rigidbody2D::SetMass);
  t.field("gravityScale", &Rigidbody2D::gravityScale, &Rigidbody2D::SetGravityScale);
  t.field("drag", &Rigidbody2D::drag, &Rigidbody2D::SetDrag);
  t.field("angularDrag", &Rigidbody2D::angularDrag, &Rigidbody2D::SetAngularDrag);
  t.field("freezeRotation", &Rigidbody2D::freezeRotation, &Rigidbody2D::SetFreezeRotation);
  t.field("isBullet", &Rigidbody2D::isBullet, &Rigidbody2D::SetIsBullet);
  t.field("simulated", &Rigidbody2D::simulated, &Rigidbody2D::SetSimulated);
  t.op("WakeUp", &Rigidbody2D::WakeUp);
  t.op("Sleep", &Rigidbody2D::Sleep);
}

}  // namespace engine
