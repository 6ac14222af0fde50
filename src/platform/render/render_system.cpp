/*
 * Keeps the lists of enabled cameras and renderers and turns them into a drawn frame, driven by
 * OnFramePhase. PollInput resets the per-frame records, Render sorts the cameras by depth and
 * passes them to RenderCamera, and EndOfFrame ages the temporary targets. A camera draws straight
 * into its target, or through a chain of pooled textures when its object has image hooks. The
 * bookkeeping runs without a device too, so the device is tested before each use.
 */
#include "platform/render/render_system.h"

#include <algorithm>
#include <cstdint>

#include "platform/core/application.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/render_device.h"
#include "platform/render/renderer.h"

namespace platform {
namespace {

template <class T>
void RemoveFrom(std::vector<T*>& list, T* item) {
    if (auto found = std::find(list.begin(), list.end(), item); found != list.end()) {
        list.erase(found);
    }
}

}  // namespace

RenderSystem::RenderSystem() {
    cameras_.reserve(8);
    draw_order_.reserve(8);
    renderers_.reserve(256);
    blits_.reserve(64);
}

RenderSystem::~RenderSystem() = default;

RenderSystem& RenderSystem::Get() {
    return Engine::Current().System<RenderSystem>();
}

RenderSystem* RenderSystem::Find() {
    return Engine::HasCurrent() ? Engine::Current().FindSystem<RenderSystem>() : nullptr;
}

void RenderSystem::OnShutdown() {
    // The flag makes later AddCamera and AddRenderer calls do nothing. A renderer disabled after
    // this finds the list empty, so Holds is false and RemoveRenderer returns early.
    shut_down_ = true;
    cameras_.clear();
    renderers_.clear();
    blits_.clear();
    pool_.Clear();
}

// A camera enabled by a hook enters cameras_ but not draw_order_, so it first draws in the next
// Render phase.
void RenderSystem::AddCamera(Camera& camera) {
    if (!shut_down_ && std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end()) {
        cameras_.push_back(&camera);
    }
}

// Keeps the order of the others: "the first enabled camera" depends on it.
void RenderSystem::RemoveCamera(Camera& camera) {
    RemoveFrom(cameras_, &camera);
    // Also taken out of the list being drawn, so the walk in RenderCameras does not come to a
    // camera that a hook has removed.
    RemoveFrom(draw_order_, &camera);
}

// The slot alone proves nothing: it is 0 in a new renderer and keeps its former value after
// removal. Comparing the pointer stored there settles it without a search.
bool RenderSystem::Holds(const Renderer& renderer) const {
    return renderer.system_slot_ < renderers_.size() &&
           renderers_[renderer.system_slot_] == &renderer;
}

void RenderSystem::AddRenderer(Renderer& renderer) {
    if (!shut_down_ && !Holds(renderer)) {
        renderer.system_slot_ = renderers_.size();
        renderers_.push_back(&renderer);
    }
}

// The last renderer takes the place of the one leaving: unloading a level stays linear.
void RenderSystem::RemoveRenderer(Renderer& renderer) {
    if (!Holds(renderer)) {
        return;
    }
    // With A, B, C, D listed, removing B moves D to slot 1 and leaves A, D, C. D's own slot must
    // change too, or Holds would deny it later. A renderer that is itself the last is written over
    // itself and then popped.
    Renderer* last = renderers_.back();
    renderers_[renderer.system_slot_] = last;
    last->system_slot_ = renderer.system_slot_;
    renderers_.pop_back();
}

RenderTexture& RenderSystem::screen() {
    const int width = Screen::width();
    const int height = Screen::height();
    // A size change destroys the former texture, so a reference returned earlier ends here. The
    // content colour is carried over because a camera without a solid clear reads it back from its
    // target.
    if (!screen_ || screen_->width() != width || screen_->height() != height) {
        const Color kept = screen_ ? screen_->contentColor() : Color::black();
        screen_ = std::make_unique<RenderTexture>(width, height, 24);
        screen_->set_name("Screen");
        screen_->set_contentColor(kept);
        screen_->Create();
    }
    return *screen_;
}

void RenderSystem::RecordBlit(Texture* source, RenderTexture* destination, Material* material,
                              int pass) {
    blits_.push_back(
        {Ref<Texture>(source), Ref<RenderTexture>(destination), Ref<Material>(material), pass});
    if (device_ != nullptr) {
        // The device takes a null target for the screen, so the texture standing for the screen is
        // translated to null.
        RenderTexture* target = destination == screen_.get() ? nullptr : destination;
        device_->Blit(source, target, material, pass, globals_);
    }
}

void RenderSystem::OnFramePhase(FramePhase phase) {
    switch (phase) {
        case FramePhase::PollInput:
            blits_.clear();
            cameras_rendered_ = 0;
            break;
        case FramePhase::Render:
            RenderCameras();
            break;
        case FramePhase::EndOfFrame:
            pool_.EndFrame();
            break;
        case FramePhase::Tweens:
        case FramePhase::Physics:
            break;
    }
}

void RenderSystem::RenderCameras() {
    ++rendered_frames_;
    if (device_ != nullptr) {
        device_->BeginFrame(Screen::width(), Screen::height());
    }
    // Lowest depth first; cameras of equal depth keep their enable order. An
    // insertion sort into a reused list, as there are only a few cameras.
    draw_order_.clear();
    for (Camera* camera : cameras_) {
        // Inserting after cameras of equal depth keeps the order stable: depths 1, 0, 1 for A, B,
        // C give A, then B A, then B A C. A lower bound would put C before A.
        auto slot = std::upper_bound(
            draw_order_.begin(), draw_order_.end(), camera,
            [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
        draw_order_.insert(slot, camera);
    }
    // A hook may enable or disable cameras: walk by index and re-check each one.
    for (std::size_t i = 0; i < draw_order_.size(); ++i) {
        Camera* camera = draw_order_[i];
        if (camera->isActiveAndEnabled()) {
            RenderCamera(*camera);
        }
    }
    if (device_ != nullptr) {
        device_->EndFrame();
    }
}

int RenderSystem::CountVisibleRenderers(const Camera& camera) const {
    int visible = 0;
    for (const Renderer* renderer : renderers_) {
        const GameObject& object = renderer->gameObject();
        const int layer = object.layer();
        // Shifting a 32-bit value by a negative amount or by 32 and more is undefined, so the
        // range is tested first. Layer 5 tests the bit of value 32.
        const bool layerDrawn =
            layer >= 0 && layer < 32 && (camera.cullingMask() & (1u << layer)) != 0;
        if (layerDrawn && renderer->isActiveAndEnabled() && renderer->isVisible()) {
            ++visible;
        }
    }
    return visible;
}

void RenderSystem::KeepDepth(const Camera& camera, RenderTexture* drawn) {
    const auto mode = static_cast<std::uint32_t>(camera.depthTextureMode());
    if ((mode & static_cast<std::uint32_t>(DepthTextureMode::Depth)) == 0) {
        return;
    }
    static const int depthId = Shader::PropertyToID("_CameraDepthTexture");
    const int width = camera.pixelWidth();
    const int height = camera.pixelHeight();
    if (!depth_texture_ || depth_texture_->width() != width || depth_texture_->height() != height) {
        depth_texture_ =
            std::make_unique<RenderTexture>(width, height, 24, RenderTextureFormat::Depth);
        depth_texture_->set_name("_CameraDepthTexture");
        depth_texture_->set_filterMode(FilterMode::Point);
        depth_texture_->set_wrapMode(TextureWrapMode::Clamp);
        depth_texture_->Create();
    }
    globals_.values.SetTexture(depthId, depth_texture_.get());
    if (device_ != nullptr) {
        device_->CopyDepth(camera, drawn, *depth_texture_);
    }
}

void RenderSystem::RenderCamera(Camera& camera) {
    ++cameras_rendered_;
    ++camera.render_count_;
    camera.last_visible_renderers_ = CountVisibleRenderers(camera);
    RenderTexture& target = camera.targetTexture() != nullptr ? *camera.targetTexture() : screen();
    // Only a solid clear brings a new colour. With other flags the target's present one is carried
    // on, into the intermediate image when there are hooks.
    const Color clearColor = camera.clearFlags() == CameraClearFlags::SolidColor
                                 ? camera.backgroundColor()
                                 : target.contentColor();

    const Ref<GameObject> object(&camera.gameObject());
    int hooks = 0;
    for (const auto& component : camera.gameObject().components()) {
        if (component->HasRenderImageHook() && component->isActiveAndEnabled()) {
            ++hooks;
        }
    }
    if (hooks == 0) {
        target.set_contentColor(clearColor);
        if (device_ != nullptr) {
            device_->DrawCamera(camera, camera.targetTexture(), renderers_, globals_);
        }
        KeepDepth(camera, camera.targetTexture());
        return;
    }

    // The camera's image, then one intermediate per hook but the last.
    const RenderTextureDescriptor image{camera.pixelWidth(),
                                        camera.pixelHeight(),
                                        24,
                                        RenderTextureFormat::Default,
                                        RenderTextureReadWrite::Default,
                                        1};
    RenderTexture* source = pool_.Get(image);
    // A reused pool texture still has the colour of its former use, so it is set here.
    source->set_contentColor(clearColor);
    if (device_ != nullptr) {
        device_->DrawCamera(camera, source, renderers_, globals_);
    }
    KeepDepth(camera, source);
    int remaining = hooks;
    // By index: a hook may add components (their hooks wait for the next frame).
    const std::size_t componentCount = camera.gameObject().components().size();
    for (std::size_t i = 0; i < componentCount && remaining > 0 && object; ++i) {
        Component& component = *camera.gameObject().components()[i];
        if (!component.HasRenderImageHook() || !component.isActiveAndEnabled()) {
            continue;
        }
        --remaining;
        // For three hooks remaining goes 2, 1, 0. The first writes from T1 to T2 and T1 is
        // released, so the second can get T1 back, and the third writes to the target. Two pooled
        // textures are enough if the hooks take none of the same description.
        RenderTexture* destination = remaining == 0 ? &target : pool_.Get(image);
        component.OnRenderImage(*source, *destination);
        pool_.Release(source);
        if (destination == &target) {
            source = nullptr;
            break;
        }
        source = destination;
    }
    // If the first of two hooks disables the second, the loop skips that one, remaining stays 1
    // and source is the first one's output. The copy goes to the device directly, so it does not
    // appear in blits().
    if (source != nullptr) {
        // A hook went away midway: what was made so far still reaches the target.
        target.set_contentColor(source->contentColor());
        if (device_ != nullptr) {
            device_->Blit(source, camera.targetTexture(), nullptr, -1, globals_);
        }
        pool_.Release(source);
    }
}

}  // namespace platform
