/*
 * Passes a behaviour's timed calls and routines on to the current engine's scheduler.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"

namespace engine {

void Behaviour::Invoke(const std::string& operation, float seconds) {
  Engine& e = Engine::current();
  // The scheduler gets a moment, not a delay: 0.5 seconds asked for at time 10 becomes 10.5.
  e.scheduler().Invoke(*this, operation, e.time().time + double(seconds));
}

std::uint64_t Behaviour::StartCoroutine(Routine routine) {
  return Engine::current().scheduler().Start(*this, std::move(routine));
}

void Behaviour::StopCoroutine(std::uint64_t id) { Engine::current().scheduler().Stop(id); }

void Behaviour::StopAllCoroutines() {
  // Unlike the calls above, this one accepts that there is no current engine and then does
  // nothing.
  if (Engine* e = Engine::currentOrNull()) e->scheduler().StopAll(*this);
}

}  // namespace engine
