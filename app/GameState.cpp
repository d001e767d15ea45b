#include <nlohmann/json.hpp>

#include "app/RunReport.h"

namespace app {

void AddGameState(engine::Engine&, nlohmann::json&) {}

}  // namespace app
