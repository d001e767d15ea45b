/*
 * Carries plans to replay text, to a line for messages, and back from a replay. PlanFromReplay
 * builds its blasts through MakeBlast, which snaps values to the digits that ReplayText prints,
 * such as a press of 0.4567 to 0.457.
 */
#include "tools/levelcheck/Plan.h"

#include <cmath>
#include <cstdio>

#include "app/Replay.h"

namespace levelcheck {

Blast MakeBlast(double press, double hold, double x, double y) {
  Blast b;
  b.press = std::round(press * 1000) / 1000;
  b.hold = std::round(hold * 1000) / 1000;
  b.x = float(std::round(x * 100) / 100);
  b.y = float(std::round(y * 100) / 100);
  return b;
}

std::string ReplayText(const Plan& plan) {
  std::string text;
  char line[96];
  for (const Blast& b : plan) {
    std::snprintf(line, sizeof line, "%.3f down %.2f %.2f\n%.3f up %.2f %.2f\n", b.press, double(b.x), double(b.y),
                  b.release(), double(b.x), double(b.y));
    text += line;
  }
  return text;
}

std::string Describe(const Plan& plan) {
  if (plan.empty()) return "no blast";
  std::string text;
  char part[96];
  for (const Blast& b : plan) {
    std::snprintf(part, sizeof part, "%s(%.2f, %.2f) hold %.2f at %.2f", text.empty() ? "" : "; ", double(b.x),
                  double(b.y), b.hold, b.press);
    text += part;
  }
  return text;
}

// Text that does not parse leaves the plan untouched, but a later failure leaves it with the pairs
// read so far. A replay with no events gives an empty plan and true.
bool PlanFromReplay(const std::string& text, Plan& plan) {
  app::Replay replay;
  if (!replay.Parse(text, "replay")) return false;
  plan.clear();
  const auto& events = replay.events();
  for (size_t i = 0; i < events.size(); i += 2) {
    if (i + 1 >= events.size()) return false;
    const app::ReplayEvent& down = events[i];
    const app::ReplayEvent& up = events[i + 1];
    if (down.kind != app::ReplayEvent::Kind::Down || up.kind != app::ReplayEvent::Kind::Up) return false;
    // The tolerance is far below the 0.01 unit grid, so rounding noise passes and a drag does not.
    if (std::abs(down.x - up.x) > 1e-4f || std::abs(down.y - up.y) > 1e-4f) return false;
    plan.push_back(MakeBlast(down.seconds, up.seconds - down.seconds, down.x, down.y));
  }
  return true;
}

}  // namespace levelcheck
