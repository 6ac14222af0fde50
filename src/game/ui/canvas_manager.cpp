/*
 * Creates the interface canvases hidden and switches them on or off, at once or with an alpha
 * fade. SetActive first supersedes an older fade of the same canvas, then starts one tween per
 * cached graphic and queues a FadeTask; Update, which must run every frame, ends the task once the
 * fade duration has passed. The colour cache is filled at a canvas's first fade, and UpdateCache
 * refreshes it when the canvas's graphics change afterwards.
 */
#include "game/ui/canvas_manager.h"

#include "game/app/context.h"
#include "game/app/game_define.h"
#include "game/app/object_helper.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/tween/tweens.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

namespace qt {

using platform::GameObject;
using platform::Graphic;

void CanvasManager::Init() {
    // The index serves as both enum value and path index, so kTemplatePaths must keep the order of
    // Type.
    for (int type = 0; type < kTypeCount; ++type) {
        m_Canvas[static_cast<Type>(type)] = ObjectHelper::CreateSceneObject(kTemplatePaths[type]);
    }
    for (int type = 0; type < kTypeCount; ++type) {
        GameObject* root = m_Canvas[static_cast<Type>(type)].get();
        if (root == nullptr) {
            continue;
        }
        if (auto* canvas = root->GetComponentInChildren<platform::Canvas>()) {
            canvas->set_renderMode(platform::RenderMode::ScreenSpaceCamera);
            canvas->set_worldCamera(GameContext::UICamera());
        }
        root->SetActive(false);
    }
}

void CanvasManager::Update() {
    // Callbacks may start new fades, which append to the list; the count is read
    // afresh at every step and the new tasks are skipped as too young.
    for (std::size_t i = 0; i < m_FadeTask.size();) {
        if (!m_FadeTask[i].m_Superseded &&
            !platform::Time::HasElapsed(m_FadeTask[i].m_StartTime, GameDefine::UIFadeDuration)) {
            ++i;
            continue;
        }
        // The task is moved out and erased before its callback runs, because the callback may call
        // SetActive, which appends to this vector and can reallocate it. The index stays put: the
        // next task has slid into this place.
        FadeTask task = std::move(m_FadeTask[i]);
        m_FadeTask.erase(m_FadeTask.begin() + static_cast<std::ptrdiff_t>(i));
        if (task.m_Superseded) {
            continue;
        }
        // A fade-out hides the canvas before the callback, so a callback that shows the same
        // canvas again is not undone here.
        if (!task.m_Active && task.m_Canvas) {
            task.m_Canvas->SetActive(false);
        }
        if (task.m_Action) {
            task.m_Action();
        }
    }
}

GameObject* CanvasManager::GetObject(Type type) const {
    auto found = m_Canvas.find(type);
    return found == m_Canvas.end() ? nullptr : found->second.get();
}

void CanvasManager::SetActive(Type type, bool active, bool fadeEffect, Callback action) {
    GameObject* canvas = GetObject(type);
    if (canvas == nullptr) {
        return;
    }
    Supersede(type, *canvas);
    // An immediate change makes no task, so the action is not called on this path.
    if (!fadeEffect) {
        canvas->SetActive(active);
        return;
    }
    if (active) {
        canvas->SetActive(true);
    }
    // The colours must be recorded before the loop below changes any alpha; otherwise a fade-in
    // would store 0 as the fully shown value.
    auto cache = m_GraphicCaches.find(type);
    if (cache == m_GraphicCaches.end()) {
        cache = m_GraphicCaches.emplace(type, GraphicCache{}).first;
        AddGraphicCache(&canvas->transform(), &cache->second);
    }
    for (auto& [id, entry] : cache->second.m_GraphicColors) {
        Graphic* graphic = entry.graphic.get();
        if (graphic == nullptr) {
            continue;
        }
        platform::Color color = graphic->color();
        // The start alpha is set outright, not taken from where a stopped fade left it. A graphic
        // cached at 0.5 goes from 0 to 0.5 on the way in and from 0.5 to 0 on the way out.
        color.a = active ? 0.0f : entry.color.a;
        graphic->set_color(color);
        entry.fade = platform::Tweens::Fade(*graphic, active ? entry.color.a : 0.0f,
                                            GameDefine::UIFadeDuration);
    }
    m_FadeTask.push_back({canvas, std::move(action), active, platform::Time::timeAsDouble()});
}

void CanvasManager::Supersede(Type type, const GameObject& canvas) {
    // Marked rather than erased: a callback that Update is running may get here.
    for (FadeTask& task : m_FadeTask) {
        if (task.m_Canvas.get() == &canvas) {
            task.m_Superseded = true;
        }
    }
    auto cache = m_GraphicCaches.find(type);
    if (cache == m_GraphicCaches.end()) {
        return;
    }
    for (auto& [id, entry] : cache->second.m_GraphicColors) {
        entry.fade.Kill();
        entry.fade.reset();
    }
}

// Does nothing before the canvas's first fade, since SetActive builds the cache then. The alpha
// read here becomes the target of later fade-ins, so call it while the graphics have their full
// alpha.
void CanvasManager::UpdateCache(Type type) {
    auto cache = m_GraphicCaches.find(type);
    GameObject* canvas = GetObject(type);
    if (cache == m_GraphicCaches.end() || canvas == nullptr) {
        return;
    }
    // Kept between calls: a page turn refreshes the cache without allocating.
    std::vector<Graphic*>& graphics = m_UpdateScratch;
    graphics.clear();
    canvas->GetComponentsInChildren(graphics);
    for (Graphic* graphic : graphics) {
        // A fade that still runs keeps its tween, so that a newer call can stop it.
        GraphicCache::Entry& entry = cache->second.m_GraphicColors[graphic->instance_id()];
        entry.graphic = graphic;
        entry.color = graphic->color();
    }
}

void CanvasManager::AddGraphicCache(platform::Transform* childTransform,
                                    GraphicCache* graphicCache) {
    if (childTransform == nullptr || graphicCache == nullptr) {
        return;
    }
    // Visits the whole tree depth first, children before their parent, and takes the canvas root
    // in as well.
    for (int i = 0; i < childTransform->childCount(); ++i) {
        AddGraphicCache(childTransform->GetChild(i), graphicCache);
    }
    if (auto* graphic = childTransform->gameObject().GetComponent<Graphic>()) {
        graphicCache->m_GraphicColors[graphic->instance_id()] = {graphic, graphic->color(), {}};
    }
}

}  // namespace qt
