#pragma once
// The settings of a particle system, grouped as authored:
//   "main": {"duration": 1, "looping": false, "startDelay": 0, "startLifetime": [0.4, 0.8],
//            "startSpeed": [2, 4], "startSize": 0.2, "startRotation": [0, 360],
//            "startColor": "#ffcc00" or ["#ffcc00", "#ff4400"], "gravityModifier": 1,
//            "simulationSpace": "World", "maxParticles": 200, "playOnAwake": true,
//            "stopAction": "Destroy"}
//   "emission": {"rateOverTime": 10, "rateOverDistance": 0, "bursts": [{"time": 0, "count": 30 or [20, 40]}]}
//   "shape": {"shape": "Circle", "radius": 0.5, "radiusThickness": 1, "arc": 360}
//            {"shape": "Sprite", "sprite": "Art/Bomb"}   (no sprite: the object's SpriteRenderer)
//            {"shape": "SpriteRenderer"}
//   "velocityOverLifetime": {"x": [-1, 1], "y": [0, 2]}
//   "colorOverLifetime": {"startAlpha": 1, "endAlpha": 0, "endColor": "#ff0000"}
//   "sizeOverLifetime": {"endMultiplier": 0}
// A range is a number, [min, max] or {"min": .., "max": ..}; each particle takes a random
// value in it. The last three modules are on once authored (unless "enabled": false).
// startSize is a particle's world height (the texture's aspect gives its width). Particles
// leave the shape outwards from its centre; shape "None" sends them every way from the
// centre. The object's scale scales the shape, not the particles. Gravity is 9.81 down,
// times gravityModifier. Local particles move with the object; World ones stay behind.
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Random.h"

namespace engine {

class Sprite;

struct FloatRange {
  float min = 0, max = 0;
  FloatRange() = default;
  FloatRange(float value) : min(value), max(value) {}  // NOLINT: a constant is a range
  FloatRange(float lo, float hi) : min(lo), max(hi) {}
  // Draws only when min != max. Inline: a particle born picks several of these.
  float Pick(Random& random) const { return min == max ? min : random.Range(min, max); }
};

struct IntRange {
  int min = 0, max = 0;  // inclusive
  IntRange() = default;
  IntRange(int value) : min(value), max(value) {}  // NOLINT
  IntRange(int lo, int hi) : min(lo), max(hi) {}
  int Pick(Random& random) const { return max <= min ? min : random.Range(min, max + 1); }
};

struct ColorRange {
  Color min = Color::White(), max = Color::White();
  ColorRange() = default;
  ColorRange(const Color& c) : min(c), max(c) {}  // NOLINT
  ColorRange(const Color& a, const Color& b) : min(a), max(b) {}
  Color Pick(Random& random) const { return min == max ? min : Color::Lerp(min, max, random.value()); }
};

enum class ParticleSpace { Local, World };
enum class ParticleStopAction { None, Destroy };
enum class ParticleShapeType { None, Circle, Sprite, SpriteRenderer };

struct ParticleBurst {
  float time = 0;  // seconds into the cycle
  IntRange count{30};
};

struct ParticleMain {
  float duration = 5;
  bool looping = true;
  float startDelay = 0;
  FloatRange startLifetime{5};
  FloatRange startSpeed{5};
  FloatRange startSize{1};
  FloatRange startRotation{0};  // degrees
  ColorRange startColor;
  float gravityModifier = 0;
  ParticleSpace simulationSpace = ParticleSpace::Local;
  int maxParticles = 1000;
  bool playOnAwake = true;
  ParticleStopAction stopAction = ParticleStopAction::None;
};

struct ParticleEmission {
  bool enabled = true;
  float rateOverTime = 10;
  float rateOverDistance = 0;  // particles per world unit the emitter moves (trails)
  std::vector<ParticleBurst> bursts;
};

struct ParticleShape {
  bool enabled = true;
  ParticleShapeType shape = ParticleShapeType::Circle;
  float radius = 1;
  float radiusThickness = 1;  // 0: from the rim only, 1: from the whole disc
  float arc = 360;            // degrees, counter-clockwise from the object's +x
  std::shared_ptr<Sprite> sprite;
};

struct ParticleVelocityOverLifetime {
  bool enabled = false;
  FloatRange x, y;  // added velocity, in the system's axes, drawn once per particle
};

struct ParticleColorOverLifetime {
  bool enabled = false;
  float startAlpha = 1, endAlpha = 0;  // multiply the start colour's alpha
  bool hasEndColor = false;
  Color endColor = Color::White();
};

struct ParticleSizeOverLifetime {
  bool enabled = false;
  float endMultiplier = 0;  // size at death as a multiple of the start size
};

template <>
struct EnumNames<ParticleSpace> {
  static const std::vector<std::pair<std::string, ParticleSpace>>& table();
};
template <>
struct EnumNames<ParticleStopAction> {
  static const std::vector<std::pair<std::string, ParticleStopAction>>& table();
};
template <>
struct EnumNames<ParticleShapeType> {
  static const std::vector<std::pair<std::string, ParticleShapeType>>& table();
};

template <>
struct FieldCodec<FloatRange> : PlainCopy<FloatRange> {
  static bool Read(const nlohmann::json&, FloatRange&, LoadContext&);
};
template <>
struct FieldCodec<IntRange> : PlainCopy<IntRange> {
  static bool Read(const nlohmann::json&, IntRange&, LoadContext&);
};
template <>
struct FieldCodec<ColorRange> : PlainCopy<ColorRange> {
  static bool Read(const nlohmann::json&, ColorRange&, LoadContext&);
};
template <>
struct FieldCodec<ParticleBurst> : PlainCopy<ParticleBurst> {
  static bool Read(const nlohmann::json&, ParticleBurst&, LoadContext&);
};
template <>
struct FieldCodec<ParticleMain> : PlainCopy<ParticleMain> {
  static bool Read(const nlohmann::json&, ParticleMain&, LoadContext&);
};
template <>
struct FieldCodec<ParticleEmission> : PlainCopy<ParticleEmission> {
  static bool Read(const nlohmann::json&, ParticleEmission&, LoadContext&);
};
template <>
struct FieldCodec<ParticleShape> : PlainCopy<ParticleShape> {
  static bool Read(const nlohmann::json&, ParticleShape&, LoadContext&);
};
template <>
struct FieldCodec<ParticleVelocityOverLifetime> : PlainCopy<ParticleVelocityOverLifetime> {
  static bool Read(const nlohmann::json&, ParticleVelocityOverLifetime&, LoadContext&);
};
template <>
struct FieldCodec<ParticleColorOverLifetime> : PlainCopy<ParticleColorOverLifetime> {
  static bool Read(const nlohmann::json&, ParticleColorOverLifetime&, LoadContext&);
};
template <>
struct FieldCodec<ParticleSizeOverLifetime> : PlainCopy<ParticleSizeOverLifetime> {
  static bool Read(const nlohmann::json&, ParticleSizeOverLifetime&, LoadContext&);
};

}  // namespace engine
