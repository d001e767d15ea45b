#pragma once
// The running tweens of an engine (Engine::current().tweens()). Each tween belongs to an
// object and ends silently (no callbacks) once that object, or the component it writes, is
// destroyed. Time is the engine's scaled time, so a time scale of 0 holds every tween;
// loading a scene drops them all.
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class GameObject;
class Graphic;
class RectTransform;
class SpriteRenderer;
class Transform;

class TweenSystem {
 public:
  TweenSystem() = default;
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;
  ~TweenSystem();

  // A number from `from` to `to`; read it in OnUpdate.
  Tween& Value(GameObject& owner, float from, float to, float seconds);
  // The anchored position of a UI element, from where it is when the tween starts.
  Tween& MoveAnchored(RectTransform& rect, glm::vec2 to, float seconds);
  // The local position of an object.
  Tween& MoveLocal(Transform& transform, glm::vec3 to, float seconds);
  // The local scale of an object.
  Tween& Scale(Transform& transform, glm::vec3 to, float seconds);
  // Fades: a group's alpha, a graphic's (Image, Text) or a sprite's colour alpha.
  Tween& Alpha(CanvasGroup& group, float to, float seconds);
  Tween& Alpha(Graphic& graphic, float to, float seconds);
  Tween& Alpha(SpriteRenderer& sprite, float to, float seconds);

  // Ends tweens without their callbacks. False when there was none running.
  bool Cancel(Tween::Id id);
  int Cancel(const GameObject& owner);
  bool IsRunning(Tween::Id id) const;
  int runningCount() const;

  // Advances every tween; the engine calls this once a frame with scaled seconds.
  void Update(float scaledSeconds);
  // Drops every tween without callbacks (scene loads, shutdown).
  void Clear();

 private:
  Tween& Add(GameObject& owner, float seconds);
  void Compact();

  std::vector<std::unique_ptr<Tween>> tweens_;
  Tween::Id nextId_ = 1;
  bool updating_ = false;
};

}  // namespace engine
