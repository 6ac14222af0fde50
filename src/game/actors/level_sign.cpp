/*
 * Splits a level number into tens and units, loads a picture for each, and puts it on the sign's
 * child of the matching name.
 */
#include "game/actors/level_sign.h"

#include "platform/core/game_object.h"
#include "platform/core/resources.h"
#include "platform/core/transform.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/texture2d.h"

namespace qt {

std::string LevelSign::NumberTexture(int digit) {
    return std::string(NumberTexturePath) + std::to_string(digit);
}

// Level 7 shows 0 and 7, level 42 shows 4 and 2. Numbers from 0 to 99 keep both values within one
// digit.
void LevelSign::InitSign(int levelIndex) {
    SetMainTex("N0",
               platform::Resources::Load<platform::Texture2D>(NumberTexture(levelIndex / 10)));
    SetMainTex("N1",
               platform::Resources::Load<platform::Texture2D>(NumberTexture(levelIndex % 10)));
}

void LevelSign::SetMainTex(std::string_view name, platform::Texture* texture) {
    if (texture == nullptr) {
        return;
    }
    const platform::Transform& sign = transform();
    // The loop does not stop at a match, so several children of one name all get the picture;
    // deeper descendants are not searched.
    const int childCount = sign.childCount();
    for (int i = 0; i < childCount; ++i) {
        platform::GameObject& child = sign.GetChild(i)->gameObject();
        if (child.name() != name) {
            continue;
        }
        auto* renderer = child.GetComponent<platform::MeshRenderer>();
        if (renderer == nullptr) {
            continue;
        }
        // The renderer's own copy: signs of other levels share the template's material.
        if (platform::Material* material = renderer->material()) {
            material->set_mainTexture(texture);
        }
    }
}

}  // namespace qt
