#pragma once
// One named custom event with its parameters, in the order they were added.
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace game {

struct AnalyticsParam {
  std::string name;
  std::variant<int, std::string> value;
};

struct AnalyticsEvent {
  std::string name;
  std::vector<AnalyticsParam> params;
};

}  // namespace game
