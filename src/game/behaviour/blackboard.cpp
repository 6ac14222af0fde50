/*
 * Moves the record of every key through three stages: a spare made in advance, a live entry in
 * m_Data, and a retired one that is kept but no longer found. Get promotes a spare to live, Clear
 * retires the live records, and MakeSpares fills the gaps. The two Fail functions log and abort,
 * so Get and Slot have no error result for callers to check.
 */
#include "game/behaviour/blackboard.h"

#include <cstdlib>
#include <string>

#include "platform/core/log.h"

namespace qt {
namespace {

const char* NameOf(BBValueClass valueClass) {
    switch (valueClass) {
        case BBValueClass::Int:
            return "BBValue_Int";
        case BBValueClass::Bool:
            return "BBValue_Bool";
        case BBValueClass::Float:
            return "BBValue_Float";
        case BBValueClass::Object:
            return "BBValue_Object";
    }
    return "?";
}

std::unique_ptr<BBValue> MakeRecord(BBValueClass valueClass) {
    switch (valueClass) {
        case BBValueClass::Int:
            return std::make_unique<BBValue_Int>();
        case BBValueClass::Bool:
            return std::make_unique<BBValue_Bool>();
        case BBValueClass::Float:
            return std::make_unique<BBValue_Float>();
        case BBValueClass::Object:
            return std::make_unique<BBValue_Object>();
    }
    return nullptr;
}

}  // namespace

Blackboard::Blackboard() {
    MakeSpares();
}

void Blackboard::MakeSpares() {
    for (int key = 0; key < kBBKeyCount; ++key) {
        const auto slot = static_cast<std::size_t>(key);
        // Spares that were never used survive a Clear: if 3 of 20 keys were live, just those 3 get
        // new records.
        if (m_Data[slot] == nullptr && m_Spare[slot] == nullptr) {
            m_Spare[slot] = MakeRecord(ValueClassOf(static_cast<BBKey>(key)));
        }
    }
}

void Blackboard::Clear() {
    for (std::unique_ptr<BBValue>& record : m_Data) {
        if (record != nullptr) {
            // The move leaves the slot null, so ContainsKey turns false and MakeSpares sees a gap
            // to fill.
            m_Retired.push_back(std::move(record));
        }
    }
    MakeSpares();
}

void Blackboard::FailUnknownKey(BBKey key) {
    platform::Log::Error("No blackboard key " + std::to_string(static_cast<int>(key)));
    std::abort();
}

void Blackboard::FailWrongClass(BBKey key, BBValueClass asked) {
    platform::Log::Error("Invalid cast: blackboard key " + std::to_string(static_cast<int>(key)) +
                         " holds " + NameOf(ValueClassOf(key)) + ", not " + NameOf(asked));
    std::abort();
}

}  // namespace qt
