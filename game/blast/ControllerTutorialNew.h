#pragma once
// The intro's controller, with GameManagerTutorialNew: the blast controller of a level, except
// that it tells the session when a touch begins, lets only a long enough, charged enough hold
// go off in the first steps (a short one sends the guide back to its start), and blasts with a
// stronger push. It ignores touches once the level is won.
#include <memory>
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

class GameManagerTutorialNew;
class ModelData;

class ControllerTutorialNew : public engine::Behaviour {
 public:
  engine::Template IndicatorTemplate;
  engine::Template OverlapTemplate;
  engine::Template LabelExplode;
  float Power = 8;
  float Radius = 1.5f;
  // Heads-up elements the charge bar and the blast's word keep clear of.
  std::vector<engine::Ref<engine::GameObject>> HeadsUp;

  // A hold goes off in the first steps only after this long, with more than this charge.
  static constexpr float kMinHoldSeconds = 0.8f;
  static constexpr float kMinCharge = 0.7f;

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
  static engine::AudioSource* PlayClipAt(const std::shared_ptr<engine::AudioClip>& clip, const glm::vec3& pos,
                                         float volume, float pitch);

  engine::GameObject* currentIndicator() const { return Indicator.get(); }
  float heldSeconds() const { return countIndicator; }

 protected:
  engine::Ref<engine::GameObject> Indicator;
  engine::Ref<GameManagerTutorialNew> manager;
  engine::Ref<ModelData> model;

 private:
  float countIndicator = 0;
};

}  // namespace game
