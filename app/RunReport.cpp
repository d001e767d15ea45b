/*
 * Gathers the state of a run into one JSON object and writes it to a file. MakeRunReport reads the
 * engine's clock, log and store, and calls AddGameState and UiReport for the rest; WriteRunReport
 * only turns the finished object into text.
 */
#include "app/RunReport.h"

#include <nlohmann/json.hpp>

#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/Store.h"
#include "engine/ui/UIOnScreen.h"

namespace app {

nlohmann::json MakeRunReport(engine::Engine& e, long frames, size_t firstLogLine) {
  nlohmann::json r;
  r["scene"] = e.sceneName();
  r["frames"] = frames;
  r["seconds"] = e.time().time;
  r["realSeconds"] = e.time().unscaledTime;
  AddGameState(e, r);
  nlohmann::json log = nlohmann::json::array();
  const auto& lines = engine::log().Lines();
  // firstLogLine is an index into the whole log, so earlier lines are left out; if nothing was
  // logged since, the array is empty.
  for (size_t i = firstLogLine; i < lines.size(); ++i) log.push_back(lines[i].text);
  r["log"] = log;
  nlohmann::json store = nlohmann::json::object();
  for (const auto& entry : e.store().All()) {
    // The type tells which of the entry's fields holds the value, so numbers stay numbers in the
    // JSON.
    switch (entry.type) {
      case engine::Store::Type::Int: store[entry.key] = entry.i; break;
      case engine::Store::Type::Float: store[entry.key] = entry.f; break;
      case engine::Store::Type::String: store[entry.key] = entry.s; break;
    }
  }
  r["store"] = store;
  r["ui"] = UiReport(e);
  return r;
}

nlohmann::json UiReport(engine::Engine& e) {
  nlohmann::json ui = nlohmann::json::array();
  for (const engine::UIOnScreen& g : engine::ActiveUIOnScreen(e.scene(), e.screenSize())) {
    // A list of name and value pairs in braces becomes a JSON object, not an array.
    nlohmann::json item{{"path", g.path},
                        {"rect", {{"x", g.rect.x}, {"y", g.rect.y}, {"w", g.rect.width}, {"h", g.rect.height}}}};
    if (g.isText) {
      item["text"] = g.text;
      item["fits"] = g.fits;
    }
    ui.push_back(std::move(item));
  }
  return ui;
}

bool WriteRunReport(const nlohmann::json& report, const std::string& file) {
  std::ofstream out(file);
  // Store texts come from a file on the device; a byte that is not UTF-8 is replaced, not thrown.
  out << report.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
  // A failed open also leaves the stream in a failed state, so this test covers it.
  if (!out) {
    engine::LogError("report: cannot write ", file);
    return false;
  }
  return true;
}

}  // namespace app
