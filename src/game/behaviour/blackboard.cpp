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

}  // namespace

void Blackboard::Clear() {
    for (auto& entry : m_Data) {
        m_Retired.push_back(std::move(entry.second));
    }
    m_Data.clear();
}

void Blackboard::FailWrongClass(BBKey key, BBValueClass asked) {
    platform::Log::Error("Invalid cast: blackboard key " + std::to_string(static_cast<int>(key)) +
                         " holds " + NameOf(ValueClassOf(key)) + ", not " + NameOf(asked));
    std::abort();
}

}  // namespace qt
