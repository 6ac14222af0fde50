/*
 * Carries out the click, drag and ads commands by feeding pointer input or steering the sample
 * video service. A click finds its target by name through ShownCentre, which searches the canvases
 * from the last drawn to the first. Gestures run frames between their pointer events but none
 * after the release, which is left to the next frame the caller runs. Any other first word returns
 * NotOne with nothing done.
 */
#include "runner/ui_commands.h"

#include <array>

#include "backends/headless/headless_backend.h"
#include "platform/ads/sample_video_service.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/number_text.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_system.h"
#include "platform/ui/rect_transform.h"

namespace runner {

namespace {

// The first active object of that name with a rectangle at or below `object`.
platform::RectTransform* FindShown(platform::GameObject& object, const std::string& name) {
    // Nothing below an inactive object can be active in the hierarchy, so the whole branch is
    // skipped.
    if (!object.activeInHierarchy()) {
        return nullptr;
    }
    // An object is tried before its children. One with the right name but no rectangle does not
    // end the search, which goes on below it.
    if (object.name() == name) {
        if (auto* rect = object.GetComponent<platform::RectTransform>()) {
            return rect;
        }
    }
    for (const auto& child : object.children()) {
        if (platform::RectTransform* found = FindShown(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

void Press(platform::Vector2 at) {
    platform::InputFeed::MouseMove(at);
    platform::InputFeed::MouseButton(0, true, at);
}

}  // namespace

std::optional<platform::Vector2> ShownCentre(const std::string& name) {
    const std::vector<platform::Canvas*>& canvases =
        platform::Engine::Current().System<platform::CanvasSystem>().RootCanvasesInDrawOrder();
    // Walked backwards because later canvases are drawn over earlier ones, so the one in front
    // wins when a name appears on several.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        platform::Canvas* canvas = *it;
        platform::RectTransform* rect = FindShown(canvas->gameObject(), name);
        if (rect == nullptr) {
            continue;
        }
        std::array<platform::Vector3, 4> corners;
        rect->GetWorldCorners(corners);
        // Corners 0 and 2 lie opposite each other, so their midpoint is the centre even of a
        // turned rectangle: (0, 0) and (100, 40) give (50, 20). The canvas that holds the object
        // then maps it to the screen.
        const platform::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
        return canvas->WorldToScreenPoint(centre);
    }
    return std::nullopt;
}

// Needs at least one word, since the first is read unchecked.
UiCommand RunUiCommand(headless::HeadlessBackend& backend, const std::vector<std::string>& words,
                       std::ostream& err) {
    const std::string& command = words[0];
    if (command == "click") {
        if (words.size() != 2) {
            return UiCommand::Unreadable;
        }
        const std::optional<platform::Vector2> centre = ShownCentre(words[1]);
        if (!centre) {
            err << "quarterturn: click: nothing named '" << words[1] << "' is shown\n";
            return UiCommand::Done;
        }
        // The release reuses the centre found before the frame, so it lands where the press did
        // even if the element has moved.
        Press(*centre);
        backend.Frame();
        platform::InputFeed::MouseButton(0, false, *centre);
        return UiCommand::Done;
    }
    if (command == "drag") {
        std::array<float, 4> points{};
        int frames = 0;
        // At least one frame is required because the steps below divide by the count. All numbers
        // are read before the press, so an unreadable line leaves the pointer alone.
        if (words.size() != 6 || !platform::ReadWholeNumber(words[5], frames) || frames < 1) {
            return UiCommand::Unreadable;
        }
        for (std::size_t i = 0; i < 4; ++i) {
            if (!platform::ReadWholeNumber(words[i + 1], points[i])) {
                return UiCommand::Unreadable;
            }
        }
        const platform::Vector2 from{points[0], points[1]};
        const platform::Vector2 to{points[2], points[3]};
        Press(from);
        backend.Frame();
        // Counting from 1 makes the last step land on the end point: 0 to 100 over 4 frames gives
        // 25, 50, 75, 100. With the frame after the press, 5 frames run.
        for (int i = 1; i <= frames; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(frames);
            platform::InputFeed::MouseMove(from + (to - from) * t);
            backend.Frame();
        }
        platform::InputFeed::MouseButton(0, false, to);
        return UiCommand::Done;
    }
    if (command == "ads") {
        if (words.size() != 2) {
            return UiCommand::Unreadable;
        }
        platform::SampleVideoService& service = platform::SampleVideoService::Instance();
        const std::string& what = words[1];
        if (what == "ready") {
            service.SetReadiness(platform::SampleVideoService::Readiness::Ready);
        } else if (what == "unready") {
            service.SetReadiness(platform::SampleVideoService::Readiness::Unready);
        } else if (what == "finish" || what == "skip" || what == "fail") {
            const platform::ShowResult result = what == "finish" ? platform::ShowResult::Finished
                                                : what == "skip" ? platform::ShowResult::Skipped
                                                                 : platform::ShowResult::Failed;
            // Ending a video when none is showing is only reported; the command still counts as
            // done and the script goes on.
            if (!service.End(result)) {
                err << "quarterturn: ads " << what << ": no video is showing\n";
            }
        } else {
            return UiCommand::Unreadable;
        }
        return UiCommand::Done;
    }
    return UiCommand::NotOne;
}

}  // namespace runner
