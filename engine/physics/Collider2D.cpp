/*
 * Turns a collider's fields and transform into one Box2D fixture and keeps the two in step.
 * Setters and transform changes only mark the collider with its PhysicsWorld; PreStep or Refresh
 * later compares a key of the shape's inputs with the one taken at the last build, and rebuilds if
 * they differ. With a Rigidbody2D on the object or above it the fixture hangs on that body, else
 * on a static body of the collider's own, which PreStep moves after the transform. Bounds and
 * point queries refresh the shape first, while IsTouching reads the contacts as they stand.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/ContactRecorder.h"
#include "engine/physics/PhysicsHelpers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCheck.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {

// Compared as bits so that a NaN equals itself: with == a NaN field would look changed at every
// check and be rebuilt and logged each time.
bool SameBits(const std::vector<float>& a, const std::vector<float>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0);
}

bool UsableMaterial(float v) { return std::isfinite(v) && v >= 0; }

}  // namespace

Collider2D::~Collider2D() {
  // Before the removal, because DropFixture destroys Box2D objects only while `world_` is set.
  DropFixture();
  if (world_) world_->Remove(*this);
}

std::string Collider2D::LogName() const {
  const TypeInfo* type = typeInfo();
  return SourcePrefix(gameObject()) + (type ? type->name : std::string("Collider2D")) + " on '" +
         ObjectPath(gameObject()) + "'";
}

Rigidbody2D* Collider2D::FindRigidbody() const { return gameObject().GetComponentInParent<Rigidbody2D>(); }

// Once built, the answer is the body the shape was built on, which can lag behind a reparent until
// the next build; before that the hierarchy is searched.
Rigidbody2D* Collider2D::attachedRigidbody() const { return built_ ? rigidbody_ : FindRigidbody(); }

void Collider2D::OnEnable() {
  enabledByHooks_ = true;
  PhysicsWorld* w = PhysicsWorld::Of(*this);
  // Without a world the enabled flag is all that is kept, and Rehome can build the collider later.
  if (!w) return;
  if (world_ != w) {
    if (world_) world_->Remove(*this);
    w->Add(*this);
  }
  Build();
  Watch(transform());
  // Marked although Build has just run: Build gives up while the world is locked, and the mark
  // asks for another look.
  ShapeChanged();
}

// Touches no fixture, so several setters in a row can be met by a single rebuild.
void Collider2D::ShapeChanged() {
  if (world_ && enabledByHooks_) world_->Mark(*this);
}

// For a plain move of a collider without a body both pointers are null. Hence the test of `writer`
// itself: the comparison alone would match and the move would be lost.
void Collider2D::TransformChanged(const void* writer) {
  // Its body taking up a step moves the shape with it: nothing to rebuild.
  if (writer && writer == static_cast<const void*>(rigidbody_)) return;
  ShapeChanged();
}

void Collider2D::SetIsTrigger(bool trigger) {
  isTrigger_ = trigger;
  ShapeChanged();
}

void Collider2D::SetOffset(const glm::vec2& offset) {
  offset_ = offset;
  ShapeChanged();
}

void Collider2D::SetDensity(float density) {
  density_ = density;
  ShapeChanged();
}

void Collider2D::SetFriction(float friction) {
  friction_ = friction;
  ShapeChanged();
}

void Collider2D::SetBounciness(float bounciness) {
  bounciness_ = bounciness;
  ShapeChanged();
}

void Collider2D::OnDisable() {
  enabledByHooks_ = false;
  // A bad pose is then logged afresh after the next enable.
  reportedPose_ = false;
  DropFixture();
  built_ = false;
  if (world_) world_->Remove(*this);
}

// May follow OnDisable: with the pointers already null, DropFixture has nothing left to destroy.
void Collider2D::OnDestroy() {
  enabledByHooks_ = false;
  DropFixture();
  built_ = false;
  if (world_) world_->Remove(*this);
}

// The length varies with the depth below the body. A box on the body's own object gives 2 + 6 + 2
// = 10 floats; one level below it, 5 more make 15.
void Collider2D::MakeKey(std::vector<float>& key) const {
  key.clear();
  AppendKey(key);
  key.push_back(isTrigger_ ? 1.0f : 0.0f);
  key.push_back(offset_.x);
  key.push_back(offset_.y);
  key.push_back(density_);
  key.push_back(friction_);
  key.push_back(bounciness_);
  // The placement of the shape on its body: local values of the chain below the body...
  const Transform* bodyTransform = rigidbody_ ? &rigidbody_->transform() : &transform();
  // Stops short of the body's transform, so a moving body does not change the key. Without a body
  // the loop does not run at all, and PreStep compares the pose separately.
  for (const Transform* t = &transform(); t && t != bodyTransform; t = t->parent()) {
    const glm::vec3& p = t->localPosition();
    const glm::vec3& s = t->localScale();
    key.insert(key.end(), {p.x, p.y, t->localRotation(), s.x, s.y});
  }
  // ...and the scale it ends up with.
  const glm::vec3 scale = transform().lossyScale();
  key.push_back(scale.x);
  key.push_back(scale.y);
}

bool Collider2D::KeyChanged() const {
  static std::vector<float> scratch;  // the main thread's, reused every step
  MakeKey(scratch);
  // The parent is compared as well, since a new parent may leave every number the same and yet
  // bring another body.
  return !SameBits(scratch, key_) || transform().parent() != parentAtBuild_;
}

void Collider2D::Build() {
  DropFixture();
  built_ = false;
  if (!world_ || world_->locked() || destroyPending()) return;
  world_->BodiesWritten();
  // The body first: making it may move other colliders onto it, never this one (not built).
  Rigidbody2D* rb = FindRigidbody();
  b2Body* rbBody = rb ? rb->EnsureBody() : nullptr;
  // From here on the collider counts as built even if a check below gives up. The key is taken
  // too, so a refused size or material is logged once and tried again only when the key changes.
  built_ = true;
  rigidbody_ = rb;
  if (rb) rb->Attach(*this);
  // Needs `rigidbody_` set first, as MakeKey walks up to that body; a key made without it could
  // differ at the next check and cause a needless rebuild.
  MakeKey(key_);
  parentAtBuild_ = transform().parent();
  if (rb && !rbBody) return;  // the body could not be made (logged)

  LocalShape local;
  std::string problem;
  if (!Describe(local, problem)) {
    if (!problem.empty()) LogError(LogName(), ": ", problem, "; no collider made");
    return;
  }
  if (!Finite(offset_) || !UsableMaterial(density_) || !UsableMaterial(friction_) || !UsableMaterial(bounciness_)) {
    LogError(LogName(), ": offset ", Format(offset_), ", density ", density_, ", friction ", friction_, ", bounciness ",
             bounciness_, ": these must be finite and not negative; no collider made");
    return;
  }
  const glm::vec3 scale = transform().lossyScale();
  // A scale of 0 would flatten the shape. Negative scales pass and mirror it.
  if (!std::isfinite(scale.x) || !std::isfinite(scale.y) || scale.x == 0 || scale.y == 0) {
    LogError(LogName(), ": scale ", Format({scale.x, scale.y}), " leaves no shape; no collider made");
    return;
  }

  // Fixture shapes are given in the space of the body that carries them, hence the body's
  // transform when there is one.
  const Transform& frame = rb ? rb->transform() : transform();
  b2CircleShape circle;
  b2PolygonShape polygon;
  const b2Shape* shape = nullptr;
  if (local.circle) {
    const glm::vec2 c = BodyFramePoint(transform(), frame, local.center);
    // A radius of 0.5 under scale (2, -3) becomes 0.5 * 3 = 1.5.
    const float r = local.radius * std::fmax(std::fabs(scale.x), std::fabs(scale.y));
    // Checked again after scaling: a valid radius times a valid scale can still overflow or fall
    // to 0.
    if (!UsablePosition(c) || !std::isfinite(r) || !(r > 0) || r > kMaxWorldCoordinate) {
      LogError(LogName(), ": circle at ", Format(c), " of radius ", r,
               " is out of the physics' range; no collider made");
      return;
    }
    circle.m_p.Set(c.x, c.y);
    circle.m_radius = r;
    shape = &circle;
  } else {
    std::vector<glm::vec2> points;
    points.reserve(local.points.size());
    for (const glm::vec2& p : local.points) points.push_back(BodyFramePoint(transform(), frame, p));
    std::vector<glm::vec2> welded;
    if (!CheckPolygon(points, &problem, &welded)) {
      LogError(LogName(), ": degenerate polygon: ", problem, "; no collider made");
      return;
    }
    // Fixed room, so CheckPolygon must not let through more than b2_maxPolygonVertices welded
    // points.
    b2Vec2 vertices[b2_maxPolygonVertices];
    for (size_t i = 0; i < welded.size(); ++i) vertices[i].Set(welded[i].x, welded[i].y);
    polygon.Set(vertices, int32(welded.size()));
    shape = &polygon;
  }

  b2Body* body = rbBody;
  if (!body) {
    const glm::vec3 p3 = transform().position();
    const glm::vec2 p{p3.x, p3.y};
    const float degrees = transform().rotation();
    if (!UsablePosition(p) || !UsableAngle(degrees)) {
      if (!reportedPose_)
        LogError(LogName(), ": pose ", Format(p), " at ", degrees,
                 " degrees is out of the physics' range; no collider made");
      reportedPose_ = true;
      return;
    }
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position.Set(p.x, p.y);
    def.angle = degrees * kDegToRad;
    body = world_->box2d().CreateBody(&def);
    // Kept in the transform's own units, so PreStep can compare exactly, without rounding from the
    // turn into radians.
    writtenPosition_ = p;
    writtenRotation_ = degrees;
  }
  b2FixtureDef fd;
  fd.shape = shape;
  fd.density = 0;  // the body's mass is computed by Rigidbody2D::ApplyMass
  fd.friction = friction_;
  fd.restitution = bounciness_;
  fd.isSensor = isTrigger_;
  // The way back from a fixture to its collider. It holds because the destructor drops the fixture
  // before the collider is gone.
  fd.userData.pointer = reinterpret_cast<uintptr_t>(this);
  body_ = body;
  fixture_ = body->CreateFixture(&fd);
  if (rb) rb->ApplyMass();
}

// Can be called at any time and repeatedly: it ends with all three pointers null, and null
// pointers skip the work. With `updateMass` false the body's mass is left as it was, for the
// caller to see to.
void Collider2D::DropFixture(bool updateMass) {
  if (fixture_ && body_ && world_) {
    world_->BodiesWritten();  // a shape gone wakes what rested on it
    if (!rigidbody_) {
      // Destroying the body takes its fixture along; a body shared with other colliders loses only
      // this one's.
      world_->box2d().DestroyBody(body_);
    } else {
      body_->DestroyFixture(fixture_);
      if (updateMass) rigidbody_->ApplyMass();
    }
  }
  // Outside the test above, because Build attaches before it checks the shape: a refused collider
  // is attached without having a fixture.
  if (rigidbody_) rigidbody_->Detach(*this);
  fixture_ = nullptr;
  body_ = nullptr;
  rigidbody_ = nullptr;
}

// Only forgets the pointers and destroys nothing, so it is for a body that is already gone or
// going; DropFixture is the one that destroys.
void Collider2D::BodyGone() {
  fixture_ = nullptr;
  body_ = nullptr;
  rigidbody_ = nullptr;
}

void Collider2D::WorldGone() {
  BodyGone();
  world_ = nullptr;
  pending_ = false;
  // With this false, attachedRigidbody searches the hierarchy again.
  built_ = false;
}

// Joins a world without leaving one first, unlike OnEnable, so it fits a collider whose old world
// is gone.
void Collider2D::Rehome() {
  PhysicsWorld* w = PhysicsWorld::Of(*this);
  if (!w || !enabledByHooks_ || destroyPending()) return;
  w->Add(*this);
  Build();
}

void Collider2D::PreStep() {
  if (!enabledByHooks_) return;
  if (KeyChanged()) {
    // A build also places a static body at the current pose, so nothing is left to move.
    Build();
    return;
  }
  // A shape on a Rigidbody2D is carried by that body.
  if (!fixture_ || rigidbody_) return;
  // A static collider of its own follows its transform.
  const glm::vec3 p3 = transform().position();
  const glm::vec2 p{p3.x, p3.y};
  const float degrees = transform().rotation();
  // Exact comparison is enough, as these are the very values last written; an unmoved collider
  // costs no Box2D call.
  if (p == writtenPosition_ && degrees == writtenRotation_) return;
  if (!UsablePosition(p) || !UsableAngle(degrees)) {
    if (!reportedPose_)
      LogError(LogName(), ": moved to ", Format(p), " at ", degrees, " degrees, out of the physics' range; it stays");
    // The written pose is left alone, so the move is tried again at each PreStep but logged once,
    // until a usable pose clears the flag.
    reportedPose_ = true;
    return;
  }
  reportedPose_ = false;
  world_->BodiesWritten();
  body_->SetTransform(b2Vec2(p.x, p.y), degrees * kDegToRad);
  writtenPosition_ = p;
  writtenRotation_ = degrees;
}

void Collider2D::Refresh() {
  // A collider whose fields and transforms nobody wrote since it was last looked at is not
  // marked, and its shape is as it was built.
  if (pending_ && enabledByHooks_ && world_ && !world_->locked() && KeyChanged()) Build();
}

// Call it only with a fixture present: the fallback reads `body_`.
b2Transform Collider2D::CurrentTransform() const {
  // From the transform rather than the body: right after creation and after code moved the
  // object they are where the transform says, even before a step took it up.
  const Transform& owner = rigidbody_ ? rigidbody_->transform() : transform();
  const glm::vec3 p = owner.position();
  const float degrees = owner.rotation();
  if (!UsablePosition({p.x, p.y}) || !UsableAngle(degrees)) return body_->GetTransform();
  return b2Transform(b2Vec2(p.x, p.y), b2Rot(degrees * kDegToRad));
}

Bounds Collider2D::bounds() const {
  const_cast<Collider2D*>(this)->Refresh();
  if (!fixture_) {
    const glm::vec3 p = transform().position();
    // Without a shape the result is a box of no size at the object's position.
    return Bounds({p.x, p.y, 0}, {0, 0, 0});
  }
  const b2Shape* shape = fixture_->GetShape();
  b2AABB box;
  shape->ComputeAABB(&box, CurrentTransform(), 0);
  // Box2D pads polygons with a skin; the bounds are the authored outline.
  const float skin = shape->GetType() == b2Shape::e_polygon ? shape->m_radius : 0.0f;
  return Bounds::FromMinMax({box.lowerBound.x + skin, box.lowerBound.y + skin, 0},
                            {box.upperBound.x - skin, box.upperBound.y - skin, 0});
}

glm::vec2 Collider2D::ClosestPoint(const glm::vec2& p) const {
  const_cast<Collider2D*>(this)->Refresh();
  // The point itself comes back when there is no shape, when it is not finite and, below, when it
  // lies inside.
  if (!fixture_ || !Finite(p)) return p;
  const b2Shape* shape = fixture_->GetShape();
  const b2Transform xf = CurrentTransform();
  const b2Vec2 q(p.x, p.y);
  if (shape->TestPoint(xf, q)) return p;
  if (shape->GetType() == b2Shape::e_circle) {
    const auto* c = static_cast<const b2CircleShape*>(shape);
    const b2Vec2 center = b2Mul(xf, c->m_p);
    b2Vec2 d = q - center;
    const float len = d.Normalize();
    // Normalize returns 0 for a vector too short to have a direction.
    if (len <= 0) return p;
    // For a circle of radius 1 at (0, 0) and the point (3, 4), the length is 5 and the direction
    // (0.6, 0.8), which is also the answer.
    const b2Vec2 on = center + c->m_radius * d;
    return {on.x, on.y};
  }
  b2DistanceInput input;
  input.proxyA.Set(shape, 0);
  // The point stands in as a shape of one vertex and no radius, already in world space, hence the
  // identity transform.
  input.proxyB.Set(&q, 1, 0.0f);
  input.transformA = xf;
  input.transformB.SetIdentity();
  input.useRadii = false;  // the outline itself, not Box2D's skin around it
  b2SimplexCache cache;
  // b2Distance reads the cache as a starting guess; a count of 0 says there is none.
  cache.count = 0;
  b2DistanceOutput output;
  b2Distance(&output, &cache, &input);
  return {output.pointA.x, output.pointA.y};
}

bool Collider2D::OverlapPoint(const glm::vec2& p) const {
  const_cast<Collider2D*>(this)->Refresh();
  return fixture_ && Finite(p) && fixture_->GetShape()->TestPoint(CurrentTransform(), b2Vec2(p.x, p.y));
}

// `results` is a buffer of fixed size that is not grown: the caller sizes it, and only the first
// entries, as many as the returned count, are written.
int Collider2D::OverlapCollider(const ContactFilter2D& filter, std::vector<Collider2D*>& results) const {
  if (results.empty() || !world_ || world_->locked()) return 0;
  // Everything where its transform says, this collider's shape up to date.
  world_->SyncTransforms();
  // Tested after the sync, which may have rebuilt or dropped this fixture.
  if (!fixture_ || !body_->IsEnabled()) return 0;

  struct Query : b2QueryCallback {
    const Collider2D* self;
    const ContactFilter2D* filter;
    std::vector<Collider2D*>* results;
    b2Transform xf;
    int count = 0;
    bool ReportFixture(b2Fixture* f) override {
      // Shapes on the same body are not reported as overlapping each other.
      if (f == self->fixture_ || f->GetBody() == self->body_) return true;
      Collider2D* other = ContactRecorder::ColliderOf(f);
      if (!other || other->destroyPending() || !filter->Accepts(*other)) return true;
      // The tree search only compares bounding boxes, so the shapes themselves are tested here.
      if (!b2TestOverlap(self->fixture_->GetShape(), 0, f->GetShape(), 0, xf, f->GetBody()->GetTransform()))
        return true;
      (*results)[size_t(count++)] = other;
      // False ends the search once the buffer is full: with room for 2, the second hit gives 2 <
      // 2.
      return size_t(count) < results->size();
    }
  } query;
  query.self = this;
  query.filter = &filter;
  query.results = &results;
  // The body's own pose will do here, unlike in the point queries, since the sync has just brought
  // the bodies up to date.
  query.xf = body_->GetTransform();
  b2AABB box;
  fixture_->GetShape()->ComputeAABB(&box, query.xf, 0);
  world_->box2d().QueryAABB(&query, box);
  return query.count;
}

// Contacts are updated by the physics step, so a fixture built since the last one touches nothing
// yet.
bool Collider2D::IsTouching(const Collider2D& other) const {
  if (!fixture_ || !other.fixture_) return false;
  for (const b2ContactEdge* e = body_->GetContactList(); e; e = e->next) {
    const b2Contact* c = e->contact;
    // Box2D keeps a contact as soon as the bounding boxes overlap, before the shapes meet.
    if (!c->IsTouching()) continue;
    const b2Fixture* a = c->GetFixtureA();
    const b2Fixture* b = c->GetFixtureB();
    // Either fixture may be A, as Box2D picks the order.
    if ((a == fixture_ && b == other.fixture_) || (a == other.fixture_ && b == fixture_)) return true;
  }
  return false;
}

REGISTER_TYPE(Collider2D, Component) {
  t.field("isTrigger", &Collider2D::isTrigger, &Collider2D::SetIsTrigger);
  t.field("offset", &Collider2D::offset, &Collider2D::SetOffset);
  t.field("density", &Collider2D::density, &Collider2D::SetDensity);
  t.field("friction", &Collider2D::friction, &Collider2D::SetFriction);
  t.field("bounciness", &Collider2D::bounciness, &Collider2D::SetBounciness);
}

}  // namespace engine
