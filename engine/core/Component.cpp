#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/TypeTable.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }
const std::string& Component::name() const { return owner_->name(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  RunStateChanged();
  owner_->RefreshComponent(*this);
}

const TypeInfo* Component::typeInfo() const {
  // Every copy and every load asks this per component: the registry's answer is kept per class.
  static detail::TypeTable known;
  const std::type_info* type = &typeid(*this);
  if (const std::intptr_t* info = known.Find(type)) return reinterpret_cast<const TypeInfo*>(*info);
  const TypeInfo* info = TypeRegistry::Get().Find(typeid(*this));
  known.Add(type, reinterpret_cast<std::intptr_t>(info));
  return info;
}

}  // namespace engine
