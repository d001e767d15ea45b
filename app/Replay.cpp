/*
 * Plays recorded touches back into the engine's input. Load checks the file and hands its text to
 * Parse, which fills events_ in time order; Apply, called at the start of each frame, sends what
 * is due and moves next_ forward. Events before next_ have been sent, and those from next_ on wait
 * in time order, which both Append and Apply rely on.
 */
#include "app/Replay.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"

namespace app {

bool Replay::Load(const std::string& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    engine::LogError(file, ": cannot read the replay: ",
                     std::filesystem::is_directory(file, ec) ? "it is a folder" : "no such file");
    return false;
  }
  // The size is checked before reading because the whole file is then held in memory.
  const auto size = std::filesystem::file_size(file, ec);
  if (ec || size > static_cast<std::uintmax_t>(kMaxBytes)) {
    engine::LogError(
        file, ": cannot read the replay: ", ec ? ec.message() : "larger than " + std::to_string(kMaxBytes) + " bytes");
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    engine::LogError(file, ": cannot read the replay");
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  return Parse(text.str(), file);
}

// Replaces any earlier events and starts again from the first. A bad line is logged and skipped
// while reading goes on, so one pass reports all bad lines; the result is then false although the
// good events are kept.
bool Replay::Parse(const std::string& text, const std::string& name) {
  events_.clear();
  next_ = 0;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  bool ok = true;
  while (std::getline(lines, line)) {
    ++number;
    const auto start = line.find_first_not_of(" \t\r");
    if (start == std::string::npos || line[start] == '#') continue;
    std::istringstream fields(line);
    ReplayEvent e{};
    std::string kind, extra;
    // Reading a further field must fail, so "1.5 down 0 0 7" is refused.
    if (!(fields >> e.seconds >> kind >> e.x >> e.y) || (fields >> extra) ||
        (kind != "down" && kind != "move" && kind != "up")) {
      engine::LogError(name, ":", number, ": expected '<seconds> <down|move|up> <x> <y>'");
      ok = false;
      continue;
    }
    // A stream reads "nan" and "inf" on some libraries; neither is a time or a place.
    if (!std::isfinite(e.seconds) || !std::isfinite(e.x) || !std::isfinite(e.y)) {
      engine::LogError(name, ":", number, ": times and points must be finite numbers");
      ok = false;
      continue;
    }
    if (e.seconds < 0 || e.seconds > kMaxSeconds) {
      engine::LogError(name, ":", number, ": time ", e.seconds, " s is outside 0 to ", kMaxSeconds, " (a day)");
      ok = false;
      continue;
    }
    e.kind = kind == "down"   ? ReplayEvent::Kind::Down
             : kind == "move" ? ReplayEvent::Kind::Move
                              : ReplayEvent::Kind::Up;
    events_.push_back(e);
  }
  // Lines may come in any order. The stable sort keeps events of equal time in file order, so a
  // down and an up at the same second are not swapped.
  std::stable_sort(events_.begin(), events_.end(),
                   [](const ReplayEvent& a, const ReplayEvent& b) { return a.seconds < b.seconds; });
  return ok;
}

void Replay::Append(const std::vector<ReplayEvent>& events) {
  for (const ReplayEvent& e : events) {
    // Searches only the waiting events, so nothing lands among those already sent. With times 1,
    // 2, 3 and next_ at 2, an event at 1.5 goes in just before 3 and is sent by the next Apply.
    // Equal times go after the existing ones. The position is found anew each time because insert
    // can invalidate iterators.
    auto at = std::upper_bound(events_.begin() + long(next_), events_.end(), e,
                               [](const ReplayEvent& a, const ReplayEvent& b) { return a.seconds < b.seconds; });
    events_.insert(at, e);
  }
}

void Replay::Apply(engine::Engine& e) {
  const double now = e.time().time;
  // Sends every due event in one call, in order. The small margin lets an event through when the
  // summed frame times fall a rounding error short of it.
  while (next_ < events_.size() && events_[next_].seconds <= now + 1e-9) {
    const ReplayEvent& ev = events_[next_++];
    // Without a camera the recorded numbers are used directly as screen coordinates.
    glm::vec2 screen{ev.x, ev.y};
    if (const engine::Camera* cam = engine::Camera::main()) {
      const glm::vec3 s = cam->WorldToScreenPoint({ev.x, ev.y, 0});
      screen = {s.x, s.y};
    }
    switch (ev.kind) {
      case ReplayEvent::Kind::Down: e.input().PointerDown(screen); break;
      case ReplayEvent::Kind::Move: e.input().PointerMove(screen); break;
      case ReplayEvent::Kind::Up: e.input().PointerUp(screen); break;
    }
  }
}

}  // namespace app
