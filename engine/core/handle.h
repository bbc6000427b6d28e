#pragma once
// Non-owning handles that can tell whether their target is still alive: the target holds a
// Lifetime, handles watch it. A handle never dangles; once the target ends it resolves to null.
#include <cstddef>
#include <memory>
#include <unordered_map>

namespace engine {

class Lifetime {
 public:
  Lifetime() : token_(std::make_shared<char>(0)) {}
  Lifetime(const Lifetime&) : Lifetime() {}  // a copy is a new life, not a second view of the old one
  Lifetime& operator=(const Lifetime&) { return *this; }
  std::weak_ptr<const void> watch() const { return token_; }
  bool alive() const { return token_ != nullptr; }
  void end() { token_.reset(); }
  // Tells this life apart from every other one while it lasts.
  const void* key() const { return token_.get(); }

 private:
  std::shared_ptr<char> token_;
};

// While a subtree is being cloned, every handle copied along with it is noted; once the copy is
// whole, the handles whose target lies inside the original subtree are pointed at the copy's
// counterpart. Handles to anything outside stay as they were.
class HandleRemap {
 public:
  // The target inside the original whose counterpart is `copy`: both are the start of objects of
  // one and the same type, so a handle's offset into one holds for the other.
  void map(const Lifetime& original, const void* originalStart, void* copyStart, std::weak_ptr<const void> copyToken) {
    targets_[original.key()] = {originalStart, copyStart, std::move(copyToken)};
  }
  // Redirects every handle noted since this remap became current.
  void apply();

  // The remap of the clone under way on this thread, if any.
  static HandleRemap* current() { return current_; }

  // Makes a remap current for its scope.
  class Scope {
   public:
    explicit Scope(HandleRemap& remap) : previous_(current_) { current_ = &remap; }
    ~Scope() { current_ = previous_; }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    HandleRemap* previous_;
  };

  struct Target {
    const void* originalStart;
    void* copyStart;
    std::weak_ptr<const void> copyToken;
  };
  using Fix = void (*)(void* handle, const HandleRemap& remap);
  void note(void* handle, Fix fix) { noted_[handle] = fix; }
  void forget(void* handle) { noted_.erase(handle); }
  const Target* find(const std::weak_ptr<const void>& token) const {
    const auto live = token.lock();
    if (!live) return nullptr;
    const auto it = targets_.find(live.get());
    return it == targets_.end() ? nullptr : &it->second;
  }

 private:
  static thread_local HandleRemap* current_;
  std::unordered_map<const void*, Target> targets_;
  std::unordered_map<void*, Fix> noted_;
};

template <typename T>
class Handle {
 public:
  Handle() = default;
  Handle(T* target, std::weak_ptr<const void> token) : ptr_(target), token_(std::move(token)) {}
  Handle(const Handle& other) : ptr_(other.ptr_), token_(other.token_) { noteForRemap(); }
  Handle(Handle&& other) noexcept : ptr_(other.ptr_), token_(std::move(other.token_)) { noteForRemap(); }
  template <typename U>
  Handle(const Handle<U>& other) : ptr_(other.ptr_), token_(other.token_) {
    noteForRemap();
  }
  Handle& operator=(const Handle& other) {
    ptr_ = other.ptr_;
    token_ = other.token_;
    noteForRemap();
    return *this;
  }
  Handle& operator=(Handle&& other) noexcept {
    ptr_ = other.ptr_;
    token_ = std::move(other.token_);
    noteForRemap();
    return *this;
  }
  ~Handle() {
    if (HandleRemap* r = HandleRemap::current()) r->forget(this);
  }

  T* get() const { return token_.expired() ? nullptr : ptr_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool alive() const { return get() != nullptr; }
  void reset() {
    ptr_ = nullptr;
    token_.reset();
  }
  const std::weak_ptr<const void>& token() const { return token_; }
  friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }

 private:
  template <typename U>
  friend class Handle;
  void noteForRemap() {
    if (HandleRemap* r = HandleRemap::current()) r->note(this, &Handle::redirect);
  }
  static void redirect(void* self, const HandleRemap& remap) {
    auto& h = *static_cast<Handle*>(self);
    const HandleRemap::Target* t = remap.find(h.token_);
    if (!t || !h.ptr_) return;
    // Same offset into an object of the same type (a base inside a component, say).
    const std::ptrdiff_t offset = reinterpret_cast<const char*>(h.ptr_) - static_cast<const char*>(t->originalStart);
    h.ptr_ = reinterpret_cast<T*>(static_cast<char*>(t->copyStart) + offset);
    h.token_ = t->copyToken;
  }

  T* ptr_ = nullptr;
  std::weak_ptr<const void> token_;
};

// A field a clone starts without: runtime state such as an open list or a running tween, which
// belongs to the object it was made for and not to its copies. Every copy of it starts empty, so
// capture or pass the plain value (`T(field)`), never `auto x = field`.
template <typename T>
class NotCloned : public T {
 public:
  NotCloned() = default;
  NotCloned(T value) : T(std::move(value)) {}
  NotCloned(const NotCloned&) : T() {}
  NotCloned& operator=(const NotCloned&) = delete;
  NotCloned& operator=(T value) {
    T::operator=(std::move(value));
    return *this;
  }
};

}  // namespace engine
