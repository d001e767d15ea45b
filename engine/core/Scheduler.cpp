#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void Scheduler::Invoke(Component& target, std::string operation, double due, OpArg arg) {
  invocations_.push_back({Ref<Component>(&target), std::move(operation), std::move(arg), due, nextOrder_++});
}

void Scheduler::DestroyAt(Object& object, double due) { destroys_.push_back({Ref<Object>(&object), due}); }

std::uint64_t Scheduler::Start(Behaviour& owner, Routine routine) {
  const std::uint64_t id = nextRoutine_++;
  auto r = std::make_unique<Routine>(std::move(routine));
  Routine* raw = r.get();
  running_.push_back({Ref<Behaviour>(&owner), std::move(r), id});
  raw->Begin();  // the first step runs at once, inside the caller
  return id;
}

void Scheduler::StopAll(const Behaviour& owner) {
  // Routines may stop their owner's routines while they run: reset, and drop them in Tick.
  for (auto& r : running_)
    if (r.owner.get() == &owner) r.owner.reset();
}

void Scheduler::Stop(std::uint64_t routineId) {
  for (auto& r : running_)
    if (r.id == routineId) r.owner.reset();
}

bool Scheduler::IsRunning(std::uint64_t routineId) const {
  for (const auto& r : running_)
    if (r.id == routineId) return r.owner && !r.routine->done();
  return false;
}

void Scheduler::Tick(const Time& t) {
  if (invocations_.empty() && destroys_.empty() && running_.empty()) return;  // most frames of a resting level
  // Invocations due now, earliest first; ones added while running wait for the next tick.
  std::vector<Invocation> due;
  for (auto it = invocations_.begin(); it != invocations_.end();) {
    if (it->due <= t.time + 1e-9) {
      due.push_back(std::move(*it));
      it = invocations_.erase(it);
    } else {
      ++it;
    }
  }
  std::sort(due.begin(), due.end(), [](const Invocation& a, const Invocation& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  for (auto& inv : due) {
    Component* c = inv.target.get();
    if (!c || c->destroyPending()) continue;
    CallOperation(*c, inv.operation, inv.arg, "invocation");
  }

  for (auto it = destroys_.begin(); it != destroys_.end();) {
    if (it->due <= t.time + 1e-9) {
      if (Object* o = it->object.get()) Engine::current().Destroy(o);
      it = destroys_.erase(it);
    } else {
      ++it;
    }
  }

  // Routines started during this tick are not ticked until the next one.
  const size_t count = running_.size();
  for (size_t i = 0; i < count && i < running_.size(); ++i) {
    Behaviour* owner = running_[i].owner.get();
    if (!owner || owner->destroyPending()) continue;
    Routine* r = running_[i].routine.get();
    if (r->Tick(t)) running_[i].owner.reset();
  }
  running_.erase(
      std::remove_if(running_.begin(), running_.end(), [](const Running& r) { return !r.owner || r.routine->done(); }),
      running_.end());
}

void Scheduler::Clear() {
  invocations_.clear();
  running_.clear();
  destroys_.clear();
}

}  // namespace engine
