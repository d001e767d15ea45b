#pragma once
// What the checker tries on a level: blasts, each a press held for a while and
// released at the same point. Values sit on the replay file's own precision
// (0.01 units, 1 ms), so a plan written as a replay plays exactly as it was
// searched.
#include <string>
#include <vector>

namespace levelcheck {

struct Blast {
  double press = 0;    // game seconds since the level started
  double hold = 0;     // seconds the finger stays down
  float x = 0, y = 0;  // world units
  double release() const { return press + hold; }
};
using Plan = std::vector<Blast>;

// A blast rounded to the replay's precision.
Blast MakeBlast(double press, double hold, double x, double y);
// The plan in the replay format ("<seconds> <down|up> <x> <y>"), one down and
// one up a blast.
std::string ReplayText(const Plan& plan);
// "3 bombs: (1.20, -0.40) hold 0.30 at 0.60; ..." for tables and messages.
std::string Describe(const Plan& plan);
// Blasts of a replay made of down/up pairs at one point; false when it drags or
// is unpaired.
bool PlanFromReplay(const std::string& text, Plan& plan);

}  // namespace levelcheck
