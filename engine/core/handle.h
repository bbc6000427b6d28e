#pragma once
// Non-owning handles that can tell whether their target is still alive: the target holds a
// Lifetime, handles watch it. A handle never dangles; once the target ends it resolves to null.
#include <memory>

namespace engine {

class Lifetime {
 public:
  Lifetime() : token_(std::make_shared<char>(0)) {}
  Lifetime(const Lifetime&) : Lifetime() {}  // a copy is a new life, not a second view of the old one
  Lifetime& operator=(const Lifetime&) { return *this; }
  std::weak_ptr<const void> watch() const { return token_; }
  bool alive() const { return token_ != nullptr; }
  void end() { token_.reset(); }

 private:
  std::shared_ptr<char> token_;
};

template <typename T>
class Handle {
 public:
  Handle() = default;
  Handle(T* target, std::weak_ptr<const void> token) : ptr_(target), token_(std::move(token)) {}
  template <typename U>
  Handle(const Handle<U>& other) : ptr_(other.ptr_), token_(other.token_) {}

  T* get() const { return token_.expired() ? nullptr : ptr_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool alive() const { return get() != nullptr; }
  void reset() { ptr_ = nullptr; token_.reset(); }
  const std::weak_ptr<const void>& token() const { return token_; }
  friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }

 private:
  template <typename U>
  friend class Handle;
  T* ptr_ = nullptr;
  std::weak_ptr<const void> token_;
};

}  // namespace engine
