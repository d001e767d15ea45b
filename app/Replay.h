#pragma once
// A recorded touch session: "<seconds> <down|move|up> <x> <y>" per line, x and y in world
// units, lines starting with '#' are comments. Each event is applied to touch 0 at the first
// frame at or after its game time, so a headless replay repeats exactly.
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace app {

struct ReplayEvent {
  double seconds;
  enum class Kind { Down, Move, Up } kind;
  float x, y;
};

class Replay {
 public:
  // A replay covers at most a day of game time and a file of this size.
  static constexpr double kMaxSeconds = 86400;
  static constexpr long long kMaxBytes = 16 * 1024 * 1024;

  // Reads a replay file; false (with log lines naming the file and line) when it is unusable.
  bool Load(const std::string& file);
  bool Parse(const std::string& text, const std::string& name);
  // Adds events after those already read (a tool that plays a level on from a moment).
  void Append(const std::vector<ReplayEvent>& events);
  // Feeds the events that are due at the engine's current game time.
  void Apply(engine::Engine& engine);
  bool finished() const { return next_ >= events_.size(); }
  double lastTime() const { return events_.empty() ? 0 : events_.back().seconds; }
  const std::vector<ReplayEvent>& events() const { return events_; }

 private:
  std::vector<ReplayEvent> events_;
  size_t next_ = 0;
};

}  // namespace app
