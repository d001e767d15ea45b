#pragma once
// Base of everything that lives in a scene (objects and their components), and the weak
// reference the game holds to them. A Ref reads as null once its object has been deleted,
// which happens at the end of the frame in which it was destroyed.
#include <cstdint>
#include <memory>
#include <type_traits>

namespace engine {

class Object;

struct Lifetime {
  Object* object = nullptr;
};

class Object {
 public:
  Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  const std::shared_ptr<Lifetime>& lifetime() const { return lifetime_; }
  std::uint64_t instanceId() const { return id_; }

 private:
  std::shared_ptr<Lifetime> lifetime_;
  std::uint64_t id_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : ptr_(object), life_(object ? object->lifetime() : nullptr) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  // The pointer is kept beside the lifetime so reading a Ref needs no cast (and works on
  // types that are only declared where it is read).
  T* get() const { return life_ && life_->object ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* o) const { return get() == o; }
  void reset() {
    life_.reset();
    ptr_ = nullptr;
  }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<Lifetime> life_;
};

}  // namespace engine
