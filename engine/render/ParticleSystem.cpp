#include "engine/render/ParticleSystem.h"

#include "engine/core/Angles.h"

#include <algorithm>
#include <bit>
#include <optional>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/EmissionCycle.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {

constexpr float kMinDuration = 0.01f;
// More than this many particles at once is a content mistake: their storage grows as needed.
constexpr int kMaxPooled = 4096;
constexpr int kMaxSteps = 1024;

glm::vec2 RandomDirection(Random& random) {
  const float a = random.Range(0.0f, 360.0f) * kDegToRad;
  return {std::cos(a), std::sin(a)};
}

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// The main camera's view, as drawn: its centre and half its width and height. Looked up once
// a frame for every system that has births to make.
struct View {
  std::uint64_t engine = 0;
  long frame = -1;
  double time = -1;
  bool exists = false;
  glm::vec2 center{0, 0}, half{0, 0};
};

const View& ViewThisFrame() {
  static View view;
  Engine& engine = Engine::current();
  const Time& time = engine.time();
  if (view.engine == engine.serial() && view.frame == time.frameCount && view.time == time.unscaledTime) return view;
  view.engine = engine.serial();
  view.frame = time.frameCount;
  view.time = time.unscaledTime;
  const Camera* cam = Camera::main();
  view.exists = cam != nullptr;
  if (cam) {
    const glm::vec3 p = cam->transform().position();
    const float h = std::fabs(cam->orthographicSize);
    view.center = {p.x, p.y};
    view.half = {h * std::fabs(cam->aspect()), h};
  }
  return view;
}

// What a particle's reach leaves out: the camera moving while the particle lives (its shake,
// a zoom out, the frames' order of updates), as a share of the view's height.
constexpr float kCameraSlack = 0.25f;

float HalfDiagonal(glm::vec2 size) { return 0.5f * std::sqrt(size.x * size.x + size.y * size.y); }

}  // namespace

void ParticleSystem::Play() {
  if (emitting_) return;
  if (!playing_) {
    cycleTime_ = 0;
    rateCarry_ = 0;
    hasLastEmitterPos_ = false;
    delayLeft_ = std::max(0.0f, main.startDelay);
  }
  playing_ = emitting_ = true;
  endPending_ = false;
}

void ParticleSystem::Stop() {
  if (emitting_) endPending_ = true;
  emitting_ = false;
  playing_ = false;
}

void ParticleSystem::Clear() {
  // The deaths still to come are forgotten (all of them are of living particles).
  if (clockOn_ && alive_ > 0)
    for (ClockStep& c : clock_) c.dying = 0;
  particles_.clear();
  alive_ = dead_ = aged_ = 0;
  ForgetSteps();
}

void ParticleSystem::Compact() const {
  if (dead_ == 0) return;
  particles_.erase(
      std::remove_if(particles_.begin(), particles_.end(), [this](const Particle& p) { return IsDead(p); }),
      particles_.end());
  dead_ = 0;
  aged_ = 0;
  while (aged_ < int(particles_.size()) && particles_[size_t(aged_)].dies == Particle::kAged) ++aged_;
}

void ParticleSystem::StartClock(float dt) {
  // The table reaches as far as the storage for steps (a longest life at 120 steps a second);
  // a step too short for that (slow motion) keeps every age added up step by step.
  const size_t length = clock_.size();
  if (length < 2) return;
  clock_[0].age = 0;
  for (size_t k = 1; k < length; ++k) clock_[k].age = clock_[k - 1].age + dt;
  const float longest = std::max(main.startLifetime.min, main.startLifetime.max);
  if (!(clock_.back().age >= longest)) {
    clockRefused_ = true;
    return;
  }
  clockOn_ = true;
  clockDt_ = dt;
  clockSteps_ = 1.0f / dt;
}

void ParticleSystem::StopClock() {
  if (!clockOn_) return;
  Compact();
  for (Particle& p : particles_) {
    if (p.dies == Particle::kAged) continue;
    p.age = clock_[now_ - p.born].age;
    p.dies = Particle::kAged;
  }
  aged_ = int(particles_.size());
  for (ClockStep& c : clock_) c.dying = 0;
  clockOn_ = false;
}

void ParticleSystem::PutOnClock(Particle& p) {
  // The first step whose age reaches the lifetime (which is above 0) is its death: near
  // lifetime / step, where the sums drift from the products by a step at most.
  const size_t length = clock_.size();
  size_t k = size_t(int(std::clamp(p.lifetime * clockSteps_, 1.0f, float(length - 1))));
  while (k < length && clock_[k].age < p.lifetime) ++k;
  while (k > 1 && clock_[k - 1].age >= p.lifetime) --k;
  if (k == length) {
    // Only a lifetime rounded past the longest: this length of step is aged step by step.
    StopClock();
    clockRefused_ = true;
    return;
  }
  p.born = now_;
  p.dies = now_ + std::uint32_t(k);
  ++clock_[p.dies & (length - 1)].dying;
}

void ParticleSystem::Age(float dt) {
  if (clockOn_ && dt != clockDt_) StopClock();
  if (dt != lastDt_) clockRefused_ = false;
  // A step as long as the last one starts the clock (a drawn game whose frames vary keeps
  // adding ages up); the particles alive before it go on adding up theirs.
  if (!clockOn_ && !clockRefused_ && dt == lastDt_) StartClock(dt);
  lastDt_ = dt;
  int died = 0;
  for (int i = 0; i < aged_; ++i) {
    Particle& p = particles_[size_t(i)];
    if (p.age >= p.lifetime) continue;  // died at an earlier step
    p.age += dt;
    died += p.age >= p.lifetime;
  }
  ++now_;
  if (clockOn_) {
    std::uint32_t& due = clock_[now_ & (clock_.size() - 1)].dying;
    died += int(due);
    due = 0;
  }
  alive_ -= died;
  dead_ += died;
}

void ParticleSystem::ForgetSteps() {
  steps_.clear();
  stepsBase_ = stepsTaken_;
}

void ParticleSystem::CatchUp() const {
  Compact();
  if (clockOn_)
    for (size_t i = size_t(aged_); i < particles_.size(); ++i) {
      Particle& p = particles_[i];
      p.age = clock_[now_ - p.born].age;
    }
  if (steps_.empty()) return;
  for (Particle& p : particles_) {
    for (std::uint32_t i = p.movedTo; i < stepsTaken_; ++i) {
      const Step& s = steps_[i - stepsBase_];
      p.velocity += s.gravity * s.dt;
      p.position += (p.velocity + p.addedVelocity) * s.dt;
    }
    p.movedTo = stepsTaken_;
  }
  steps_.clear();
  stepsBase_ = stepsTaken_;
}

void ParticleSystem::Emit(int count) {
  Random& random = Engine::current().effectsRandom();
  count = std::min(count, main.maxParticles - particleCount());
  const Birthplace at = Here();
  for (int i = 0; i < count; ++i) EmitOne(random, at);
}

void ParticleSystem::OnEnable() {
  destroyRequested_ = false;
  shapeReady_ = false;
  ReservePool();
  if (main.playOnAwake) Play();
}

void ParticleSystem::ReservePool() {
  // The storage for as many particles as the system can have alive at once, taken when it is
  // shown (an effect is made in the frame of its blast), so that emitting later allocates
  // nothing. A trail emits by distance, which cannot be foreseen: it starts with a little.
  double peak = 0;
  const double lifetime = std::max(0.0f, std::max(main.startLifetime.min, main.startLifetime.max));
  if (emission.enabled) {
    peak += double(std::max(0.0f, emission.rateOverTime)) * lifetime + 1;
    for (const ParticleBurst& b : emission.bursts) peak += double(std::max(0, std::max(b.count.min, b.count.max)));
    if (emission.rateOverDistance > 0) peak += 64;
    // Bursts of later cycles may overlap earlier ones still alive.
    const double duration = std::max(double(kMinDuration), double(main.duration));
    if (main.looping && lifetime > duration) peak *= std::ceil(lifetime / duration);
  }
  const double cap = double(std::clamp(main.maxParticles, 0, kMaxPooled));
  // Twice that: the dead wait in the list until they outnumber the living.
  particles_.reserve(2 * size_t(std::min(peak, cap)));
  // The steps of a longest life at up to 120 frames a second; a longer wait moves every
  // particle at once and starts again.
  stepsCapacity_ = size_t(std::clamp(lifetime * 120.0 + 16.0, 16.0, double(kMaxSteps)));
  steps_.reserve(stepsCapacity_);
  // The clock's ages and deaths reach as far.
  // (A power of two, so a step's place among the deaths is a mask.)
  if (clock_.size() != std::bit_ceil(stepsCapacity_ + 1)) {
    StopClock();
    clock_.assign(std::bit_ceil(stepsCapacity_ + 1), ClockStep{});
  }
}

void ParticleSystem::OnDisable() {
  // A hidden system neither keeps its sparks nor fires its stop action.
  emitting_ = playing_ = endPending_ = false;
  Clear();
}

void ParticleSystem::Update() {
  const float dt = Engine::current().time().deltaTime;
  if (dt > 0) {
    // Nothing alive, nothing kept (most systems most of the time): no step to age or keep. The
    // clock and the step count are only relative to the particles alive, so they wait too.
    if (alive_ > 0 || !particles_.empty()) Simulate(dt);
    if (emitting_) AdvanceEmission(dt);
  }
  if (endPending_ && alive_ == 0) {
    endPending_ = false;
    playing_ = false;
    if (main.stopAction == ParticleStopAction::Destroy && !destroyRequested_) {
      destroyRequested_ = true;
      Engine::current().Destroy(&gameObject());
    }
  }
}

void ParticleSystem::Simulate(float dt) {
  Age(dt);
  if (alive_ == 0) {
    if (!particles_.empty()) Clear();
  } else {
    if (dead_ > alive_) Compact();
    glm::vec2 gravity{0, kGravity * main.gravityModifier};
    if (main.simulationSpace == ParticleSpace::Local) gravity = Rotate(gravity, -transform().rotation());
    if (steps_.size() >= stepsCapacity_) {
      Compact();
      // Particles keep their order of birth, so the first has the most steps to take: the
      // steps before it are no one's any more.
      const std::uint32_t needed = particles_.front().movedTo;
      steps_.erase(steps_.begin(), steps_.begin() + std::ptrdiff_t(needed - stepsBase_));
      stepsBase_ = needed;
      if (steps_.size() >= stepsCapacity_) CatchUp();
    }
    if (stepsCapacity_ == 0) {
      // Never shown (no storage for steps): moved at once.
      Compact();
      for (Particle& p : particles_) {
        p.velocity += gravity * dt;
        p.position += (p.velocity + p.addedVelocity) * dt;
        p.movedTo = stepsTaken_ + 1;
      }
    } else {
      steps_.push_back({dt, gravity});
    }
  }
  ++stepsTaken_;
  if (steps_.empty()) stepsBase_ = stepsTaken_;
}

void ParticleSystem::AdvanceEmission(float dt) {
  float remaining = dt;
  if (delayLeft_ > 0) {
    const float used = std::min(delayLeft_, remaining);
    delayLeft_ -= used;
    remaining -= used;
    if (delayLeft_ > 0) return;
  }
  // A sprite shape lists its opaque pixels (decoding the picture) at the first frame of
  // emission, when the level starts, rather than at its first birth, in the middle of a blast.
  if (!shapeReady_) {
    shapeReady_ = true;
    (void)Here();
  }
  const float duration = std::max(kMinDuration, main.duration);
  // Emission by distance: a resting emitter (a trail on a body at rest) emits nothing.
  const glm::vec3 here = transform().position();
  if (emitting_ && emission.enabled && emission.rateOverDistance > 0 && hasLastEmitterPos_) {
    const glm::vec3 d = here - lastEmitterPos_;
    rateCarry_ += emission.rateOverDistance * std::sqrt(d.x * d.x + d.y * d.y);
  }
  lastEmitterPos_ = here;
  hasLastEmitterPos_ = true;
  // Nothing can be born this frame and the cycle cannot end (a looping trail at rest, with
  // less than a particle carried): only the cycle's clock moves on, through the same slices.
  const bool nothingDue = !emission.enabled || (emission.rateOverTime <= 0 && emission.bursts.empty() &&
                                                rateCarry_ >= 0 && rateCarry_ < 1 && main.maxParticles >= 0);
  if (main.looping && nothingDue) {
    WalkCycle(cycleTime_, remaining, duration, true, [](const CycleSlice&) { return true; });
    return;
  }
  EmitThrough(remaining, duration, here);
}

// Out of line, so that the frames with nothing due do not pay for setting up its births.
[[gnu::noinline]] void ParticleSystem::EmitThrough(float remaining, float duration, const glm::vec3& here) {
  // Worked out at the frame's first birth: most frames of a looping system have none.
  // Births nobody could ever see (an emitter far off screen, say a trail on a body that fell
  // out of the level) are not made, and draw nothing from the random stream.
  std::optional<Birthplace> birthplace;
  auto at = [&]() -> const Birthplace& {
    if (!birthplace) birthplace = Here();
    return *birthplace;
  };
  int sight = -1;  // not asked yet
  auto unseen = [&] {
    if (sight < 0) sight = OutOfSight(here) ? 1 : 0;
    return sight == 1;
  };
  Random* stream = nullptr;
  auto random = [&]() -> Random& {
    if (!stream) stream = &Engine::current().effectsRandom();
    return *stream;
  };
  // Walk the frame's slice of the cycle; a long frame may wrap a looping cycle.
  WalkCycle(cycleTime_, remaining, duration, main.looping, [&](const CycleSlice& s) {
    if (emission.enabled) {
      rateCarry_ += std::max(0.0f, emission.rateOverTime) * (s.t1 - s.t0);
      // No frame births more than the system holds; this also keeps the cast below defined.
      rateCarry_ = std::isfinite(rateCarry_) ? std::clamp(rateCarry_, 0.0f, float(main.maxParticles) + 1.0f) : 0.0f;
      const int n = int(rateCarry_);
      rateCarry_ -= float(n);
      const int room = std::min(n, main.maxParticles - particleCount());
      if (room > 0 && !unseen())
        for (int i = 0; i < room; ++i) EmitOne(random(), at());
      for (const ParticleBurst& b : emission.bursts) {
        const bool inSlice = b.time >= s.t0 && (b.time < s.t1 || (s.reachesEnd && !main.looping && b.time <= duration));
        if (!inSlice || unseen()) continue;
        const int count = std::min(b.count.Pick(random()), main.maxParticles - particleCount());
        for (int i = 0; i < count; ++i) EmitOne(random(), at());
      }
    }
    if (s.reachesEnd && !main.looping) {
      emitting_ = false;
      endPending_ = true;
    }
    return emitting_;
  });
}

ParticleSystem::Birthplace ParticleSystem::Here() const {
  Birthplace at;
  const ParticleShapeType type = shape.enabled ? shape.shape : ParticleShapeType::None;
  if (type == ParticleShapeType::Sprite || type == ParticleShapeType::SpriteRenderer) {
    const Sprite* sprite = type == ParticleShapeType::Sprite ? shape.sprite.get() : nullptr;
    if (!sprite) {
      at.renderer = gameObject().GetComponent<SpriteRenderer>();
      sprite = at.renderer ? at.renderer->sprite.get() : nullptr;
    }
    if (sprite) {
      at.opaque = &sprite->opaquePixels();
      at.pixels = {float(sprite->width()), float(sprite->height())};
      at.size = sprite->worldSize();
    }
  }
  if (main.simulationSpace != ParticleSpace::World) return at;
  const Transform& t = transform();
  at.position = t.position();
  at.scale = t.lossyScale();
  at.rotation = t.rotation();
  at.turn = Turn(at.rotation);
  return at;
}

float ParticleSystem::Reach() const {
  auto largest = [](const FloatRange& r) { return std::max(std::fabs(r.min), std::fabs(r.max)); };
  // A particle is drawn while its age, the seconds of the steps since its birth, is below its
  // lifetime; in that time its start speed and added velocity carry it at most speed * t, and
  // gravity, added to the velocity before each step moves it, at most g * t * t.
  const float life = std::max(0.0f, std::max(main.startLifetime.min, main.startLifetime.max));
  float speed = largest(main.startSpeed);
  if (velocityOverLifetime.enabled) {
    const float x = largest(velocityOverLifetime.x), y = largest(velocityOverLifetime.y);
    speed += std::sqrt(x * x + y * y);
  }
  const float fall = std::fabs(kGravity * main.gravityModifier) * life * life;
  float size = std::max(0.0f, std::max(main.startSize.min, main.startSize.max));
  if (sizeOverLifetime.enabled) size *= std::max(1.0f, sizeOverLifetime.endMultiplier);
  // The soft dot drawn without a texture is square.
  const float aspect = texture && texture->height() > 0 ? float(texture->width()) / float(texture->height()) : 1.0f;
  const float drawn = HalfDiagonal({size * aspect, size});
  // The shape's farthest point: a point of the picture (as its renderer draws it, or at its
  // own size), or of the circle, scaled by the object.
  float shapeReach = 0;
  const ParticleShapeType type = shape.enabled ? shape.shape : ParticleShapeType::None;
  if (type != ParticleShapeType::None) {
    const glm::vec3 s = transform().lossyScale();
    const glm::vec2 scale{std::fabs(s.x), std::fabs(s.y)};
    if (type == ParticleShapeType::Circle) {
      shapeReach = std::fabs(shape.radius) * std::max(scale.x, scale.y);
    } else {
      glm::vec2 picture{0, 0};
      if (type == ParticleShapeType::Sprite && shape.sprite) {
        picture = shape.sprite->worldSize();
      } else if (const auto* renderer = gameObject().GetComponent<SpriteRenderer>(); renderer && renderer->sprite) {
        picture = renderer->drawnSize();
      }
      shapeReach = HalfDiagonal({picture.x * scale.x, picture.y * scale.y});
    }
  }
  // A hundredth more for the float sums of ages and steps.
  const float reach = (shapeReach + speed * life + fall + drawn) * 1.01f;
  return std::isfinite(reach) ? reach : -1.0f;
}

bool ParticleSystem::OutOfSight(const glm::vec3& here) const {
  if (main.simulationSpace != ParticleSpace::World) return false;
  const View& view = ViewThisFrame();
  if (!view.exists) return false;
  const float slack = kCameraSlack * 2 * view.half.y;
  const float dx = std::fabs(here.x - view.center.x) - view.half.x;
  const float dy = std::fabs(here.y - view.center.y) - view.half.y;
  // In the view or near it, whatever the reach (written so that a position that is not a
  // number is never out of sight).
  if (!(dx > slack || dy > slack)) return false;
  const float reach = Reach();
  if (reach < 0) return false;
  return dx > slack + reach || dy > slack + reach;
}

glm::vec2 ParticleSystem::ShapePoint(Random& random, const Birthplace& place, glm::vec2& direction) const {
  const ParticleShapeType type = shape.enabled ? shape.shape : ParticleShapeType::None;
  if (type == ParticleShapeType::Circle) {
    const float angle = random.Range(0.0f, std::clamp(shape.arc, 0.0f, 360.0f)) * kDegToRad;
    const float inner = 1 - std::clamp(shape.radiusThickness, 0.0f, 1.0f);
    // Uniform over the ring's area, not bunched at the centre.
    const float r = shape.radius * std::sqrt(Lerp(inner * inner, 1.0f, random.value()));
    direction = {std::cos(angle), std::sin(angle)};
    return direction * r;
  }
  if (type == ParticleShapeType::Sprite || type == ParticleShapeType::SpriteRenderer) {
    const std::vector<glm::ivec2>* opaque = place.opaque;
    if (opaque && !opaque->empty()) {
      const glm::ivec2 px = (*opaque)[size_t(random.Range(0, int(opaque->size())))];
      const glm::vec2 at{float(px.x) + random.value(), float(px.y) + random.value()};
      glm::vec2 local;
      if (place.renderer) {
        local = place.renderer->PixelToLocal(at);
      } else {
        const glm::vec2 size = place.size;
        local = {(at.x / place.pixels.x - 0.5f) * size.x, (0.5f - at.y / place.pixels.y) * size.y};
      }
      const float len = std::sqrt(local.x * local.x + local.y * local.y);
      direction = len > 1e-6f ? local / len : RandomDirection(random);
      return local;
    }
  }
  direction = RandomDirection(random);
  return {0, 0};
}

void ParticleSystem::EmitOne(Random& random, const Birthplace& at) {
  if (particleCount() >= main.maxParticles) return;
  Particle p;
  p.lifetime = main.startLifetime.Pick(random);
  const float speed = main.startSpeed.Pick(random);
  p.size = std::max(0.0f, main.startSize.Pick(random));
  p.rotation = main.startRotation.Pick(random);
  p.color = main.startColor.Pick(random);
  glm::vec2 direction{0, 1};
  const glm::vec2 local = ShapePoint(random, at, direction);
  p.velocity = direction * speed;
  if (velocityOverLifetime.enabled)
    p.addedVelocity = {velocityOverLifetime.x.Pick(random), velocityOverLifetime.y.Pick(random)};
  if (!(p.lifetime > 0)) return;  // dies at birth; its draws above keep the random sequence
  if (main.simulationSpace == ParticleSpace::World) {
    // As Transform::TransformPoint and Rotate would, with the angle's cosine and sine once.
    const Turn& turn = at.turn;
    const glm::vec2 r = turn({local.x * at.scale.x, local.y * at.scale.y});
    p.position = {at.position.x + r.x, at.position.y + r.y};
    p.velocity = turn(p.velocity);
    p.addedVelocity = turn(p.addedVelocity);
    p.rotation += at.rotation;
  } else {
    p.position = local;
  }
  p.movedTo = stepsTaken_;
  if (clockOn_) PutOnClock(p);
  if (p.dies == Particle::kAged) ++aged_;
  // The room the dead leave is used before the storage grows.
  if (particles_.size() == particles_.capacity()) Compact();
  particles_.push_back(p);
  ++alive_;
}

glm::vec2 ParticleSystem::WorldPosition(const Particle& p) const {
  if (main.simulationSpace == ParticleSpace::World) return p.position;
  const glm::vec3 w = transform().TransformPoint({p.position.x, p.position.y, 0});
  return {w.x, w.y};
}

void ParticleSystem::Draw(RenderContext& ctx) {
  if (alive_ == 0) return;
  CatchUp();
  std::shared_ptr<Sprite> sprite = texture ? texture : Sprite::SoftDot(Engine::current().resources());
  if (!sprite || sprite->height() <= 0) return;
  SDL_Texture* tex = sprite->Texture(ctx.sdl);
  const float aspect = float(sprite->width()) / float(sprite->height());

  const bool local = main.simulationSpace == ParticleSpace::Local;
  glm::vec3 pos{0}, scale{1};
  float rot = 0;
  if (local) ctx.DrawnPose(transform(), pos, rot, scale);

  std::vector<SDL_Vertex>& vertices = ctx.Scratch();
  vertices.reserve(particles_.size() * (ctx.software ? 12 : 6));
  for (const Particle& p : particles_) {
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    float size = p.size;
    if (sizeOverLifetime.enabled) size *= Lerp(1, sizeOverLifetime.endMultiplier, t);
    Color c = p.color;
    if (colorOverLifetime.enabled) {
      if (colorOverLifetime.hasEndColor) c = Color::Lerp(c, colorOverLifetime.endColor.WithAlpha(c.a), t);
      c.a *= Lerp(colorOverLifetime.startAlpha, colorOverLifetime.endAlpha, t);
    }
    if (size <= 0 || c.a <= 0) continue;
    glm::vec2 center = p.position;
    float angle = p.rotation;
    if (local) {
      center = glm::vec2(pos.x, pos.y) + Rotate({p.position.x * scale.x, p.position.y * scale.y}, rot);
      angle += rot;
    }
    const glm::vec2 hx = Rotate({size * aspect / 2, 0}, angle), hy = Rotate({0, size / 2}, angle);
    auto px = [&](glm::vec2 w) { return ctx.WorldToPixel({w.x, w.y, 0}); };
    const glm::vec2 corners[4] = {px(center - hx - hy), px(center + hx - hy), px(center + hx + hy),
                                  px(center - hx + hy)};
    ctx.AppendQuad(vertices, corners, RenderContext::ToSdl(c));
  }
  ctx.DrawTriangles(vertices, tex);
}

REGISTER_TYPE(ParticleSystem, WorldDrawable) {
  t.field("main", &ParticleSystem::main);
  t.field("emission", &ParticleSystem::emission);
  t.field("shape", &ParticleSystem::shape);
  t.field("velocityOverLifetime", &ParticleSystem::velocityOverLifetime);
  t.field("colorOverLifetime", &ParticleSystem::colorOverLifetime);
  t.field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime);
  t.field("texture", &ParticleSystem::texture);
  t.op("Play", &ParticleSystem::Play);
  t.op("Stop", &ParticleSystem::Stop);
  t.op("Clear", &ParticleSystem::Clear);
  t.op("Emit", &ParticleSystem::Emit);
}

}  // namespace engine
