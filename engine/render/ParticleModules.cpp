/*
 * Reads the modules of a particle system from authored JSON. Each module codec names its members
 * to a ModuleReader, which reads the keys that are present straight into the output struct and
 * then refuses the keys nobody named. The range codecs below serve those fields with several
 * authored forms, such as a single number or a pair. Errors go to the LoadContext and the result
 * turns false, but reading carries on, so one load can report several mistakes and the good fields
 * of a module are kept. Counts and rates are clamped after reading, since their limits apply to
 * the value that ended up in the struct.
 */
#include "engine/render/ParticleModules.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>

#include "engine/render/ModuleReader.h"
#include "engine/render/Sprite.h"

namespace engine {

const std::vector<std::pair<std::string, ParticleSpace>>& EnumNames<ParticleSpace>::table() {
  // Built on the first call and kept until the program exits, so the returned reference stays
  // valid.
  static const std::vector<std::pair<std::string, ParticleSpace>> t{{"Local", ParticleSpace::Local},
                                                                    {"World", ParticleSpace::World}};
  return t;
}
const std::vector<std::pair<std::string, ParticleStopAction>>& EnumNames<ParticleStopAction>::table() {
  static const std::vector<std::pair<std::string, ParticleStopAction>> t{{"None", ParticleStopAction::None},
                                                                         {"Destroy", ParticleStopAction::Destroy}};
  return t;
}
const std::vector<std::pair<std::string, ParticleShapeType>>& EnumNames<ParticleShapeType>::table() {
  static const std::vector<std::pair<std::string, ParticleShapeType>> t{
      {"None", ParticleShapeType::None},
      {"Circle", ParticleShapeType::Circle},
      {"Sprite", ParticleShapeType::Sprite},
      {"SpriteRenderer", ParticleShapeType::SpriteRenderer}};
  return t;
}

namespace {

// A number, [min, max] or {"min": .., "max": ..} of a numeric type.
template <class T, class R>
bool ReadRange(const nlohmann::json& j, R& out, LoadContext& ctx, const char* what) {
  // Checked narrowing: a value past the field's type is refused rather than cast.
  auto number = [](const nlohmann::json& v) {
    if constexpr (std::is_integral_v<T>) return JsonInteger<T>(v);
    else return JsonFloat(v);
  };
  // The forms are tried in turn and out is written only once a whole form has matched, so a
  // refused value leaves it as it was. The order of the ends is not checked: [5, 2] gives min 5
  // and max 2, and the IntRange codec makes its own check afterwards.
  if (auto v = number(j)) {
    out.min = out.max = *v;
    return true;
  }
  if (j.is_array() && j.size() == 2 && number(j[0]) && number(j[1])) {
    out.min = *number(j[0]);
    out.max = *number(j[1]);
    return true;
  }
  // Exactly two keys, both known, leaves no room for a stray one. The contains() tests come before
  // the lookups because operator[] on a const object requires the key to exist.
  if (j.is_object() && j.size() == 2 && j.contains("min") && j.contains("max") && number(j["min"]) &&
      number(j["max"])) {
    out.min = *number(j["min"]);
    out.max = *number(j["max"]);
    return true;
  }
  ctx.Error(std::string("expected ") + what + ", [min, max] or {\"min\": .., \"max\": ..}");
  return false;
}

// The most particles one system holds, or is asked to emit at once; more is an authoring slip.
constexpr int kMaxParticleCount = 10000;
constexpr float kMaxRate = 10000;

// A count or a rate past its authored bounds is clamped into them, with a line naming the field.
template <class T>
bool ClampField(const nlohmann::json& j, const char* name, T& value, T lo, T hi, LoadContext& ctx) {
  // NaN passes the first two tests, as its comparisons are false, and is caught by the last one;
  // the choice below then gives lo.
  if (!(value < lo) && !(value > hi) && value == value) return true;
  const T was = value;
  value = value > hi ? hi : lo;  // NaN cannot come from JSON, but a code default could be one
  // A value that was not authored under this key is clamped without a line, though the result is
  // still false.
  if (j.is_object() && j.contains(name)) {
    ctx.Push(name);
    ctx.Error(std::to_string(was) + " is outside " + std::to_string(lo) + " to " + std::to_string(hi) +
              "; clamped to " + std::to_string(value));
    ctx.Pop();
  }
  return false;
}

}  // namespace

bool FieldCodec<FloatRange>::Read(const nlohmann::json& j, FloatRange& out, LoadContext& ctx) {
  return ReadRange<float>(j, out, ctx, "a number");
}

bool FieldCodec<IntRange>::Read(const nlohmann::json& j, IntRange& out, LoadContext& ctx) {
  if (!ReadRange<int>(j, out, ctx, "an integer")) return false;
  // Both [-1, 3] and [5, 2] end as IntRange{0}. Past this point 0 <= min <= max holds, which the
  // clamp below builds on.
  if (out.min < 0 || out.max < out.min) {
    ctx.Error("expected a count range with 0 <= min <= max");
    out = IntRange{0};
    return false;
  }
  if (out.max > kMaxParticleCount) {
    ctx.Error("count " + std::to_string(out.max) + " is more than " + std::to_string(kMaxParticleCount) + "; clamped");
    out.max = kMaxParticleCount;
    // With [12000, 20000] max has just become 10000, and min must follow it down or it would stay
    // above max. The clamped range is usable even though the result is false.
    out.min = std::min(out.min, out.max);
    return false;
  }
  return true;
}

bool FieldCodec<ColorRange>::Read(const nlohmann::json& j, ColorRange& out, LoadContext& ctx) {
  // Two colours are an array of two colour values; [r, g, b(, a)] is one colour.
  if (j.is_array() && j.size() == 2 && (j[0].is_string() || j[0].is_array())) {
    // Both ends go into a local range, so out changes only when both are good. The second is read
    // even if the first failed, and the pushed index tells which of the two an error belongs to.
    ColorRange r;
    ctx.Push(size_t(0));
    bool ok = FieldCodec<Color>::Read(j[0], r.min, ctx);
    ctx.Pop();
    ctx.Push(size_t(1));
    ok = FieldCodec<Color>::Read(j[1], r.max, ctx) && ok;
    ctx.Pop();
    if (ok) out = r;
    return ok;
  }
  // An object is taken as a range and does not reach the single-colour codec below. An end left
  // out gets ColorRange's default, not what out held before.
  if (j.is_object()) {
    ColorRange r;
    ModuleReader<ColorRange> m(j, r, ctx, "a colour range");
    m.field("min", &ColorRange::min).field("max", &ColorRange::max);
    if (!m.Finish()) return false;
    out = r;
    return true;
  }
  Color c;
  if (!FieldCodec<Color>::Read(j, c, ctx)) return false;
  out = ColorRange(c);
  return true;
}

bool FieldCodec<ParticleBurst>::Read(const nlohmann::json& j, ParticleBurst& out, LoadContext& ctx) {
  ModuleReader<ParticleBurst> m(j, out, ctx, "a burst");
  m.field("time", &ParticleBurst::time).field("count", &ParticleBurst::count);
  return m.Finish();
}

bool FieldCodec<ParticleMain>::Read(const nlohmann::json& j, ParticleMain& out, LoadContext& ctx) {
  ModuleReader<ParticleMain> m(j, out, ctx, "the main module");
  m.field("duration", &ParticleMain::duration)
      .field("looping", &ParticleMain::looping)
      .field("startDelay", &ParticleMain::startDelay)
      .field("startLifetime", &ParticleMain::startLifetime)
      .field("startSpeed", &ParticleMain::startSpeed)
      .field("startSize", &ParticleMain::startSize)
      .field("startRotation", &ParticleMain::startRotation)
      .field("startColor", &ParticleMain::startColor)
      .field("gravityModifier", &ParticleMain::gravityModifier)
      .field("simulationSpace", &ParticleMain::simulationSpace)
      .field("maxParticles", &ParticleMain::maxParticles)
      .field("playOnAwake", &ParticleMain::playOnAwake)
      .field("stopAction", &ParticleMain::stopAction);
  // Finish has to come after the whole chain: it compares the JSON's keys with the names field()
  // has collected, so a new member must join the chain or its key is refused as unknown.
  bool ok = m.Finish();
  // Stands left of && so that the limit is applied even when Finish failed. An authored 20000
  // becomes 10000, and the read counts as failed.
  ok = ClampField(j, "maxParticles", out.maxParticles, 0, kMaxParticleCount, ctx) && ok;
  return ok;
}

bool FieldCodec<ParticleEmission>::Read(const nlohmann::json& j, ParticleEmission& out, LoadContext& ctx) {
  ModuleReader<ParticleEmission> m(j, out, ctx, "the emission module");
  m.field("enabled", &ParticleEmission::enabled)
      .field("rateOverTime", &ParticleEmission::rateOverTime)
      .field("rateOverDistance", &ParticleEmission::rateOverDistance)
      .field("bursts", &ParticleEmission::bursts);
  bool ok = m.Finish();
  // The bounds are written as floats because the value and both limits share one template type.
  ok = ClampField(j, "rateOverTime", out.rateOverTime, 0.0f, kMaxRate, ctx) && ok;
  ok = ClampField(j, "rateOverDistance", out.rateOverDistance, 0.0f, kMaxRate, ctx) && ok;
  return ok;
}

bool FieldCodec<ParticleShape>::Read(const nlohmann::json& j, ParticleShape& out, LoadContext& ctx) {
  ModuleReader<ParticleShape> m(j, out, ctx, "the shape module");
  m.field("enabled", &ParticleShape::enabled)
      .field("shape", &ParticleShape::shape)
      .field("radius", &ParticleShape::radius)
      .field("radiusThickness", &ParticleShape::radiusThickness)
      .field("arc", &ParticleShape::arc)
      .field("sprite", &ParticleShape::sprite);
  return m.Finish();
}

bool FieldCodec<ParticleVelocityOverLifetime>::Read(const nlohmann::json& j, ParticleVelocityOverLifetime& out,
                                                    LoadContext& ctx) {
  // Set before the fields are read, so that giving the module at all turns it on, while an
  // authored "enabled": false still has the last word.
  out.enabled = true;
  ModuleReader<ParticleVelocityOverLifetime> m(j, out, ctx, "velocityOverLifetime");
  m.field("enabled", &ParticleVelocityOverLifetime::enabled)
      .field("x", &ParticleVelocityOverLifetime::x)
      .field("y", &ParticleVelocityOverLifetime::y);
  return m.Finish();
}

bool FieldCodec<ParticleColorOverLifetime>::Read(const nlohmann::json& j, ParticleColorOverLifetime& out,
                                                 LoadContext& ctx) {
  // Must come before the reader's fields, or it would override an authored "enabled".
  out.enabled = true;
  ModuleReader<ParticleColorOverLifetime> m(j, out, ctx, "colorOverLifetime");
  m.field("enabled", &ParticleColorOverLifetime::enabled)
      .field("startAlpha", &ParticleColorOverLifetime::startAlpha)
      .field("endAlpha", &ParticleColorOverLifetime::endAlpha)
      .field("endColor", &ParticleColorOverLifetime::endColor);
  // Records that the key was given, which the colour alone could not tell from a default. It is
  // only ever set here, so a flag already true in out stays true when the key is left out.
  if (m.has("endColor")) out.hasEndColor = true;
  return m.Finish();
}

bool FieldCodec<ParticleSizeOverLifetime>::Read(const nlohmann::json& j, ParticleSizeOverLifetime& out,
                                                LoadContext& ctx) {
  // Giving only "endMultiplier" is therefore enough to switch the module on.
  out.enabled = true;
  ModuleReader<ParticleSizeOverLifetime> m(j, out, ctx, "sizeOverLifetime");
  m.field("enabled", &ParticleSizeOverLifetime::enabled)
      .field("endMultiplier", &ParticleSizeOverLifetime::endMultiplier);
  return m.Finish();
}

}  // namespace engine
