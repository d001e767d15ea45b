#pragma once
// Base of the game's behaviours: a component with timed invocations and routines.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

class Behaviour : public Component {
 public:
  // Calls the named registered operation after `seconds` of scaled time. The call reaches
  // the dynamic type's override. Never cancelled; dropped when the object is gone.
  void Invoke(const std::string& operation, float seconds);
  std::uint64_t StartCoroutine(Routine routine);
  void StopCoroutine(std::uint64_t id);
  void StopAllCoroutines();
};

}  // namespace engine
