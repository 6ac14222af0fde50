#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "platform/core/object.h"
#include "platform/math/color.h"
#include "platform/tween/tween.h"

namespace platform {
class GameObject;
class Graphic;
class Transform;
}  // namespace platform

namespace qt {

// Owns the four interface canvases: makes them hidden at start-up, and shows or
// hides them at once or with a fade of every graphic's alpha, calling back once
// a fade has run its full length.
class CanvasManager {
  public:
    enum class Type { HUD = 0, LevelPanel = 1, LevelSelect = 2, Loading = 3 };
    static constexpr int kTypeCount = 4;
    static constexpr std::array<const char*, kTypeCount> kTemplatePaths = {
        "UI/HUD", "UI/LevelPanel", "UI/LevelSelect", "UI/Loading"};

    using Callback = std::function<void()>;

    // The fully shown colour of each graphic of a canvas; the alpha is the
    // target of every fade-in.
    // Keyed by the graphic's instance id, which also keeps the fade order stable.
    class GraphicCache {
      public:
        struct Entry {
            platform::Ref<platform::Graphic> graphic;
            platform::Color color;
            // The alpha tween of the canvas's latest fade.
            platform::Tween fade;
        };
        std::map<std::uint64_t, Entry> m_GraphicColors;
    };

    struct FadeTask {
        platform::Ref<platform::GameObject> m_Canvas;
        Callback m_Action;
        bool m_Active = false;
        // Game time at the fade's start, as timeAsDouble() read it.
        double m_StartTime = 0.0;
        // A newer call for the same canvas came first: the task ends silently.
        bool m_Superseded = false;
    };

    void Init();
    void Update();

    platform::GameObject* GetObject(Type type) const;
    // A newer call for a canvas supersedes an older fade of it that has not
    // ended: that fade's alpha tweens stop, and its end (the deactivation of a
    // fade-out, the callback) never comes.
    void SetActive(Type type, bool active, bool fadeEffect, Callback action = nullptr);
    void UpdateCache(Type type);

  protected:
    // Drops the canvas's fade tasks that have not ended and stops their tweens.
    void Supersede(Type type, const platform::GameObject& canvas);
    void AddGraphicCache(platform::Transform* childTransform, GraphicCache* graphicCache);

  private:
    std::map<Type, platform::Ref<platform::GameObject>> m_Canvas;
    std::map<Type, GraphicCache> m_GraphicCaches;
    std::vector<FadeTask> m_FadeTask;
    std::vector<platform::Graphic*> m_UpdateScratch;
};

}  // namespace qt
