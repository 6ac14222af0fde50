#pragma once

#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "game/behaviour/bb_key.h"
#include "game/behaviour/bb_value.h"

namespace qt {

// An actor's typed key-value store. Reading a key never fails: a missing record is made
// with its default value on the first read and stays the same object from then on.
class Blackboard {
  public:
    Blackboard() = default;
    Blackboard(const Blackboard&) = delete;
    Blackboard& operator=(const Blackboard&) = delete;

    // The record of `key`, made on first use. T must be the key's value class (see
    // ValueClassOf); any other class is a programming error that stops the game.
    template <class T>
    T& Get(BBKey key) {
        static_assert(std::is_base_of_v<BBValue, T>, "a blackboard holds BBValue records");
        if (ValueClassOf(key) != T::kValueClass) {
            FailWrongClass(key, T::kValueClass);
        }
        auto found = m_Data.find(key);
        if (found == m_Data.end()) {
            found = m_Data.emplace(key, std::make_unique<T>()).first;
        }
        return static_cast<T&>(*found->second);
    }

    bool ContainsKey(BBKey key) const { return m_Data.find(key) != m_Data.end(); }

    // Removes every entry. Records already handed out stay valid (nodes may hold them),
    // but they are no longer part of the blackboard: the next read makes fresh ones.
    void Clear();

  private:
    [[noreturn]] static void FailWrongClass(BBKey key, BBValueClass asked);

    std::unordered_map<BBKey, std::unique_ptr<BBValue>, BBKeyHash, BBKeyEqualityComparer> m_Data;
    // Records removed by Clear, kept until the blackboard goes so no holder dangles.
    std::vector<std::unique_ptr<BBValue>> m_Retired;
};

}  // namespace qt
