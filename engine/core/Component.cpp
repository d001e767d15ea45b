#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }
const std::string& Component::name() const { return owner_->name(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  owner_->RefreshComponent(*this);
}

const TypeInfo* Component::typeInfo() const { return TypeRegistry::Get().Find(typeid(*this)); }

}  // namespace engine
