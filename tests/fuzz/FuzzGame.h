#pragma once
// What every fuzz target shares: a quiet log and a headless engine on the real content, so a
// fuzzed file meets the same templates, tables and behaviours the game has.
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/HeadlessBackend.h"

namespace fuzz {

inline std::unique_ptr<engine::Engine> QuietEngine() {
  engine::log().SetEchoToStderr(false);
  engine::log().ClearLines();
  engine::EngineConfig config;  // no data folder: the store is in memory
  return std::make_unique<engine::Engine>(config, std::make_unique<engine::HeadlessBackend>());
}

}  // namespace fuzz
