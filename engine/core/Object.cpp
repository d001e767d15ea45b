/*
 * Ties each object to a shared lifetime record, cleared on destruction so Refs read null.
 */
#include "engine/core/Object.h"

namespace engine {

namespace {
std::uint64_t nextId = 1;
}

Object::Object() : lifetime_(std::make_shared<Lifetime>()), id_(nextId++) { lifetime_->object = this; }

Object::~Object() { lifetime_->object = nullptr; }

}  // namespace engine
