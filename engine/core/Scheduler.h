#pragma once
// Timed invocations of operations by name, delayed destruction, and running routines.
// All of them belong to an object and end with it; scaled ones stand still at time scale 0.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/OpArg.h"
#include "engine/core/Routine.h"

namespace engine {

class Behaviour;
class Component;
struct Time;

class Scheduler {
 public:
  void Invoke(Component& target, std::string operation, double due, OpArg arg = {});
  void DestroyAt(Object& object, double due);
  std::uint64_t Start(Behaviour& owner, Routine routine);
  void StopAll(const Behaviour& owner);
  void Stop(std::uint64_t routineId);
  bool IsRunning(std::uint64_t routineId) const;
  // Runs what is due at time t, in due order; invocations first, then routines.
  void Tick(const Time& t);
  // Nothing is waiting (most frames of a resting level): a tick would do nothing.
  bool idle() const { return invocations_.empty() && destroys_.empty() && running_.empty(); }
  void Clear();
  size_t pendingInvocations() const { return invocations_.size(); }

 private:
  struct Invocation {
    Ref<Component> target;
    std::string operation;
    OpArg arg;
    double due;
    std::uint64_t order;
  };
  struct Running {
    Ref<Behaviour> owner;
    std::unique_ptr<Routine> routine;
    std::uint64_t id;
  };
  struct PendingDestroy {
    Ref<Object> object;
    double due;
  };
  std::vector<Invocation> invocations_;
  std::vector<Running> running_;
  std::vector<PendingDestroy> destroys_;
  std::uint64_t nextOrder_ = 1;
  std::uint64_t nextRoutine_ = 1;
};

}  // namespace engine
