/*
 * Drives the pages from one scroll position, m_CurrentT, out of which SetPosition derives places,
 * scales, fades and background colours. OnMoving shifts it with the finger, OnStop picks the
 * target page and the starting speed, and Update, called once a frame, carries it to the target.
 * While a glide runs, OnMoving and OnStop return at once, so the target holds until arrival.
 * Arrival makes the target the current page and hands the taps over to it.
 */
#include "game/ui/page_turner.h"

#include <cmath>
#include <cstdlib>

#include "game/app/context.h"
#include "game/input/common.h"
#include "game/ui/canvas_manager.h"
#include "game/ui/level_select.h"
#include "game/ui/page.h"
#include "platform/audio/audio_source.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/mathf.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/rect_transform.h"

namespace qt {

namespace {

// A share of the distance between neighbouring pages, not of the whole scroll range.
constexpr float kTurnThreshold = 0.15f;
// In scroll units per second squared, where the whole range is 1.
constexpr float kDeceleration = 4.0f;

// Gives `a` at t = 0 and `b` at t = 1; values outside that range are clamped.
platform::Color Blend(platform::Color a, platform::Color b, float t) {
    t = platform::Mathf::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

}  // namespace

// The pages must already be in the screen's list, as their count is read here once. Three pages
// 800 wide give a page length of 650, a total of 1300 and a rate of 0.5 per page. With a single
// page the total and the rate are 0, which the other methods test before dividing.
PageTurner::PageTurner(LevelSelect& levelSelect) : m_LevelSelect(levelSelect) {
    m_PageCount = static_cast<int>(levelSelect.GetPages().size());
    float width = 0.0f;
    if (platform::RectTransform* page = levelSelect.page.get()) {
        width = page->sizeDelta().x;
    }
    m_PageLength = width + static_cast<float>(LevelSelect::pageGap);
    m_TotalLength = m_PageLength * static_cast<float>(m_PageCount - 1);
    m_PerPageRate = m_PageCount > 1 ? 1.0f / static_cast<float>(m_PageCount - 1) : 0.0f;
    LerpBackground(0, 0, 0.0f);
}

void PageTurner::OnMoving(float offset) {
    if (m_Fading || std::abs(offset) < 0.001f || m_TotalLength <= 0.0f) {
        return;
    }
    // The neighbour follows the direction of this frame's movement. Page numbers fall to the
    // right, so dragging right from page 0 gives 1, and dragging left from page -2 of three gives
    // -3; both are out of range and fall back to the current page.
    m_NextPage = offset > 0.0f ? m_CurrentPage + 1 : m_CurrentPage - 1;
    if (m_NextPage > 0 || m_NextPage <= -m_PageCount) {
        m_NextPage = m_CurrentPage;
    }
    // A drag of 130 over a total of 1300 moves the position by 0.1. The clamp bounds one step, not
    // m_CurrentT, so a drag may pass the first or last page; the glide then brings it back.
    m_CurrentT += platform::Mathf::Clamp(offset, -m_TotalLength, m_TotalLength) / m_TotalLength;
    SetPosition(m_CurrentT);
    m_Moving = true;
}

void PageTurner::OnStop() {
    if (m_Fading) {
        return;
    }
    // From page 0 at a rate of 0.5, a position of -0.1 gives 0.2 and turns the page, while -0.05
    // gives 0.1 and glides back.
    const float moved =
        m_PerPageRate > 0.0f
            ? std::abs(m_CurrentT - m_PerPageRate * static_cast<float>(m_CurrentPage)) /
                  m_PerPageRate
            : 0.0f;
    if (moved < kTurnThreshold) {
        // Saved before m_NextPage is overwritten, since SetPosition still has to restore that page
        // during the glide back.
        m_Uncovered = m_NextPage;
        m_NextPage = m_CurrentPage;
    }
    m_Acc = kDeceleration;
    m_Fading = true;
    m_Moving = false;
    // Measured to the final target, so it has to follow the threshold test above.
    const float distance = std::abs(m_CurrentT - m_PerPageRate * static_cast<float>(m_NextPage));
    m_CurrentVelocity = Common::CalculateFinalVelocity(0.0f, m_Acc, distance);
    // Straight on the source: the page-turn sound is heard even when muted.
    if (platform::AudioSource* sound = m_LevelSelect.turnPageSound.get()) {
        sound->Play();
    }
}

void PageTurner::Update() {
    if (!m_Fading) {
        return;
    }
    const float target = m_PerPageRate * static_cast<float>(m_NextPage);
    const float dt = platform::Time::smoothDeltaTime();
    bool arrived = false;
    // The side of the target is worked out anew each frame. A step that passes the target counts
    // as arrival and is snapped to it below, so no frame shows an overshoot.
    if (target < m_CurrentT) {
        m_CurrentT -= dt * m_CurrentVelocity;
        arrived = m_CurrentT <= target;
    } else {
        m_CurrentT += dt * m_CurrentVelocity;
        arrived = m_CurrentT >= target;
    }
    if (arrived) {
        m_Fading = false;
        m_CurrentT = target;
    }
    SetPosition(m_CurrentT);
    // Cleared after SetPosition, so the last step still puts the uncovered page fully at rest.
    if (arrived) {
        m_Uncovered = kNoPage;
    }
    m_CurrentVelocity -= dt * m_Acc;
    // Frame steps can use up the speed just short of the target; a speed of 1 lets the glide
    // finish instead of running backwards.
    if (m_CurrentVelocity < 0.0f) {
        m_CurrentVelocity = 1.0f;
    }
    if (!arrived) {
        return;
    }
    std::vector<Page>& pages = m_LevelSelect.GetPages();
    const int from = std::abs(m_CurrentPage);
    const int to = std::abs(m_NextPage);
    const int count = static_cast<int>(pages.size());
    // Once the focus has changed only the page in focus takes taps: the old one
    // and any page beyond it, half hidden beside the screen, no longer do.
    if (from != to && from < count && to < count) {
        for (int index = 0; index < count; ++index) {
            pages[static_cast<std::size_t>(index)].ActiveButton(index == to);
        }
    }
    // Changed last, because SetPosition and the tap handover above need the old page as well as
    // the new one.
    m_CurrentPage = m_NextPage;
    if (CanvasManager* canvases = GameContext::CanvasMgr()) {
        canvases->UpdateCache(CanvasManager::Type::LevelSelect);
    }
}

// Shifts the pages together from their recorded positions: at t = -0.5 and a total of 1300, a page
// recorded at x = 650 comes to 0.
void PageTurner::SetPosition(float t) {
    std::vector<Page>& pages = m_LevelSelect.GetPages();
    for (Page& page : pages) {
        if (platform::RectTransform* rect = page.m_RectTransform.get()) {
            rect->set_anchoredPosition({m_TotalLength * t + page.m_DefaultAnchoredPosition.x,
                                        page.m_DefaultAnchoredPosition.y});
        }
    }
    if (m_PerPageRate <= 0.0f) {
        return;
    }
    const int cur = std::abs(m_CurrentPage);
    const int next = std::abs(m_NextPage);
    // The share of the way from the current page to its neighbour. On page -1 at t = -0.7 and a
    // rate of 0.5 it is 0.4: the current page has scale 0.98 and fade 0.4, the next one 0.97 and
    // 0.6.
    const float d = platform::Mathf::Clamp01(
        std::abs(m_PerPageRate * static_cast<float>(cur) - std::abs(t)) / m_PerPageRate);
    const auto place = [&](int index, float scale, float fade) {
        if (index < 0 || index >= static_cast<int>(pages.size())) {
            return;
        }
        Page& page = pages[static_cast<std::size_t>(index)];
        if (platform::RectTransform* rect = page.m_RectTransform.get()) {
            const platform::Vector3 old = rect->transform().localScale();
            rect->transform().set_localScale({scale, scale, old.z});
        }
        page.LerpAlpha(fade);
    };
    const float small = LevelSelect::pageScale;
    place(cur, platform::Mathf::Lerp(1.0f, small, d), d);
    if (next != cur) {
        place(next, platform::Mathf::Lerp(small, 1.0f, d), 1.0f - d);
        LerpBackground(cur, next, 1.0f - d);
    } else {
        // Gliding back after a short drag: the page the drag uncovered returns to its
        // resting look with the pages, rather than staying as the drag left it.
        if (m_Uncovered != kNoPage && m_Uncovered != m_CurrentPage) {
            place(std::abs(m_Uncovered), platform::Mathf::Lerp(small, 1.0f, d), 1.0f - d);
        }
        LerpBackground(cur, cur, d);
    }
}

// `t` is the weight of `curPage`: 1 shows its colours, 0 those of `nextPage`. If either page lacks
// a top or bottom colour, the background keeps what it has.
void PageTurner::LerpBackground(int curPage, int nextPage, float t) {
    platform::MeshRenderer* background = m_LevelSelect.lowpolyBackground.get();
    if (background == nullptr || background->sharedMaterial() == nullptr) {
        return;
    }
    const auto& tops = m_LevelSelect.pageTopColors;
    const auto& bottoms = m_LevelSelect.pageBottomColors;
    const auto valid = [](const std::vector<platform::Color>& colors, int index) {
        return index >= 0 && index < static_cast<int>(colors.size());
    };
    if (!valid(tops, curPage) || !valid(tops, nextPage) || !valid(bottoms, curPage) ||
        !valid(bottoms, nextPage)) {
        return;
    }
    platform::Material* material = background->material();
    material->SetColor("_TopColor", Blend(tops[static_cast<std::size_t>(nextPage)],
                                          tops[static_cast<std::size_t>(curPage)], t));
    material->SetColor("_BottomColor", Blend(bottoms[static_cast<std::size_t>(nextPage)],
                                             bottoms[static_cast<std::size_t>(curPage)], t));
}

}  // namespace qt
