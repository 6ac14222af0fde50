#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

namespace platform {

// Shared between an engine object and every handle to it. The object clears
// `alive` when it goes; the block itself lives until the last handle lets go.
struct Liveness {
    std::uint32_t handles = 1;  // the object's own hold counts as one
    bool alive = true;
};

// Base of everything the engine owns and hands out by handle: scene objects,
// components and loaded resources.
class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }

    // A number unique to this object for the whole run.
    std::uint64_t instance_id() const { return instance_id_; }

    Liveness* liveness() const { return liveness_; }

  private:
    std::string name_;
    Liveness* liveness_;
    std::uint64_t instance_id_;
};

// A weak handle to an engine object: reads as empty once the object has been
// destroyed (also when its scene was unloaded). Copying it costs a counter bump.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : object_(object), liveness_(object ? object->liveness() : nullptr) { Retain(); }
    Ref(const Ref& other) : object_(other.object_), liveness_(other.liveness_) { Retain(); }
    Ref(Ref&& other) noexcept
        : object_(std::exchange(other.object_, nullptr)),
          liveness_(std::exchange(other.liveness_, nullptr)) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}
    ~Ref() { Release(); }

    Ref& operator=(const Ref& other) {
        if (this != &other) {
            Ref copy(other);
            Swap(copy);
        }
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        if (this != &other) {
            Release();
            object_ = std::exchange(other.object_, nullptr);
            liveness_ = std::exchange(other.liveness_, nullptr);
        }
        return *this;
    }

    T* get() const { return liveness_ && liveness_->alive ? object_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    void reset() {
        Release();
        object_ = nullptr;
        liveness_ = nullptr;
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

  private:
    void Retain() {
        if (liveness_) {
            ++liveness_->handles;
        }
    }
    void Release() {
        if (liveness_ && --liveness_->handles == 0) {
            delete liveness_;
        }
    }
    void Swap(Ref& other) noexcept {
        std::swap(object_, other.object_);
        std::swap(liveness_, other.liveness_);
    }

    T* object_ = nullptr;
    Liveness* liveness_ = nullptr;
};

// The handle of a base, narrowed to a derived class when the object is one.
template <class To, class From>
Ref<To> RefCast(const Ref<From>& from) {
    return Ref<To>(dynamic_cast<To*>(from.get()));
}

}  // namespace platform
