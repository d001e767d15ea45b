#pragma once
// The input behaviour of a play scene: one finger, one blast. A touch that begins off the
// interface places a charge indicator, dragging moves it, the release sets the blast off.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Template.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

class GameManager;
class ModelData;

class Controller : public engine::Behaviour {
 public:
  engine::Template IndicatorTemplate;
  engine::Template OverlapTemplate;
  engine::Template LabelExplode;
  float Power = 6;
  float Radius = 1.5f;
  // Heads-up elements (bomb row, skip) the charge bar and the blast's word keep clear of.
  std::vector<engine::Ref<engine::GameObject>> HeadsUp;

  void Awake() override;
  void Update() override;

  // Virtual operations, in slot order.
  virtual void SetIndicator(const glm::vec3& pos);
  virtual void Explode(const glm::vec3& mousePos);
  virtual void CreateParticles(const glm::vec3& pos, int lvl);
  virtual engine::Routine EpicExplode(glm::vec3 pos);

  void Vibration();
  void SetLabel(const glm::vec3& pos, const std::string& text, int size);
  void DisableIndicator();
  bool IsPointerOverUIObject() const;
  // The one-shot positional sound: a temporary "TempAudio" object that removes itself.
  static engine::AudioSource* PlayClipAt(const std::shared_ptr<engine::AudioClip>& clip, const glm::vec3& pos,
                                         float volume, float pitch);

  engine::GameObject* currentIndicator() const { return Indicator.get(); }

 protected:
  // Starts a camera shake on the main camera, if it has one.
  static void Shake(float amount, float duration);

  engine::Ref<engine::GameObject> Indicator;
  engine::Ref<GameManager> manager;
  engine::Ref<ModelData> model;

 private:
  // The run state (Component::runVersion) when the indicators were last let go at the end.
  std::uint64_t releasedAt_ = ~std::uint64_t(0);
};

}  // namespace game
