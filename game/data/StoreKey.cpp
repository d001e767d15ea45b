/*
 * Carries typed key reads and writes to the running engine's persistent store. The type of the
 * fallback or value picks the overload, so a StoreKey of int, float or string ends at the matching
 * getter or setter.
 */
#include "game/data/StoreKey.h"

#include "engine/core/Engine.h"
#include "engine/store/Store.h"

namespace game::detail {

namespace {
// Looked up afresh on every call, so no reference to an engine's store is kept between calls.
engine::Store& store() { return engine::Engine::current().store(); }
}  // namespace

int StoreRead(const std::string& key, int fallback) { return store().GetInt(key, fallback); }
float StoreRead(const std::string& key, float fallback) { return store().GetFloat(key, fallback); }
std::string StoreRead(const std::string& key, const std::string& fallback) { return store().GetString(key, fallback); }
void StoreWrite(const std::string& key, int value) { store().SetInt(key, value); }
void StoreWrite(const std::string& key, float value) { store().SetFloat(key, value); }
void StoreWrite(const std::string& key, const std::string& value) { store().SetString(key, value); }
bool StoreHas(const std::string& key) { return store().HasKey(key); }
void StoreBeginGroup() { store().BeginGroup(); }
void StoreEndGroup() { store().EndGroup(); }

}  // namespace game::detail
