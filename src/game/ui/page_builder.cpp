/*
 * Builds the level select pages and keeps their photographs in step with the player's level
 * records. Init takes the template page from the screen and must run before Rebuild, which copies
 * that page, fills the pages with photographs and appends them to the screen's list; the later
 * passes walk that list. A picture reaches its card by one of two paths: decoded at once while the
 * pages are built, or, on a later refresh, requested and marked pending until ShowArrivedPhotos
 * finds it in the cache.
 */
#include "game/ui/page_builder.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "game/app/context.h"
#include "game/progress/player_info.h"
#include "game/ui/level_select.h"
#include "game/ui/page.h"
#include "game/ui/photo_slot.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/resource_prefetch.h"
#include "platform/core/resources.h"
#include "platform/core/transform.h"
#include "platform/render/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace qt {

namespace {

// Counts the template page itself, so Rebuild makes two copies.
constexpr int kPageCount = 3;
const platform::Color kStarYellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};

void ShowNumber(platform::Text* text, int value) {
    if (text == nullptr) {
        return;
    }
    // Room for the longest 32-bit value, "-2147483648": 11 characters and the terminator.
    char digits[12];
    const int length = std::snprintf(digits, sizeof digits, "%d", value);
    text->set_text(std::string_view(digits, static_cast<std::size_t>(length)));
}

void SetActive(platform::Component* component, bool active) {
    if (component != nullptr) {
        component->gameObject().SetActive(active);
    }
}

}  // namespace

void PageBuilder::Init() {
    m_PageTransform = m_LevelSelect.page;
    if (platform::RectTransform* page = m_PageTransform.get()) {
        m_PageImage = page->gameObject().GetComponent<platform::Image>();
    }
}

// Appends to the screen's pages without clearing them, so it is meant to run once per screen. A
// missing template page leaves the list empty.
void PageBuilder::Rebuild() {
    platform::RectTransform* templatePage = m_PageTransform.get();
    if (templatePage == nullptr) {
        return;
    }
    const float width = templatePage->sizeDelta().x;
    const float height = templatePage->sizeDelta().y;
    m_LevelSelect.Add(Page(templatePage));
    // The copies are made while the template page has no photographs yet; copying after the fill
    // below would duplicate its photographs too.
    for (int k = 1; k < kPageCount; ++k) {
        platform::GameObject* copy =
            platform::Instantiate(templatePage->gameObject(), templatePage->transform().parent());
        auto* rect = copy != nullptr ? copy->GetComponent<platform::RectTransform>() : nullptr;
        if (rect == nullptr) {
            continue;
        }
        copy->set_name(templatePage->gameObject().name() + std::to_string(k));
        // With a width of 800 and the gap of -150 the copies stand at x = 650 and 1300. PageTurner
        // derives its page length from the same width and gap, so the two must change together.
        rect->set_anchoredPosition(
            {static_cast<float>(k) * (width + static_cast<float>(LevelSelect::pageGap)),
             templatePage->anchoredPosition().y});
        // Copies start at the out of focus scale, the same one PageTurner gives a page that has
        // lost the focus.
        rect->transform().set_localScale({LevelSelect::pageScale, LevelSelect::pageScale, 1.0f});
        m_LevelSelect.Add(Page(rect));
    }

    std::vector<Page>& pages = m_LevelSelect.GetPages();
    for (std::size_t p = 0; p < pages.size(); ++p) {
        Page& page = pages[p];
        platform::RectTransform* pageRect = page.m_RectTransform.get();
        for (int i = 0; i < LevelSelect::perpageLevelNum && pageRect != nullptr; ++i) {
            // Level indices run on across pages: slot 3 of page 1 is level index 11. Counting by
            // position in the list keeps them consecutive even if a copy failed above.
            PhotoSlot* photo =
                CreatePhoto(*pageRect, static_cast<int>(p) * LevelSelect::perpageLevelNum + i);
            // The slot's Ref stays empty after a failure, which is why the passes over
            // m_PhotoSlots have to cope with null.
            if (photo == nullptr) {
                platform::Log::Error("photoSlot咋创建失败了呢");
                continue;
            }
            auto* photoRect = photo->gameObject().GetComponent<platform::RectTransform>();
            if (photoRect != nullptr) {
                // A page of 800 by 1160 with photographs 200 high gives w = 350 and gap = (1160 -
                // 60 - 800) / 3 = 100. The rows then start at y = -30, -330, -630 and -930, and
                // the last ends 30 above the bottom edge. The height comes from the photograph's
                // template; the width is replaced.
                const float w = (width - 2.0f * LevelSelect::pageBorderX) * 0.5f;
                const float h = photoRect->sizeDelta().y;
                const float gap = (height - 2.0f * LevelSelect::pageBorderY - 4.0f * h) / 3.0f;
                const int column = i % 2;
                const int row = i / 2;
                photoRect->set_sizeDelta({w, h});
                photoRect->set_anchoredPosition(
                    {static_cast<float>(column) * w + LevelSelect::pageBorderX,
                     -(static_cast<float>(row) * (h + gap) + LevelSelect::pageBorderY)});
            }
            if (auto* button = photo->gameObject().GetComponent<platform::Button>()) {
                // The Refs are captured by value because `photo` lives for one pass of the loop,
                // and the screen is checked when the tap comes, not when the listener is added.
                button->onClick().AddListener([screen = platform::Ref<LevelSelect>(&m_LevelSelect),
                                               slot = platform::Ref<PhotoSlot>(photo)] {
                    if (screen) {
                        screen->OnClickItem(slot.get());
                    }
                });
            }
            page.m_PhotoSlots[static_cast<std::size_t>(i)] = photo;
        }
        // Init records the active graphics and their colours, so it has to follow the creation and
        // first refresh of the page's photographs. LerpAlpha below fades from those recorded
        // colours.
        page.Init();
    }
    // Page 0 starts in focus and keeps its full alpha.
    for (std::size_t p = 1; p < pages.size(); ++p) {
        pages[p].LerpAlpha(1.0f);
    }
}

// Returns null when the template, the copy or its PhotoSlot component is missing. `levelIndex`
// counts from 0, while the object's name and the number shown count from 1.
PhotoSlot* PageBuilder::CreatePhoto(platform::RectTransform& parent, int levelIndex) {
    const platform::GameObjectTemplate* original = m_LevelSelect.photoSlotTemplate.get();
    if (original == nullptr) {
        return nullptr;
    }
    platform::GameObject* photo = platform::Instantiate(*original, &parent.transform());
    if (photo == nullptr) {
        return nullptr;
    }
    photo->transform().set_localScale({1, 1, 1});
    // Named by level, so scripts and tests can tap one.
    photo->set_name("Photo" + std::to_string(levelIndex + 1));
    auto* slot = photo->GetComponent<PhotoSlot>();
    if (slot == nullptr) {
        return nullptr;
    }
    // Must be set before UpdatePhoto, which picks both the level record and the picture path by
    // it.
    slot->m_LevelIndex = levelIndex;
    ShowNumber(slot->starText.get(), levelIndex + 1);
    UpdatePhoto(slot, true);
    return slot;
}

// Uses the default of not decoding now, so a refresh does not stall on pictures outside the cache;
// those cards become pending instead.
void PageBuilder::UpdatePages() {
    for (Page& page : m_LevelSelect.GetPages()) {
        for (const platform::Ref<PhotoSlot>& slot : page.m_PhotoSlots) {
            UpdatePhoto(slot.get());
        }
    }
}

// Taking the array by reference keeps `sizeof path` at 32, the real bound for snprintf; a plain
// pointer would give the pointer's size. Index 0 gives "UI/Screenshot/1".
void PageBuilder::PhotoPath(int levelIndex, char (&path)[32]) {
    std::snprintf(path, sizeof path, "UI/Screenshot/%d", levelIndex + 1);
}

// Locked levels are requested too, so their pictures may already be cached when they open.
void PageBuilder::RequestPhotos() {
    auto& prefetch = platform::Engine::Current().System<platform::ResourcePrefetch>();
    for (const Page& page : m_LevelSelect.GetPages()) {
        for (const platform::Ref<PhotoSlot>& slot : page.m_PhotoSlots) {
            char path[32];
            if (slot) {
                PhotoPath(slot->m_LevelIndex, path);
                prefetch.Request<platform::Sprite>(path);
            }
        }
    }
}

// A poll over the pending cards. UpdatePhoto clears the flag, so a card is refreshed here once per
// wait.
void PageBuilder::ShowArrivedPhotos() {
    for (const Page& page : m_LevelSelect.GetPages()) {
        for (const platform::Ref<PhotoSlot>& slot : page.m_PhotoSlots) {
            char path[32];
            if (slot && slot->m_PhotoPending) {
                PhotoPath(slot->m_LevelIndex, path);
                if (platform::Resources::IsCached<platform::Sprite>(path)) {
                    UpdatePhoto(slot.get());
                }
            }
        }
    }
}

// Without a game context, or with an index outside the level records, the card is left exactly as
// it was.
void PageBuilder::UpdatePhoto(PhotoSlot* photoSlot, bool decodeNow) {
    if (photoSlot == nullptr || !GameContext::HasInstance()) {
        return;
    }
    PlayerInfo& info = GameContext::PlayerInfo();
    if (photoSlot->m_LevelIndex < 0 ||
        photoSlot->m_LevelIndex >= static_cast<int>(info.m_LevelInfo.size())) {
        return;
    }
    const LevelInfo& record = info.m_LevelInfo[static_cast<std::size_t>(photoSlot->m_LevelIndex)];
    // A requirement of 30 is met at exactly 30 stars. An unmet requirement shows the lock even if
    // the record itself is not locked.
    const bool unmet = info.m_StarCount < record.m_ConditionStarNum;
    if (unmet) {
        ShowNumber(photoSlot->conditionText.get(), record.m_ConditionStarNum);
    }
    SetActive(photoSlot->conditionStarImage.get(), unmet);
    SetActive(photoSlot->conditionText.get(), unmet);
    if (platform::Transform* lock = photoSlot->lockImage.get()) {
        lock->gameObject().SetActive(unmet || record.m_Locked);
    }
    // Cleared first, so a card whose level is closed or whose picture has arrived stops waiting;
    // the branch below sets it again if needed.
    photoSlot->m_PhotoPending = false;
    if (!unmet && !record.m_Locked) {
        // A photograph not taken yet leaves the template's picture.
        char path[32];
        PhotoPath(photoSlot->m_LevelIndex, path);
        platform::Image* image = photoSlot->photoImage.get();
        if (image != nullptr && !decodeNow &&
            !platform::Resources::IsCached<platform::Sprite>(path)) {
            // Not read ahead yet: the card stays as it is until the photograph is
            // decoded, in one of the next frames.
            photoSlot->m_PhotoPending = true;
            platform::Engine::Current()
                .System<platform::ResourcePrefetch>()
                .Request<platform::Sprite>(path, true);
        } else if (image != nullptr) {
            if (platform::Sprite* shot = platform::Resources::Load<platform::Sprite>(path)) {
                image->set_sprite(photoSlot->CardPhoto(*shot));
                // The tint turns white so the photograph shows its own colours, but the alpha is
                // kept because the page may be faded at this moment.
                const float alpha = image->color().a;
                image->set_color({1, 1, 1, alpha});
            }
        }
    }
    // A star count above the number of marks lights none of them, which also keeps the loop below
    // inside the list.
    const int stars = record.m_StarNum;
    if (record.m_Locked || photoSlot->starImage.empty() || stars <= 0 ||
        static_cast<int>(photoSlot->starImage.size()) < stars) {
        return;
    }
    // The marks take the photograph's alpha, so that stars lit on a faded page do not stand out at
    // full strength.
    const float alpha = photoSlot->photoImage ? photoSlot->photoImage->color().a : 1.0f;
    for (int i = 0; i < stars; ++i) {
        if (platform::Image* mark = photoSlot->starImage[static_cast<std::size_t>(i)].get()) {
            mark->set_color({kStarYellow.r, kStarYellow.g, kStarYellow.b, alpha});
        }
    }
}

}  // namespace qt
