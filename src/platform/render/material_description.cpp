/*
 * Builds materials from JSON and reports what it cannot use. MaterialFromSetting picks the route:
 * an object goes through MaterialFromJson, a string is loaded as a resource path. MaterialFromJson
 * settles the shader first, because the material is constructed with it, then applies the
 * remaining fields one after another. The property groups share ForEachMember, whose callbacks
 * return false to refuse a value; Complain turns the refusal into a warning and the work goes on.
 * Colours and vectors are parsed into an output argument that is written only on success.
 */
#include "platform/render/material_description.h"

#include <string>

#include "platform/core/log.h"
#include "platform/render/shader.h"
#include "platform/render/texture2d.h"

namespace platform {
namespace {

// Joins the parts into one warning: source "a.mat", place "floats._X" and expected "a number" give
// "a.mat: material.floats._X: expected a number".
void Complain(std::string_view source, std::string_view place, std::string_view expected) {
    Log::Warning(std::string(source) + ": material." + std::string(place) + ": expected " +
                 std::string(expected));
}

// The value 0 to 15 of a hex digit in either case, so 'D' gives 13. Anything else gives -1, which
// ParseColor tests before it combines two digits.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Accepts one to four numbers and leaves the rest zero, so [1, 2] becomes (1, 2, 0, 0). An empty
// list, a longer one or a non-number is refused with `out` untouched.
bool ParseVector(const Json& value, Vector4& out) {
    if (!value.is_array() || value.empty() || value.size() > 4) {
        return false;
    }
    float parts[4] = {0, 0, 0, 0};
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) {
            return false;
        }
        parts[i] = value[i].get<float>();
    }
    out = {parts[0], parts[1], parts[2], parts[3]};
    return true;
}

// Runs `apply(name, value)` for every member of the object `key`, reporting
// members `apply` refuses.
template <class Apply>
void ForEachMember(const Json& description, const char* key, std::string_view source,
                   std::string_view expected, Apply apply) {
    auto found = description.find(key);
    // A missing group is normal and passes without a warning, since every field is optional.
    if (found == description.end()) {
        return;
    }
    if (!found->is_object()) {
        Complain(source, key, "an object of property names");
        return;
    }
    for (auto member = found->begin(); member != found->end(); ++member) {
        // A refused member is reported under its own name and the loop carries on, so one bad
        // entry does not cost the others.
        if (!apply(member.key(), member.value())) {
            Complain(source, std::string(key) + "." + member.key(), expected);
        }
    }
}

}  // namespace

bool ParseColor(const Json& value, Color& out) {
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
            return false;
        }
        // Alpha starts at 1, so a six-digit colour comes out opaque.
        float channels[4] = {0, 0, 0, 1};
        // Character 0 is '#', so pair i sits at 1 + 2i and 2 + 2i. Seven characters give three
        // rounds and nine give four, which fills alpha too.
        for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
            const int high = HexDigit(text[1 + i * 2]);
            const int low = HexDigit(text[2 + i * 2]);
            if (high < 0 || low < 0) {
                return false;
            }
            // Two digits make a byte that is scaled to 0..1: in "#FFD200" the pair D2 is 13 * 16 +
            // 2 = 210, or about 0.82.
            channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
        }
        out = {channels[0], channels[1], channels[2], channels[3]};
        return true;
    }
    Vector4 parts;
    // ParseVector would take one or two numbers, so the lower limit of three is checked here; it
    // enforces the upper limit of four itself.
    if (!value.is_array() || value.size() < 3 || !ParseVector(value, parts)) {
        return false;
    }
    // With three numbers ParseVector leaves w at 0, which would be fully transparent, so alpha is
    // set to 1 instead. The numbers are not clamped to 0..1.
    out = {parts.x, parts.y, parts.z, value.size() == 4 ? parts.w : 1.0f};
    return true;
}

// Returns null only when the description is not an object; a bad field leaves that part at its
// default. The caller owns the result.
std::unique_ptr<Material> MaterialFromJson(const Json& description, std::string_view source) {
    if (!description.is_object()) {
        Complain(source, "", "an object");
        return nullptr;
    }
    std::string shaderName = "Standard";
    if (auto shader = description.find("shader"); shader != description.end()) {
        if (shader->is_string() && !shader->get<std::string>().empty()) {
            shaderName = shader->get<std::string>();
        } else {
            // An empty or non-string name is reported, and "Standard" stays in use.
            Complain(source, "shader", "a shader name");
        }
    }
    Shader* shader = Shader::Find(shaderName);
    if (auto passes = description.find("passCount"); passes != description.end()) {
        if (passes->is_number_integer()) {
            shader->set_passCount(passes->get<int>());
        } else {
            Complain(source, "passCount", "an integer");
        }
    }
    auto material = std::make_unique<Material>(shader);
    if (auto name = description.find("name"); name != description.end() && name->is_string()) {
        material->set_name(name->get<std::string>());
    }
    // Applied before the "colors" group, so a "_Color" entry there replaces this value.
    if (auto color = description.find("color"); color != description.end()) {
        Color value;
        if (ParseColor(*color, value)) {
            material->set_color(value);
        } else {
            Complain(source, "color", "\"#RRGGBB[AA]\" or [r, g, b(, a)]");
        }
    }
    ForEachMember(description, "floats", source, "a number",
                  [&material](const std::string& name, const Json& value) {
                      if (!value.is_number()) {
                          return false;
                      }
                      material->SetFloat(name, value.get<float>());
                      return true;
                  });
    ForEachMember(description, "colors", source, "\"#RRGGBB[AA]\" or [r, g, b(, a)]",
                  [&material](const std::string& name, const Json& value) {
                      Color color;
                      if (!ParseColor(value, color)) {
                          return false;
                      }
                      material->SetColor(name, color);
                      return true;
                  });
    // Shorter lists pass as well: [1] is stored as (1, 0, 0, 0).
    ForEachMember(description, "vectors", source, "[x, y, z, w]",
                  [&material](const std::string& name, const Json& value) {
                      Vector4 vector;
                      if (!ParseVector(value, vector)) {
                          return false;
                      }
                      material->SetVector(name, vector);
                      return true;
                  });
    ForEachMember(description, "textures", source, "the resource path of a texture",
                  [&material](const std::string& name, const Json& value) {
                      if (!value.is_string()) {
                          return false;
                      }
                      Texture2D* texture = Resources::Load<Texture2D>(value.get<std::string>());
                      // A path that loads nothing is refused before SetTexture, so the property
                      // stays unset and reads fall back to the shader's default.
                      if (texture == nullptr) {
                          return false;
                      }
                      material->SetTexture(name, texture);
                      return true;
                  });
    if (auto keywords = description.find("keywords"); keywords != description.end()) {
        if (keywords->is_array()) {
            for (const Json& keyword : *keywords) {
                if (keyword.is_string()) {
                    material->EnableKeyword(keyword.get<std::string>());
                } else {
                    Complain(source, "keywords", "keyword names");
                }
            }
        } else {
            Complain(source, "keywords", "an array of keyword names");
        }
    }
    if (auto queue = description.find("renderQueue"); queue != description.end()) {
        // Only whole JSON numbers pass. A value of -1 is accepted and hands the choice back to the
        // shader.
        if (queue->is_number_integer()) {
            material->set_renderQueue(queue->get<int>());
        } else {
            Complain(source, "renderQueue", "an integer");
        }
    }
    return material;
}

// The result is a borrowed pointer. For an object it lives as long as `owned` keeps it, and
// whatever `owned` held before is destroyed; for a path `owned` is left as it was.
Material* MaterialFromSetting(const Json& value, std::string_view source,
                              std::unique_ptr<Material>& owned) {
    if (value.is_object()) {
        owned = MaterialFromJson(value, source);
        return owned.get();
    }
    if (value.is_string()) {
        const std::string path = value.get<std::string>();
        if (Material* loaded = Resources::Load<Material>(path)) {
            return loaded;
        }
        Log::Warning(std::string(source) + ": material \"" + path + "\" was not found");
        return nullptr;
    }
    // JSON null counts as no material chosen, so it returns null without a warning.
    if (!value.is_null()) {
        Complain(source, "", "an object or the resource path of a material");
    }
    return nullptr;
}

}  // namespace platform
