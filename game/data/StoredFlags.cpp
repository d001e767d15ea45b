/*
 * Keeps the mark in the store, so it survives restarts; nonzero counts as set.
 */
#include "game/data/StoredFlags.h"

#include "game/data/StoreKeys.h"

namespace game {

bool StoredFlags::HasEnteredSkins() { return keys::HasEnteredSkins.Read() != 0; }

void StoredFlags::EnterSkins() { keys::HasEnteredSkins.Write(1); }

}  // namespace game
