#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeinfo>

#include "game/behaviour/bb_key.h"
#include "platform/core/object.h"

namespace qt {

// A blackboard record. Callers hold on to a record and read or assign its `value`.
class BBValue {
  public:
    virtual ~BBValue() = default;
};

class BBValue_Int final : public BBValue {
  public:
    static constexpr BBValueClass kValueClass = BBValueClass::Int;
    std::int32_t value = 0;
};

class BBValue_Bool final : public BBValue {
  public:
    static constexpr BBValueClass kValueClass = BBValueClass::Bool;
    bool value = false;
};

class BBValue_Float final : public BBValue {
  public:
    static constexpr BBValueClass kValueClass = BBValueClass::Float;
    float value = 0.0f;
};

// Holds a record that the blackboard's users share (a std::shared_ptr<T>: a tile's vehicle
// list, a vehicle's paths, a pick-up's crash record) or a weak handle to an engine object
// owned elsewhere (a platform::Ref<T>: the collider a vehicle met). Empty when it holds none.
// A handle is kept beside `value` rather than in it, so that setting one, which a car does at
// every contact, never allocates.
class BBValue_Object final : public BBValue {
  public:
    static constexpr BBValueClass kValueClass = BBValueClass::Object;

    // The shared record, when the value is one.
    std::any value;

    // The held object when it is a T, else null; a handle whose object is gone reads null.
    template <class T>
    T* Get() const {
        if (const auto* shared = std::any_cast<std::shared_ptr<T>>(&value)) {
            return shared->get();
        }
        if constexpr (std::is_base_of_v<platform::Object, T>) {
            if (m_HandleType != nullptr && *m_HandleType == typeid(T)) {
                return static_cast<T*>(m_Handle.get());
            }
        }
        return nullptr;
    }

    // The shared record of class T, made on the first call and the same object from then
    // on; a value of another class is replaced.
    template <class T>
    T& GetOrCreate() {
        if (T* held = GetShared<T>()) {
            return *held;
        }
        auto made = std::make_shared<T>();
        T& record = *made;
        ForgetHandle();
        value = std::move(made);
        return record;
    }

    template <class T>
    void Set(std::shared_ptr<T> record) {
        ForgetHandle();
        value = std::move(record);
    }
    template <class T>
    void Set(platform::Ref<T> handle) {
        value.reset();
        m_Handle = platform::Ref<platform::Object>(static_cast<platform::Object*>(handle.get()));
        m_HandleType = &typeid(T);
    }

    bool HasValue() const { return value.has_value() || m_HandleType != nullptr; }
    void Reset() {
        value.reset();
        ForgetHandle();
    }

  private:
    void ForgetHandle() {
        m_Handle.reset();
        m_HandleType = nullptr;
    }

    template <class T>
    T* GetShared() const {
        const auto* shared = std::any_cast<std::shared_ptr<T>>(&value);
        return shared != nullptr ? shared->get() : nullptr;
    }

    platform::Ref<platform::Object> m_Handle;
    // The class the handle was set as; null while no handle is held.
    const std::type_info* m_HandleType = nullptr;
};

}  // namespace qt
