#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

#include "game/behaviour/bb_key.h"
#include "game/behaviour/bb_value.h"

namespace qt {

// An actor's typed key-value store. Reading a key never fails: a missing record is made
// with its default value on the first read and stays the same object from then on.
//
// The records are made with the blackboard, one spare for every key, so that the first read
// of a key in play takes its spare instead of allocating.
class Blackboard {
  public:
    Blackboard();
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
        std::unique_ptr<BBValue>& record = m_Data[Slot(key)];
        if (record == nullptr) {
            record = std::move(m_Spare[Slot(key)]);
            if (record == nullptr) {
                record = std::make_unique<T>();
            }
        }
        return static_cast<T&>(*record);
    }

    bool ContainsKey(BBKey key) const { return m_Data[Slot(key)] != nullptr; }

    // Removes every entry. Records already handed out stay valid (nodes may hold them),
    // but they are no longer part of the blackboard: the next read makes fresh ones.
    void Clear();

  private:
    using Records = std::array<std::unique_ptr<BBValue>, kBBKeyCount>;

    [[noreturn]] static void FailWrongClass(BBKey key, BBValueClass asked);
    // A key's place in the record arrays; a number outside the 20 keys stops the game.
    static std::size_t Slot(BBKey key) {
        const auto slot = static_cast<std::size_t>(key);
        if (slot >= static_cast<std::size_t>(kBBKeyCount)) {
            FailUnknownKey(key);
        }
        return slot;
    }
    [[noreturn]] static void FailUnknownKey(BBKey key);
    // Gives every key without a record on the board or in reserve a fresh spare.
    void MakeSpares();

    Records m_Data;
    Records m_Spare;
    // Records removed by Clear, kept until the blackboard goes so no holder dangles.
    std::vector<std::unique_ptr<BBValue>> m_Retired;
};

}  // namespace qt
