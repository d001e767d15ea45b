#pragma once
// The JSON written at the end of a run (--report): what happened, for bug reports, tools
// and tests.
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Engine;
}

namespace app {

nlohmann::json MakeRunReport(engine::Engine& engine, long frames, size_t firstLogLine);
// The game's own part of the report (level session state and the like).
void AddGameState(engine::Engine& engine, nlohmann::json& report);
// Every active UI graphic as it shows: `path`, `rect` ({x, y, w, h} in screen pixels from the
// top left) and, for texts, `text` and `fits`.
nlohmann::json UiReport(engine::Engine& engine);
bool WriteRunReport(const nlohmann::json& report, const std::string& file);

}  // namespace app
