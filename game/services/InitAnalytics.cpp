/*
 * Reads a session counter from the store, sends an event when it is still 0, and writes it back
 * one higher.
 */
#include "game/services/InitAnalytics.h"

#include "engine/core/TypeRegistry.h"
#include "engine/platform/Device.h"
#include "game/data/StoreKeys.h"
#include "game/services/Analytics.h"

namespace game {

InitAnalytics::InitAnalytics() : totalSessionsKey(keys::TotalSessions.name) {}

void InitAnalytics::Awake() {
  const IntKey sessions{totalSessionsKey, keys::TotalSessions.fallback};
  const int count = sessions.Read();
  // Tested before the increment: the first start reads 0 and stores 1, so the next one reads 1 and
  // sends nothing.
  if (count == 0) Analytics::Send("01_GameStart", {{"version", engine::Device::ApplicationVersion()}});
  sessions.Write(count + 1);
}

}  // namespace game

using game::InitAnalytics;
REGISTER_TYPE(InitAnalytics, engine::Behaviour) {}
