/*
 * Draws frames through OpenGL: meshes seen by cameras, full-screen image copies, and the user
 * interface on top. BeginFrame sizes the screen and marks it as not yet cleared; DrawCamera, Blit
 * and CopyDepth may follow; EndFrame adds the interface and records the time spent. Meshes,
 * textures and shader variants get GPU copies on first use, kept in maps by instance id or variant
 * key, and copies of vanished objects are swept from BeginFrame. Property values reach shaders
 * through ApplyUniforms, which searches several property sheets in a fixed order. Bound programs,
 * textures and vertex arrays are remembered to spare driver calls, so code that binds around that
 * memory relies on ForgetBindings.
 */
#include "backends/gl/gl_renderer.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <span>
#include <string>

#include "backends/gl/gl_api.h"
#include "backends/gl/image_fill.h"
#include "backends/gl/particle_drawing.h"
#include "backends/gl/program_builder.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/render_system.h"
#include "platform/render/render_texture.h"
#include "platform/render/renderer.h"
#include "platform/render/shader.h"
#include "platform/render/sprite.h"
#include "platform/render/texture2d.h"
#include "platform/render/texture3d.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace gl {
namespace {

// Read from the steady clock, so the difference of two readings is never negative even if the
// system time is changed in between.
std::int64_t NowNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

using platform::Color;
using platform::Vector4;

// Also the length of the arrays that remember bound textures, so a texture unit passed to
// BindTexture has to stay below it.
constexpr int kMaxTextureUnits = 16;
// Counted in frames, not seconds: the sweep for lost objects runs on frames 60, 120, 180 and so
// on, which keeps the walk over both maps out of most frames.
constexpr int kForgetEveryFrames = 60;

// Values a shader sees for properties nobody set: the colours that leave a
// surface as authored, the sky for the background.
bool BuiltinDefault(int id, Vector4& out) {
    // Function-local statics: the names are turned into ids on the first call and merely compared
    // as integers afterwards.
    static const int color = platform::Shader::PropertyToID("_Color");
    static const int globalColor = platform::Shader::PropertyToID("_GlobalColor");
    static const int fogColor = platform::Shader::PropertyToID("_FogColor");
    static const int topColor = platform::Shader::PropertyToID("_TopColor");
    static const int bottomColor = platform::Shader::PropertyToID("_BottomColor");
    if (id == color || id == globalColor || id == fogColor) {
        out = {1, 1, 1, 1};
        return true;
    }
    if (id == topColor) {  // sky top #8EC9F2
        out = {0.557f, 0.788f, 0.949f, 1};
        return true;
    }
    if (id == bottomColor) {  // horizon and fog #FBE3C4
        out = {0.984f, 0.890f, 0.769f, 1};
        return true;
    }
    // `out` is left as it came in, so the zero vector ApplyUniforms starts with stands for unknown
    // properties.
    return false;
}

// MirrorOnce falls back to clamping. The return after the switch serves values outside the
// enumeration.
GLint WrapOf(platform::TextureWrapMode mode) {
    switch (mode) {
        case platform::TextureWrapMode::Repeat:
            return GL_REPEAT;
        case platform::TextureWrapMode::Mirror:
            return GL_MIRRORED_REPEAT;
        case platform::TextureWrapMode::Clamp:
        case platform::TextureWrapMode::MirrorOnce:
            return GL_CLAMP_TO_EDGE;
    }
    return GL_CLAMP_TO_EDGE;
}

// Clamps first, so values above 1 become 255 instead of wrapping around in the cast, then rounds
// to the nearest step: 0.5 gives 127.5 and so 128, where a bare cast would give 127.
std::uint8_t ToByte(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// Float colours as the RGBA bytes GL takes, into `bytes`.
void ColorsToBytes(std::span<const Color> pixels, std::vector<std::uint8_t>& bytes) {
    // The caller's vector is reused from upload to upload; resizing to four bytes a pixel keeps
    // its allocation when it is already large enough.
    bytes.resize(pixels.size() * 4);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        bytes[i * 4 + 0] = ToByte(pixels[i].r);
        bytes[i * 4 + 1] = ToByte(pixels[i].g);
        bytes[i * 4 + 2] = ToByte(pixels[i].b);
        bytes[i * 4 + 3] = ToByte(pixels[i].a);
    }
}

// The interface source's one keyword, "ALPHA_ONLY", as a variant mask.
constexpr unsigned kInterfaceAlphaOnly = 1u << 0;

// The one- and two-channel formats count as well: TargetOnGpu gives all of these the same
// four-channel half-float storage.
bool IsHalfFloat(platform::RenderTextureFormat format) {
    return format == platform::RenderTextureFormat::ARGBHalf ||
           format == platform::RenderTextureFormat::DefaultHDR ||
           format == platform::RenderTextureFormat::RHalf ||
           format == platform::RenderTextureFormat::RGHalf;
}

// One-channel pictures (font atlases) keep their alpha in the red channel of a
// one-byte texture, drawn through the interface's coverage variant.
bool IsOneChannel(const platform::Texture* texture) {
    // The cast of a null pointer is null again, so a missing texture, like a render texture or a
    // volume, answers false.
    const auto* picture = dynamic_cast<const platform::Texture2D*>(texture);
    return picture != nullptr && picture->format() == platform::TextureFormat::Alpha8;
}

}  // namespace

// Needs the GL context to be current, since the body starts issuing GL calls at once. It builds
// what does not depend on any scene object: vertex arrays, the white texture, the size limits and
// the particle drawing.
GlRenderer::GlRenderer(GlContext& context)
    : features_(GlFeatures::Of(context)),
      screen_mode_(context.HasWindow() ? Screen::Window : Screen::Offscreen) {
    platform::Log::Info("renderer: " + features_.Describe());
    // A vertex array with no attributes, bound for the sky and for blits. Their three vertices
    // carry no data, yet a core profile refuses to draw without some vertex array bound.
    glGenVertexArrays(1, &empty_vao_);
    glGenVertexArrays(1, &interface_vao_);
    glGenBuffers(1, &interface_buffer_);
    // The vertex array records both the layout and the buffer bound while each pointer is set.
    // Binding it again in DrawInterface is therefore enough, even though FlushInterface keeps
    // refilling the buffer.
    glBindVertexArray(interface_vao_);
    glBindBuffer(GL_ARRAY_BUFFER, interface_buffer_);
    const auto stride = static_cast<GLsizei>(sizeof(InterfaceVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    // Offsets are counted in floats: position takes floats 0 and 1, texture coordinates 2 and 3
    // (byte 8 on), colour 4 to 7 (byte 16 on). They must follow the member order of
    // InterfaceVertex as AddQuad fills it.
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(4 * sizeof(float)));
    glBindVertexArray(0);

    // One white pixel stands in where no texture is set. Multiplying by its sample changes
    // nothing, so plain coloured rectangles can go through the same program as pictures.
    const std::array<std::uint8_t, 4> white{255, 255, 255, 255};
    glGenTextures(1, &white_texture_);
    glBindTexture(GL_TEXTURE_2D, white_texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white.data());
    // GL's default minifying filter asks for mip levels, which this texture lacks; without this
    // line it would be incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    GLint textureSize = 0;
    GLint renderbufferSize = 0;
    std::array<GLint, 2> viewportSize{};
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &textureSize);
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbufferSize);
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewportSize.data());
    // A screen or render target must fit as a texture, as a renderbuffer and as a viewport, so the
    // smallest of the three limits counts. The lower bound of 1 keeps the later std::clamp calls
    // valid, as they require low <= high.
    max_screen_width_ = std::max(1, std::min({textureSize, renderbufferSize, viewportSize[0]}));
    max_screen_height_ = std::max(1, std::min({textureSize, renderbufferSize, viewportSize[1]}));

    // Room for 512 quads of six vertices before the first regrowth.
    interface_vertices_.reserve(6 * 512);
    materials_scratch_.reserve(8);
    opaque_items_.reserve(1024);
    translucent_items_.reserve(256);
    programs_.reserve(64);
    meshes_.reserve(256);
    textures_.reserve(256);
    lost_scratch_.reserve(64);
    particles_ = std::make_unique<ParticleDrawing>(features_);
}

// The context must still be current here. GL ignores the name zero in its delete calls, so entries
// that never got a framebuffer or depth buffer need no test.
GlRenderer::~GlRenderer() {
    for (auto& [key, program] : programs_) {
        glDeleteProgram(program.id);
    }
    for (auto& [key, mesh] : meshes_) {
        glDeleteVertexArrays(1, &mesh.vao);
        glDeleteBuffers(1, &mesh.vertexBuffer);
    }
    for (auto& [key, texture] : textures_) {
        glDeleteTextures(1, &texture.id);
        glDeleteFramebuffers(1, &texture.framebuffer);
        glDeleteRenderbuffers(1, &texture.depthBuffer);
    }
    glDeleteFramebuffers(1, &screen_framebuffer_);
    glDeleteTextures(1, &screen_color_);
    glDeleteRenderbuffers(1, &screen_depth_);
    glDeleteTextures(1, &white_texture_);
    glDeleteBuffers(1, &interface_buffer_);
    glDeleteVertexArrays(1, &interface_vao_);
    glDeleteVertexArrays(1, &empty_vao_);
}

// Must come before the frame's other drawing: it publishes last frame's draw count, takes the time
// the shaders will see, picks the level of detail, fixes the screen size and marks the screen as
// still to be cleared.
void GlRenderer::BeginFrame(int screenWidth, int screenHeight) {
    frame_start_ns_ = NowNanoseconds();
    draw_calls_last_frame_ = draw_calls_;
    draw_calls_ = 0;
    time_ = platform::Time::time();
    ++frame_;
    if (frame_ % kForgetEveryFrames == 0) {
        // Done here, before this frame's draw items exist: they hold pointers to entries of
        // meshes_, which this sweep may erase.
        ForgetLostObjects();
    }
    const int limit = platform::Shader::globalMaximumLOD();
    // Rounds the limit down to one of three steps, so 250 becomes 200 and anything under 200
    // becomes 100. The step is part of the program key, and unrounded limits would each build
    // their own set of variants.
    lod_ = limit >= 300 ? 300 : (limit >= 200 ? 200 : 100);
    // What reaches the driver stays within what it can hold; past it drivers fail in
    // their own ways (a stack smashed, an allocation thrown).
    screenWidth = std::clamp(screenWidth, 1, max_screen_width_);
    screenHeight = std::clamp(screenHeight, 1, max_screen_height_);
    // Both sides of the comparison are clamped sizes, so a request beyond the limit does not
    // rebuild the buffers every frame. With a window, the window's own framebuffer is drawn to and
    // nothing is made here.
    if (screen_mode_ == Screen::Offscreen &&
        (screenWidth != screen_width_ || screenHeight != screen_height_)) {
        glDeleteFramebuffers(1, &screen_framebuffer_);
        glDeleteTextures(1, &screen_color_);
        glDeleteRenderbuffers(1, &screen_depth_);
        glGenFramebuffers(1, &screen_framebuffer_);
        glGenTextures(1, &screen_color_);
        glGenRenderbuffers(1, &screen_depth_);
        glBindTexture(GL_TEXTURE_2D, screen_color_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, screenWidth, screenHeight, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, nullptr);
        glBindRenderbuffer(GL_RENDERBUFFER, screen_depth_);
        // The same depth format as TargetOnGpu uses. CopyDepth needs that, because GL copies depth
        // only between equal formats.
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, screenWidth, screenHeight);
        glBindFramebuffer(GL_FRAMEBUFFER, screen_framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, screen_color_,
                               0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  screen_depth_);
    }
    screen_width_ = screenWidth;
    screen_height_ = screenHeight;
    int width = 0;
    int height = 0;
    // Hands back the sizes stored just above, so those two assignments have to come first.
    BindTarget(nullptr, width, height);
    glViewport(0, 0, width, height);
    // A scissor rectangle left on would also cut later clears down to its area.
    glDisable(GL_SCISSOR_TEST);
    // The screen starts black with a clear depth; the clear waits for the
    // first pass into it, which often overwrites every pixel anyway.
    screen_colour_unclear_ = true;
    screen_depth_unclear_ = true;
}

// Carries out the clear BeginFrame put off, as far as the coming pass needs it. The screen's
// framebuffer must be bound. `overwritesColour` is a promise to paint every pixel. For depth,
// Tested clears now, Cleared means the caller clears it, and Unused leaves it pending. A sky
// camera over the whole screen passes (true, Cleared): both marks drop and no glClear is issued
// here.
void GlRenderer::ClearScreenAsNeeded(bool overwritesColour, DepthUse depth) {
    GLbitfield bits = 0;
    if (screen_colour_unclear_ && !overwritesColour) {
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (screen_depth_unclear_ && depth == DepthUse::Tested) {
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    // Dropped in either case: the colour has been cleared just now or is about to be painted over.
    screen_colour_unclear_ = false;
    if (depth != DepthUse::Unused) {
        screen_depth_unclear_ = false;
    }
    if (bits != 0) {
        // glClear obeys the scissor rectangle and the depth mask, so both are opened first. They
        // stay that way afterwards, which is why callers make this call before setting up their
        // own state.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glDepthMask(GL_TRUE);
        glClear(bits);
    }
}

// A null target means the screen. The sizes handed back are those of the GPU storage, which the
// driver's limits may have made smaller than the target asked for.
void GlRenderer::BindTarget(platform::RenderTexture* target, int& width, int& height) {
    if (target == nullptr) {
        glBindFramebuffer(GL_FRAMEBUFFER, screen_framebuffer_);
        width = screen_width_;
        height = screen_height_;
        return;
    }
    // Has to run before the bind below: building a target binds framebuffers of its own.
    GpuTexture* gpu = TargetOnGpu(*target);
    glBindFramebuffer(GL_FRAMEBUFFER, gpu->framebuffer);
    width = gpu->width;
    height = gpu->height;
}

// Finds or builds the texture and framebuffer behind a render texture. Only a change of size
// rebuilds them; otherwise the existing entry comes back at once. While building, it leaves the
// new framebuffer and texture bound, so callers bind what they need afterwards.
GlRenderer::GpuTexture* GlRenderer::TargetOnGpu(platform::RenderTexture& target) {
    GpuTexture& gpu = textures_[target.instance_id()];
    const int width = std::clamp(target.width(), 1, max_screen_width_);
    const int height = std::clamp(target.height(), 1, max_screen_height_);
    // Compared with the clamped size, the one that was stored; the raw size of an oversized target
    // would never match.
    if (gpu.framebuffer != 0 && gpu.width == width && gpu.height == height) {
        return &gpu;
    }
    glDeleteTextures(1, &gpu.id);
    glDeleteFramebuffers(1, &gpu.framebuffer);
    glDeleteRenderbuffers(1, &gpu.depthBuffer);
    // Back to zeros, so that a target rebuilt without a depth buffer does not keep the name of the
    // one just deleted.
    gpu = {};
    // This reference turns empty once the object is gone, which is what ForgetLostObjects looks
    // for.
    gpu.texture = platform::Ref<platform::Texture>(&target);
    gpu.width = width;
    gpu.height = height;
    glGenTextures(1, &gpu.id);
    glBindTexture(GL_TEXTURE_2D, gpu.id);
    if (target.format() == platform::RenderTextureFormat::Depth) {
        // A depth image to sample ("_CameraDepthTexture"): no colour, depth in
        // red, never filtered (depth cannot be in GLSL ES).
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH24_STENCIL8, gpu.width, gpu.height, 0,
                     GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenFramebuffers(1, &gpu.framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, gpu.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, gpu.id,
                               0);
        // There is no colour image, so the framebuffer is told to write and read none; older
        // desktop GL otherwise counts it as incomplete. The setting belongs to this framebuffer
        // alone.
        const GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        return &gpu;
    }
    // Where the context cannot render to half floats the target falls back to eight bits a
    // channel, and values outside 0 to 1 are then cut off.
    if (IsHalfFloat(target.format()) && features_.halfFloatTargets) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, gpu.width, gpu.height, 0, GL_RGBA, GL_HALF_FLOAT,
                     nullptr);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, gpu.width, gpu.height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, nullptr);
    }
    // Without mip levels the filter must not ask for them, or sampling gives black.
    const GLint filter =
        target.filterMode() == platform::FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, WrapOf(target.wrapModeU()));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, WrapOf(target.wrapModeV()));
    glGenFramebuffers(1, &gpu.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, gpu.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gpu.id, 0);
    // Made only when asked for. Without a depth buffer GL lets every depth test pass, so draws
    // into such a target simply cover one another in order.
    if (target.depth() > 0) {
        glGenRenderbuffers(1, &gpu.depthBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, gpu.depthBuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, gpu.width, gpu.height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  gpu.depthBuffer);
    }
    return &gpu;
}

// Returns the GL name to sample for a texture, uploading it first when it is new or when its
// update count or size differs from the stored one. Null gives the white pixel and a render
// texture gives its own colour or depth image. An upload goes to whichever texture unit is active,
// so callers choose the unit beforehand.
unsigned GlRenderer::TextureOnGpu(platform::Texture* texture) {
    if (texture == nullptr) {
        return white_texture_;
    }
    if (auto* target = dynamic_cast<platform::RenderTexture*>(texture)) {
        return TargetOnGpu(*target)->id;
    }
    GpuTexture& gpu = textures_[texture->instance_id()];
    // A fresh entry is all zeros and GL never hands out the name 0, so a zero id marks a texture
    // not yet made.
    const bool fresh = gpu.id == 0;
    if (!fresh && gpu.updateCount == texture->updateCount() && gpu.width == texture->width() &&
        gpu.height == texture->height()) {
        return gpu.id;
    }
    if (fresh) {
        glGenTextures(1, &gpu.id);
    }
    gpu.texture = platform::Ref<platform::Texture>(texture);
    gpu.updateCount = texture->updateCount();
    gpu.width = texture->width();
    gpu.height = texture->height();
    const GLint filter =
        texture->filterMode() == platform::FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    // Pixel rows are packed without padding, while GL assumes rows aligned to four bytes. Three
    // RGB pixels take 9 bytes; with the default GL would step 12 and slant the picture.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (auto* volume = dynamic_cast<platform::Texture3D*>(texture)) {
        // Volumes are always converted to bytes, whatever they hold, in the scratch buffer shared
        // with the other uploads and the read-backs.
        ColorsToBytes(volume->pixels(), upload_scratch_);
        glBindTexture(GL_TEXTURE_3D, gpu.id);
        glTexImage3D(GL_TEXTURE_3D, 0, GL_RGBA8, volume->width(), volume->height(), volume->depth(),
                     0, GL_RGBA, GL_UNSIGNED_BYTE, upload_scratch_.data());
        glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_WRAP_S, WrapOf(texture->wrapModeU()));
        glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_WRAP_T, WrapOf(texture->wrapModeV()));
        glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_WRAP_R, WrapOf(texture->wrapModeW()));
        return gpu.id;
    }
    glBindTexture(GL_TEXTURE_2D, gpu.id);
    auto* picture = dynamic_cast<platform::Texture2D*>(texture);
    if (picture != nullptr) {
        UploadPicture(*picture);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, WrapOf(texture->wrapModeU()));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, WrapOf(texture->wrapModeV()));
    return gpu.id;
}

// Fills the 2D texture bound on the active unit, so TextureOnGpu binds before calling. The format
// decides the GL layout and whether the stored bytes can go up as they are.
void GlRenderer::UploadPicture(const platform::Texture2D& picture) {
    const std::span<const std::uint8_t> bytes = picture.pixelBytes();
    const std::uint8_t* data = nullptr;
    GLint internal = GL_RGBA8;
    GLenum layout = GL_RGBA;
    switch (picture.format()) {
        case platform::TextureFormat::Alpha8:
            // One byte a pixel (a font atlas is half a megabyte so), the alpha in
            // red: the interface draws it as coverage (see IsOneChannel).
            internal = GL_R8;
            layout = GL_RED;
            data = bytes.data();
            break;
        case platform::TextureFormat::RGB24:
            internal = GL_RGB8;
            layout = GL_RGB;
            data = bytes.data();
            break;
        case platform::TextureFormat::RGBA32:
        case platform::TextureFormat::ARGB32:
            data = bytes.data();
            break;
        case platform::TextureFormat::RGBAHalf:
        case platform::TextureFormat::RGBAFloat: {
            // Float pictures are converted into the shared scratch buffer, where `data` points
            // until the upload below. Values outside 0 to 1 are clamped on the way.
            ColorsToBytes(picture.pixelColors(), upload_scratch_);
            data = upload_scratch_.data();
            break;
        }
    }
    // A picture made no longer readable has no pixels left: its storage stays undefined.
    const std::size_t needed =
        static_cast<std::size_t>(picture.width()) * static_cast<std::size_t>(picture.height());
    const bool complete = bytes.size() >= needed || picture.pixelColors().size() >= needed;
    // A null pointer makes GL set up the storage without reading pixels; a picture of zero size
    // takes this way too.
    glTexImage2D(GL_TEXTURE_2D, 0, internal, picture.width(), picture.height(), 0, layout,
                 GL_UNSIGNED_BYTE, complete && needed > 0 ? data : nullptr);
}

// Copies a mesh into one vertex buffer without indices: each triangle gets three vertices of its
// own, so each can carry its face's normal. A cube of 12 triangles becomes 36 vertices however few
// the mesh shares. The copy is kept while the vertex and index counts match those stored.
GlRenderer::GpuMesh* GlRenderer::MeshOnGpu(platform::Mesh& mesh) {
    GpuMesh& gpu = meshes_[mesh.instance_id()];
    if (gpu.vao != 0 && gpu.vertexCount == mesh.vertexCount() &&
        gpu.indexCount == static_cast<int>(mesh.triangles().size())) {
        return &gpu;
    }
    // The names are made once; a changed mesh refills the same buffer and sets the same vertex
    // array again.
    if (gpu.vao == 0) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vertexBuffer);
    }
    gpu.mesh = platform::Ref<platform::Mesh>(&mesh);
    gpu.vertexCount = mesh.vertexCount();
    gpu.indexCount = static_cast<int>(mesh.triangles().size());
    // Meshes without their own colours or emission mask are painted and lit
    // up whole.
    const std::vector<platform::Vector3>& positions = mesh.vertices();
    // Used only with exactly one colour per vertex. The loop below reads colours by vertex index,
    // which a shorter list would not cover.
    const bool hasColors = mesh.colors().size() == positions.size();
    const bool hasEmission = mesh.uv().size() == positions.size();
    const std::vector<int>& triangles = mesh.triangles();
    surface_scratch_.clear();
    surface_scratch_.reserve(triangles.size());
    // Whole triangles only: of 7 indices the first 6 are used and the last is dropped.
    for (std::size_t first = 0; first + 2 < triangles.size(); first += 3) {
        std::array<std::size_t, 3> corners{};
        bool valid = true;
        for (std::size_t i = 0; i < 3; ++i) {
            const int index = triangles[first + i];
            valid = valid && index >= 0 && static_cast<std::size_t>(index) < positions.size();
            // After a bad index the remaining corners become 0, just to hold some value; the
            // triangle is skipped below.
            corners[i] = valid ? static_cast<std::size_t>(index) : 0;
        }
        if (!valid) {
            continue;  // a corner that names no vertex: nothing to draw
        }
        const platform::Vector3 a = positions[corners[0]];
        // All three corners share this normal, so faces are lit flat. It is not normalised: its
        // length is twice the triangle's area, and a triangle without area gets a zero normal.
        const platform::Vector3 normal =
            platform::Vector3::Cross(positions[corners[1]] - a, positions[corners[2]] - a);
        for (std::size_t corner : corners) {
            const platform::Vector3 p = positions[corner];
            const Color c = hasColors ? mesh.colors()[corner] : Color(1, 1, 1, 1);
            // The uv's u is also the emission mask: where brake lights glow.
            const platform::Vector2 uv =
                hasEmission ? mesh.uv()[corner] : platform::Vector2{1.0f, 0.0f};
            surface_scratch_.push_back({{p.x, p.y, p.z},
                                        {normal.x, normal.y, normal.z},
                                        {c.r, c.g, c.b, c.a},
                                        {uv.x, uv.y}});
        }
    }
    // Kept apart from indexCount, because skipped triangles make it smaller. indexCount has to
    // stay the mesh's own number, or the check at the top would upload again on each call.
    gpu.drawCount = static_cast<int>(surface_scratch_.size());
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(surface_scratch_.size() * sizeof(SurfaceVertex)),
                 surface_scratch_.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(SurfaceVertex));
    // The numbers 0 to 3 are the shaders' attribute locations: position, colour, emission, normal.
    // The struct keeps its members in another order, so the offsets come from offsetof, not from
    // counting.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(SurfaceVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(SurfaceVertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(SurfaceVertex, emission)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(SurfaceVertex, normal)));
    glBindVertexArray(0);
    // The real binding was changed without asking the remembered one; setting both to zero makes
    // DrawItems bind the vertex array it needs.
    bound_vao_ = 0;
    return &gpu;
}

// Objects that went away since the last look give their GPU copies back.
void GlRenderer::ForgetLostObjects() {
    // Keys are gathered first and erased in a second loop, because erasing from the map while
    // walking it would invalidate the iterator in use.
    lost_scratch_.clear();
    for (const auto& [key, mesh] : meshes_) {
        if (!mesh.mesh) {
            lost_scratch_.push_back(key);
        }
    }
    for (std::uint64_t key : lost_scratch_) {
        GpuMesh& mesh = meshes_[key];
        glDeleteVertexArrays(1, &mesh.vao);
        glDeleteBuffers(1, &mesh.vertexBuffer);
        meshes_.erase(key);
    }
    // Emptied between the two halves: mesh keys left in the list would be looked up among the
    // textures.
    lost_scratch_.clear();
    for (const auto& [key, texture] : textures_) {
        if (!texture.texture) {
            lost_scratch_.push_back(key);
        }
    }
    for (std::uint64_t key : lost_scratch_) {
        GpuTexture& texture = textures_[key];
        glDeleteTextures(1, &texture.id);
        glDeleteFramebuffers(1, &texture.framebuffer);
        glDeleteRenderbuffers(1, &texture.depthBuffer);
        textures_.erase(key);
    }
}

// Turns the enabled keywords into bits, bit i standing for source.keywords[i], so keywords 0 and 2
// give 5. A keyword is on when the material has a main texture and this is the keyword for it,
// when the material enables it with a strength that is not zero, or when it is enabled globally. A
// global keyword counts even at zero strength, and without a material only global ones count.
unsigned GlRenderer::KeywordMask(const ShaderSource& source, const platform::Material* material,
                                 const platform::ShaderGlobals& globals) const {
    unsigned mask = 0;
    for (std::size_t i = 0; i < source.keywords.size(); ++i) {
        const std::string_view keyword = source.keywords[i];
        const bool painted = keyword == kMainTextureKeyword && material != nullptr &&
                             material->mainTexture() != nullptr;
        if (painted ||
            (material != nullptr && material->IsKeywordEnabled(keyword) &&
             !StrengthIsZero(keyword, *material)) ||
            globals.keywords.IsEnabled(keyword)) {
            mask |= 1u << i;
        }
    }
    return mask;
}

// True when the keyword has a strength property and the material sets it to zero or less, in which
// case KeywordMask leaves the variant out. A strength the material does not set counts as not
// zero.
bool GlRenderer::StrengthIsZero(std::string_view keyword, const platform::Material& material) {
    // The lambda runs once, on the first call, giving ids in the same order as kStrengthKeywords
    // so that one index serves both.
    static const std::array<int, kStrengthKeywords.size()> strengthIds = [] {
        std::array<int, kStrengthKeywords.size()> ids{};
        for (std::size_t i = 0; i < ids.size(); ++i) {
            ids[i] = platform::Shader::PropertyToID(kStrengthKeywords[i].strength);
        }
        return ids;
    }();
    for (std::size_t i = 0; i < kStrengthKeywords.size(); ++i) {
        if (kStrengthKeywords[i].keyword != keyword) {
            continue;
        }
        float strength = 1.0f;
        return material.properties().TryGetFloat(strengthIds[i], strength) && strength <= 0.0f;
    }
    return false;
}

// Returns the built variant of a source for one pass, keyword mask and level of detail, compiling
// it on first request. A failed build stays in the map with id 0, so its error is logged once and
// it is not compiled again on later draws.
GlRenderer::Program& GlRenderer::ProgramFor(const ShaderSource& source, int pass,
                                            unsigned keywordMask) {
    // `source` must be an element of AllSources(), as its place in that array identifies it. The
    // key packs the mask from bit 0, the level of detail from bit 24, the pass from bit 40 and the
    // source from bit 48. A source with more than 24 keywords would spill into the level of detail
    // and mix up variants.
    const auto sourceIndex = static_cast<std::uint64_t>(&source - AllSources().data()) & 0xFFu;
    const std::uint64_t key = (sourceIndex << 48) | (static_cast<std::uint64_t>(pass) << 40) |
                              (static_cast<std::uint64_t>(lod_) << 24) | keywordMask;
    if (auto found = programs_.find(key); found != programs_.end()) {
        return found->second;
    }
    Program& program = programs_[key];
    std::string log;
    program.id = BuildProgram(source, features_.dialect, pass, keywordMask, lod_, log);
    if (program.id == 0) {
        platform::Log::Error("shader " + std::string(source.name) + " does not build: " + log);
        return program;
    }
    // A uniform the shader does not use has location -1, which GL's setters ignore, so later code
    // sets these without testing.
    program.model = glGetUniformLocation(program.id, "qt_Model");
    program.view = glGetUniformLocation(program.id, "qt_View");
    program.proj = glGetUniformLocation(program.id, "qt_Proj");
    program.time = glGetUniformLocation(program.id, "qt_Time");
    program.viewDirection = glGetUniformLocation(program.id, "qt_ViewDirection");
    program.screenSize = glGetUniformLocation(program.id, "qt_ScreenSize");

    GLint count = 0;
    glGetProgramiv(program.id, GL_ACTIVE_UNIFORMS, &count);
    int unit = 0;
    // Sampler uniforms can be set only on the program in use. The remembered program is updated
    // along with it, so that UseProgram does not skip a bind it should make.
    glUseProgram(program.id);
    bound_program_ = program.id;
    for (GLint i = 0; i < count; ++i) {
        std::array<char, 128> name{};
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program.id, static_cast<GLuint>(i), static_cast<GLsizei>(name.size()),
                           nullptr, &size, &type, name.data());
        const std::string uniformName(name.data());
        // The renderer sets names with this prefix itself; they are no material properties and
        // stay out of the list ApplyUniforms walks.
        if (uniformName.rfind("qt_", 0) == 0) {
            continue;
        }
        Uniform uniform{glGetUniformLocation(program.id, name.data()), type,
                        platform::Shader::PropertyToID(uniformName), -1, -1};
        constexpr std::string_view kTexel = "_TexelSize";
        // "_MainTex_TexelSize" has 18 characters and the suffix 10, which leaves "_MainTex" as the
        // texture whose size is wanted. The strict comparison makes sure that some name is left.
        if (uniformName.size() > kTexel.size() &&
            uniformName.compare(uniformName.size() - kTexel.size(), kTexel.size(), kTexel) == 0) {
            uniform.texelOfProperty = platform::Shader::PropertyToID(
                uniformName.substr(0, uniformName.size() - kTexel.size()));
        }
        // Each sampler keeps one unit for the life of the program, so the number is sent just
        // once. Samplers past the limit keep -1, and ApplyUniforms passes them by.
        if ((type == GL_SAMPLER_2D || type == GL_SAMPLER_3D) && unit < kMaxTextureUnits) {
            uniform.textureUnit = unit++;
            glUniform1i(uniform.location, uniform.textureUnit);
        }
        program.uniforms.push_back(uniform);
    }
    return program;
}

// GL stores uniform values per program, so a value equal to the last one sent need not be sent
// again. True also records the new values, so the caller has to upload them then. `count` must fit
// the stored array; 16, a matrix, is the largest used here.
bool GlRenderer::ValueChanged(Uniform& uniform, const float* values, int count) {
    const auto size = static_cast<std::size_t>(count);
    if (uniform.valueKnown && std::equal(values, values + size, uniform.value.begin())) {
        return false;
    }
    std::copy_n(values, size, uniform.value.begin());
    uniform.valueKnown = true;
    return true;
}

// Skips the bind when the program is already in use. That holds as long as code calling
// glUseProgram directly is followed by ForgetBindings before this is used again.
void GlRenderer::UseProgram(unsigned id) {
    if (id != bound_program_) {
        glUseProgram(id);
        bound_program_ = id;
    }
}

void GlRenderer::BindTexture(int unit, unsigned target, unsigned id) {
    // A texture unit has separate bindings for 2D and 3D textures, so each kind needs its own
    // memory; a shared one would confuse the two.
    std::array<unsigned, kMaxTextureUnits>& bound = target == GL_TEXTURE_3D ? bound_3d_ : bound_2d_;
    const auto slot = static_cast<std::size_t>(unit);
    if (bound[slot] == id) {
        return;
    }
    // Reached only when a bind is really needed. After an early return the active unit may
    // therefore differ from `unit`.
    if (unit != active_unit_) {
        glActiveTexture(GL_TEXTURE0 + static_cast<unsigned>(unit));
        active_unit_ = unit;
    }
    glBindTexture(target, id);
    bound[slot] = id;
}

// Drops what is remembered without unbinding anything in GL, apart from making unit 0 active.
// Passes call it at their start because others, such as the interface, bind directly.
void GlRenderer::ForgetBindings() {
    bound_program_ = 0;
    bound_vao_ = 0;
    // Nothing is known bound; texture 0 on every unit is never asked for.
    bound_2d_.fill(0);
    bound_3d_.fill(0);
    glActiveTexture(GL_TEXTURE0);
    active_unit_ = 0;
}

// Gives each listed uniform its value from the first sheet that has it: the renderer's property
// block, then the material, the shader's defaults, the globals. A colour in the block thus beats
// the material's. Missing sheets are null and skipped. The program must already be in use, since
// GL's setters act on the current one.
void GlRenderer::ApplyUniforms(Program& program, const Lookup& lookup) {
    const std::array<const platform::PropertySheet*, 4> sheets{lookup.block, lookup.material,
                                                               lookup.defaults, lookup.globals};
    for (Uniform& uniform : program.uniforms) {
        if (uniform.textureUnit >= 0) {
            platform::Texture* texture = nullptr;
            for (const platform::PropertySheet* sheet : sheets) {
                if (sheet != nullptr && sheet->TryGetTexture(uniform.propertyId, texture)) {
                    break;
                }
            }
            // An upload binds on the active unit: make it this uniform's first.
            if (uniform.textureUnit != active_unit_) {
                glActiveTexture(GL_TEXTURE0 + static_cast<unsigned>(uniform.textureUnit));
                active_unit_ = uniform.textureUnit;
            }
            // If this uploads, it leaves the very same texture bound on this unit, which is also
            // what BindTexture then records; memory and driver stay in step.
            const unsigned id = TextureOnGpu(texture);
            BindTexture(
                uniform.textureUnit,
                uniform.type == GL_SAMPLER_3D && texture != nullptr ? GL_TEXTURE_3D : GL_TEXTURE_2D,
                id);
            continue;
        }
        if (uniform.texelOfProperty >= 0) {
            platform::Texture* texture = nullptr;
            for (const platform::PropertySheet* sheet : sheets) {
                if (sheet != nullptr && sheet->TryGetTexture(uniform.texelOfProperty, texture)) {
                    break;
                }
            }
            const float w = texture != nullptr ? static_cast<float>(texture->width()) : 1.0f;
            const float h = texture != nullptr ? static_cast<float>(texture->height()) : 1.0f;
            // Size of one texel, then size in texels: 256 by 128 gives (1/256, 1/128, 256, 128).
            // Without a texture all four are 1, which fits the single white pixel.
            const std::array<float, 4> texel{1.0f / w, 1.0f / h, w, h};
            if (ValueChanged(uniform, texel.data(), 4)) {
                glUniform4fv(uniform.location, 1, texel.data());
            }
            continue;
        }
        if (uniform.type == GL_FLOAT) {
            float value = 0.0f;
            for (const platform::PropertySheet* sheet : sheets) {
                if (sheet != nullptr && sheet->TryGetFloat(uniform.propertyId, value)) {
                    break;
                }
            }
            if (ValueChanged(uniform, &value, 1)) {
                glUniform1f(uniform.location, value);
            }
        } else if (uniform.type == GL_FLOAT_VEC4 || uniform.type == GL_FLOAT_VEC3 ||
                   uniform.type == GL_FLOAT_VEC2) {
            Vector4 value{0, 0, 0, 0};
            bool found = false;
            for (const platform::PropertySheet* sheet : sheets) {
                if (sheet != nullptr && sheet->TryGetVector(uniform.propertyId, value)) {
                    found = true;
                    break;
                }
            }
            // Asked last, so any sheet overrides the built-in colours. Names it does not know keep
            // the zeros.
            if (!found) {
                BuiltinDefault(uniform.propertyId, value);
            }
            const std::array<float, 4> values{value.x, value.y, value.z, value.w};
            // All four components are compared even for shorter vectors, so a change in an unused
            // one merely costs an extra upload.
            if (!ValueChanged(uniform, values.data(), 4)) {
                continue;
            }
            if (uniform.type == GL_FLOAT_VEC4) {
                glUniform4fv(uniform.location, 1, values.data());
            } else if (uniform.type == GL_FLOAT_VEC3) {
                glUniform3fv(uniform.location, 1, values.data());
            } else {
                glUniform2fv(uniform.location, 1, values.data());
            }
        } else if (uniform.type == GL_FLOAT_MAT4) {
            // A matrix nobody set acts as the identity, leaving positions as they are instead of
            // collapsing them to zero.
            platform::Matrix4x4 value = platform::Matrix4x4::identity();
            for (const platform::PropertySheet* sheet : sheets) {
                if (sheet != nullptr && sheet->TryGetMatrix(uniform.propertyId, value)) {
                    break;
                }
            }
            if (ValueChanged(uniform, value.m, 16)) {
                glUniformMatrix4fv(uniform.location, 1, GL_FALSE, value.m);
            }
        }
    }
    // Unit 0 is left active, so code that binds a texture without choosing a unit lands where it
    // expects.
    if (active_unit_ != 0) {
        glActiveTexture(GL_TEXTURE0);
        active_unit_ = 0;
    }
}

// Paints the background with one triangle whose three vertices carry no data. Only the globals are
// consulted, so sky colours missing there come from BuiltinDefault.
void GlRenderer::DrawSky(const platform::ShaderGlobals& globals) {
    Program& program = ProgramFor(SkySource(), 0, 0);
    UseProgram(program.id);
    ApplyUniforms(program, {nullptr, nullptr, nullptr, &globals.values});
    // Drawn after the opaque world at the far plane: only the pixels nothing
    // covers are shaded.
    glEnable(GL_DEPTH_TEST);
    // The cleared depth is the far plane itself, so the sky's depth equals it where nothing was
    // drawn; a plain "less" would reject the sky everywhere.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glBindVertexArray(empty_vao_);
    bound_vao_ = empty_vao_;
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++draw_calls_;
}

namespace {

// Whether a box in an object's space lies wholly outside the view volume of
// `modelViewProj`: all eight corners beyond one of its six planes.
bool OutsideView(const platform::Matrix4x4& modelViewProj, const platform::Bounds& bounds) {
    // One counter for each plane. A box outside the volume but not wholly beyond any single plane
    // is kept, so the test may draw too much but drops nothing visible.
    std::array<int, 6> outside{};
    for (int corner = 0; corner < 8; ++corner) {
        // The three bits of `corner` choose the sign on each axis: corner 5, binary 101, is +x,
        // -y, +z.
        const platform::Vector3 point{
            bounds.center.x + ((corner & 1) != 0 ? bounds.extents.x : -bounds.extents.x),
            bounds.center.y + ((corner & 2) != 0 ? bounds.extents.y : -bounds.extents.y),
            bounds.center.z + ((corner & 4) != 0 ? bounds.extents.z : -bounds.extents.z)};
        // Compared against w without dividing by it, since the division would flip the signs for
        // corners behind the camera.
        const Vector4 clip = modelViewProj * Vector4{point.x, point.y, point.z, 1.0f};
        outside[0] += clip.x < -clip.w ? 1 : 0;
        outside[1] += clip.x > clip.w ? 1 : 0;
        outside[2] += clip.y < -clip.w ? 1 : 0;
        outside[3] += clip.y > clip.w ? 1 : 0;
        outside[4] += clip.z < -clip.w ? 1 : 0;
        outside[5] += clip.z > clip.w ? 1 : 0;
    }
    return std::any_of(outside.begin(), outside.end(), [](int count) { return count == 8; });
}

}  // namespace

// Draws one camera's view into a target, or the screen when null. It collects what is visible,
// settles any clear still pending, clears as the camera asks, then draws opaque bodies, sky,
// see-through bodies and particles. When there is nothing to draw or paint on the screen it
// returns before clearing.
void GlRenderer::DrawCamera(const platform::Camera& camera, platform::RenderTexture* target,
                            std::span<platform::Renderer* const> renderers,
                            const platform::ShaderGlobals& globals) {
    // A new number for each camera. DrawItems compares it with the one stored in a program to see
    // whether that program already has this camera's matrices.
    ++cameras_drawn_;
    ForgetBindings();
    int width = 0;
    int height = 0;
    BindTarget(target, width, height);
    const platform::Rect pixels = camera.pixelRect();
    const int x = static_cast<int>(std::lround(pixels.x));
    const int y = static_cast<int>(std::lround(pixels.y));
    const int w = std::max(1, static_cast<int>(std::lround(pixels.width)));
    const int h = std::max(1, static_cast<int>(std::lround(pixels.height)));
    // True when the rectangle covers the target entirely; 0, 0, 800, 600 on an 800 by 600 screen
    // does. Only then can this camera's own clear replace the pending one.
    const bool whole = x <= 0 && y <= 0 && x + w >= width && y + h >= height;
    const platform::CameraClearFlags clear = camera.clearFlags();
    // Comes before any clearing, because the early return below depends on both lists.
    CollectDrawItems(camera, renderers, globals);
    // Particles on layers that canvases show are held back here; EndFrame draws particles over the
    // interface later.
    const unsigned particleLayers =
        camera.cullingMask() & ~ParticleDrawing::CanvasLayersShownBy(camera);
    if (target == nullptr && whole &&
        (clear == platform::CameraClearFlags::Depth ||
         clear == platform::CameraClearFlags::Nothing) &&
        opaque_items_.empty() && translucent_items_.empty() &&
        !ParticleDrawing::AnyOnLayers(particleLayers)) {
        // Nothing to draw over the screen (the interface camera, most frames): its
        // depth clear waits for whoever tests depth there next.
        if (clear == platform::CameraClearFlags::Depth) {
            screen_depth_unclear_ = true;
        }
        ForgetBindings();
        return;
    }
    if (target == nullptr) {
        // A sky or a colour over the whole screen leaves nothing of the black.
        const bool paintsAll = whole && (clear == platform::CameraClearFlags::Skybox ||
                                         clear == platform::CameraClearFlags::SolidColor);
        // Depth cleared in part of the screen only is no clear of the whole.
        ClearScreenAsNeeded(paintsAll, clear == platform::CameraClearFlags::Nothing || !whole
                                           ? DepthUse::Tested
                                           : DepthUse::Cleared);
    }
    // After ClearScreenAsNeeded, which switches the scissor test off.
    glViewport(x, y, w, h);
    // The viewport does not limit glClear; the scissor rectangle does. Without it a camera using
    // part of the screen would clear all of it.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    // With depth writes off, the depth clears below would do nothing.
    glDepthMask(GL_TRUE);
    switch (clear) {
        case platform::CameraClearFlags::Skybox:
            // Colour is left alone: after the opaque bodies, the sky paints the pixels they did
            // not cover.
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case platform::CameraClearFlags::SolidColor: {
            const Color c = camera.backgroundColor();
            glClearColor(c.r, c.g, c.b, c.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case platform::CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case platform::CameraClearFlags::Nothing:
            break;
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Both sides of a triangle are drawn, so meshes need no particular winding.
    glDisable(GL_CULL_FACE);
    DrawItems(camera, opaque_items_, globals, false);
    // Between the two lists on purpose. See-through bodies blend with what lies behind them, so
    // the sky must be there first; they also write depth, which would keep a later sky from
    // showing through.
    if (clear == platform::CameraClearFlags::Skybox) {
        DrawSky(globals);
    }
    DrawItems(camera, translucent_items_, globals, true);
    // What a camera shows of its canvases' layers goes over the interface, later.
    draw_calls_ += particles_->Draw(camera, camera.worldToCameraMatrix(), camera.projectionMatrix(),
                                    particleLayers);
    glDepthMask(GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    // The vertex array was just unbound directly, so the remembered bindings no longer hold.
    ForgetBindings();
}

// Fills the opaque and see-through lists for a camera: renderers on its layers, enabled, with a
// mesh not wholly out of view. It also builds the programs and mesh copies they need. Each
// material of a renderer yields one item that draws the whole mesh.
void GlRenderer::CollectDrawItems(const platform::Camera& camera,
                                  std::span<platform::Renderer* const> renderers,
                                  const platform::ShaderGlobals& globals) {
    static const int colorId = platform::Shader::PropertyToID("_Color");
    static const int windWeightId = platform::Shader::PropertyToID("_WindWeight");
    opaque_items_.clear();
    translucent_items_.clear();
    const platform::Matrix4x4 viewProj = camera.projectionMatrix() * camera.worldToCameraMatrix();
    const platform::Matrix4x4 view = camera.worldToCameraMatrix();
    const unsigned mask = camera.cullingMask();
    int order = 0;
    for (platform::Renderer* renderer : renderers) {
        const platform::GameObject& object = renderer->gameObject();
        const int layer = object.layer();
        // The range is tested before the shift, as shifting by a negative number or by 32 and more
        // is undefined.
        if (layer < 0 || layer >= 32 || (mask & (1u << layer)) == 0 ||
            !renderer->isActiveAndEnabled()) {
            continue;
        }
        const auto* filter = object.GetComponent<platform::MeshFilter>();
        platform::Mesh* mesh = filter != nullptr ? filter->sharedMesh() : nullptr;
        if (mesh == nullptr || mesh->vertexCount() == 0 || mesh->triangles().empty()) {
            continue;
        }
        const platform::Matrix4x4 model = renderer->transform().localToWorldMatrix();
        renderer->GetSharedMaterials(materials_scratch_);
        const platform::PropertySheet* block =
            renderer->HasPropertyBlock() ? &renderer->propertyBlock().properties() : nullptr;
        // What sways in the wind may leave its bounds: it is always drawn.
        bool sways = false;
        for (const platform::Material* material : materials_scratch_) {
            float weight = 0.0f;
            if (material != nullptr &&
                ((block != nullptr && block->TryGetFloat(windWeightId, weight)) ||
                 material->properties().TryGetFloat(windWeightId, weight)) &&
                weight != 0.0f) {
                sways = true;
            }
        }
        if (!sways && OutsideView(viewProj * model, mesh->bounds())) {
            continue;
        }
        const platform::Vector3 centre = model.MultiplyPoint3x4(mesh->bounds().center);
        // The camera looks down the negative z axis in view space, so the sign is turned to make
        // distance grow away from it: z = -12 gives 12.
        const float viewDepth = -view.MultiplyPoint3x4(centre).z;
        // The sort needs a consistent order, and a NaN compares false with everything. One broken
        // transform would make std::sort's behaviour undefined.
        const float depth = std::isfinite(viewDepth) ? viewDepth : 0.0f;
        // Uploaded once a material proves present, and then shared by the renderer's other
        // materials.
        GpuMesh* gpu = nullptr;
        for (platform::Material* material : materials_scratch_) {
            if (material == nullptr) {
                continue;
            }
            Vector4 color{1, 1, 1, 1};
            if (block == nullptr || !block->TryGetVector(colorId, color)) {
                material->properties().TryGetVector(colorId, color);
            }
            // Alpha a hair under 1 still counts as opaque, so rounding does not send a solid body
            // to the slower path. A render queue of 3000 or more makes it see-through whatever its
            // alpha.
            const bool isTranslucent = color.w < 0.999f || material->renderQueue() >= 3000;
            const platform::Shader* shader = material->shader();
            const ShaderSource& source =
                shader != nullptr ? SourceFor(shader->name()) : SourceFor("");
            Program& program = ProgramFor(source, 0, KeywordMask(source, material, globals));
            if (gpu == nullptr) {
                gpu = MeshOnGpu(*mesh);
            }
            (isTranslucent ? translucent_items_ : opaque_items_)
                .push_back({model, material, block, shader, &program, gpu, depth, order});
        }
        ++order;
    }
    // Opaque bodies nearest first, so that the depth test spares the pixels
    // they hide; one program's bodies together where they are equally far.
    // See-through bodies keep the order they were given in.
    std::sort(opaque_items_.begin(), opaque_items_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.depth != b.depth) {
            return a.depth < b.depth;
        }
        if (a.program != b.program) {
            return a.program->id < b.program->id;
        }
        // std::sort does not keep equal elements in place; the order of arrival decides between
        // renderers so that they do not swap from frame to frame.
        return a.order < b.order;
    });
}

// Draws a list in the order given, relying on the depth test and target DrawCamera has set up.
// Matrices, time and view direction go to a program once per camera, the model matrix and
// properties with each item.
void GlRenderer::DrawItems(const platform::Camera& camera, std::span<const DrawItem> items,
                           const platform::ShaderGlobals& globals, bool translucent) {
    if (items.empty()) {
        return;
    }
    const platform::Matrix4x4 view = camera.worldToCameraMatrix();
    const platform::Matrix4x4 proj = camera.projectionMatrix();
    const platform::Vector3 forward = camera.transform().forward();
    if (translucent) {
        // See-through bodies mix with the colour behind them by their alpha. Depth writes are off
        // except for the depth-only draw made for each body below.
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    glDepthFunc(GL_LEQUAL);
    for (const DrawItem& item : items) {
        // Happens when all of a mesh's triangles named missing vertices.
        if (item.mesh->drawCount == 0) {
            continue;
        }
        Program& program = *item.program;
        UseProgram(program.id);
        // GL keeps uniforms in the program across binds, so later items with the same program can
        // skip these four.
        if (program.cameraDrawn != cameras_drawn_) {
            program.cameraDrawn = cameras_drawn_;
            glUniformMatrix4fv(program.view, 1, GL_FALSE, view.m);
            glUniformMatrix4fv(program.proj, 1, GL_FALSE, proj.m);
            glUniform1f(program.time, time_);
            glUniform3f(program.viewDirection, forward.x, forward.y, forward.z);
        }
        glUniformMatrix4fv(program.model, 1, GL_FALSE, item.model.m);
        ApplyUniforms(program, {item.block, &item.material->properties(),
                                item.shader != nullptr ? &item.shader->defaults() : nullptr,
                                &globals.values});
        if (item.mesh->vao != bound_vao_) {
            glBindVertexArray(item.mesh->vao);
            bound_vao_ = item.mesh->vao;
        }
        if (translucent) {
            // Nearest surface only: a see-through body shows its front, not
            // its front and its back blended twice.
            glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
            glDepthMask(GL_TRUE);
            glDrawArrays(GL_TRIANGLES, 0, item.mesh->drawCount);
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            glDepthMask(GL_FALSE);
            ++draw_calls_;
        }
        // For a see-through body this is the second draw: its nearest surface has exactly the
        // depth just stored, and GL_LEQUAL lets it through. That stored depth also hides what lies
        // behind from later bodies, so the list's order shows.
        glDrawArrays(GL_TRIANGLES, 0, item.mesh->drawCount);
        ++draw_calls_;
    }
}

// Covers a whole target with one shader, in a single pass or, when `pass` is negative, in all of
// them in turn: three passes and -1 run 0, 1, 2. A pass number beyond the source's count draws
// nothing. With a material, its property sheets supply the images; `source` is read only without
// one.
void GlRenderer::Blit(platform::Texture* source, platform::RenderTexture* destination,
                      platform::Material* material, int pass,
                      const platform::ShaderGlobals& globals) {
    static const int mainTex = platform::Shader::PropertyToID("_MainTex");
    ForgetBindings();
    int width = 0;
    int height = 0;
    BindTarget(destination, width, height);
    if (destination == nullptr) {
        ClearScreenAsNeeded(true, DepthUse::Unused);  // a full-screen copy, unblended
    }
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glBindVertexArray(empty_vao_);
    const platform::Shader* shader = material != nullptr ? material->shader() : nullptr;
    const ShaderSource& chosen = shader != nullptr ? SourceFor(shader->name()) : CopySource();
    // A world shader cannot copy an image: those blits go through the plain copy.
    const ShaderSource& blitSource = &chosen == &SourceFor("") ? CopySource() : chosen;
    const int firstPass = pass < 0 ? 0 : pass;
    const int lastPass = pass < 0 ? blitSource.passCount - 1 : pass;
    for (int p = firstPass; p <= lastPass && p < blitSource.passCount; ++p) {
        Program& program = ProgramFor(
            blitSource, p, material != nullptr ? KeywordMask(blitSource, material, globals) : 0);
        // Bound directly, without updating the remembered program; the next DrawCamera or Blit
        // forgets it before relying on it.
        glUseProgram(program.id);
        glUniform1f(program.time, time_);
        if (material != nullptr) {
            ApplyUniforms(program,
                          {nullptr, &material->properties(),
                           shader != nullptr ? &shader->defaults() : nullptr, &globals.values});
        } else {
            for (const Uniform& uniform : program.uniforms) {
                if (uniform.propertyId == mainTex && uniform.textureUnit >= 0) {
                    // The unit is chosen first because TextureOnGpu may upload, and that binds on
                    // the active unit. A null source copies white.
                    glActiveTexture(GL_TEXTURE0 + static_cast<unsigned>(uniform.textureUnit));
                    glBindTexture(GL_TEXTURE_2D, TextureOnGpu(source));
                }
            }
            glActiveTexture(GL_TEXTURE0);
        }
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++draw_calls_;
    }
}

// Copies the depth a camera has drawn in `from`, or the screen when null, into a texture shaders
// can sample. The camera's rectangle lands at the texture's lower-left corner: one at (400, 0)
// sized 400 by 600 fills (0, 0) to (400, 600).
void GlRenderer::CopyDepth(const platform::Camera& camera, platform::RenderTexture* from,
                           platform::RenderTexture& depthTexture) {
    int width = 0;
    int height = 0;
    BindTarget(&depthTexture, width, height);
    // The first bind has built the storage, so this only fetches the framebuffer's name. `from` is
    // bound next, for reading and drawing alike, and then the drawing side alone is pointed at the
    // texture.
    const unsigned into = TargetOnGpu(depthTexture)->framebuffer;
    BindTarget(from, width, height);
    const platform::Rect pixels = camera.pixelRect();
    const int x = static_cast<int>(std::lround(pixels.x));
    const int y = static_cast<int>(std::lround(pixels.y));
    // Cut to the texture's size so the copy stays one to one; the source and destination
    // rectangles are equally large.
    const int w =
        std::min(depthTexture.width(), std::max(1, static_cast<int>(std::lround(pixels.width))));
    const int h =
        std::min(depthTexture.height(), std::max(1, static_cast<int>(std::lround(pixels.height))));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, into);
    // Empties GL's queue of earlier errors, so that the check after the copy speaks of this copy
    // alone.
    while (glGetError() != GL_NO_ERROR) {
    }
    glBlitFramebuffer(x, y, x + w, y + h, 0, 0, w, h, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    // The depth buffers' formats must agree (a window's may not): say so once.
    if (glGetError() != GL_NO_ERROR && !depth_copy_failed_) {
        depth_copy_failed_ = true;
        platform::Log::Error("the camera's depth cannot be copied into its depth texture");
    }
    // Puts `from` back on the drawing side too, so that later draws do not end in the depth
    // texture.
    BindTarget(from, width, height);
}

// Finishes the frame: the interface over the cameras' pictures, then the particles that belong
// above it. The time stored runs from BeginFrame and measures the CPU side; the GPU may still be
// at work.
void GlRenderer::EndFrame() {
    DrawInterface();
    draw_calls_ += particles_->DrawOverInterface();
    glBindVertexArray(0);
    submit_seconds_last_frame_ = static_cast<double>(NowNanoseconds() - frame_start_ns_) * 1e-9;
}

// Draws all canvases onto the screen in batches of quads, without a depth test, so what comes
// later covers what came before. Without a current engine there are no canvases and it returns
// untouched.
void GlRenderer::DrawInterface() {
    if (!platform::Engine::HasCurrent()) {
        return;
    }
    platform::CanvasSystem& canvases = platform::Engine::Current().System<platform::CanvasSystem>();
    // Has to precede the walk below, which reads the corners these placements produce.
    canvases.UpdatePlacements();
    int width = 0;
    int height = 0;
    BindTarget(nullptr, width, height);
    // If no camera painted the screen, the interface would otherwise blend with leftover pixels.
    // Depth is not used here, so its clear may stay pending.
    ClearScreenAsNeeded(false, DepthUse::Unused);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha is blended with its own factors so that an opaque screen stays opaque: 0.5 over 1
    // gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Pictures sample their colours; text glyphs only their atlas's coverage.
    interface_program_ = &ProgramFor(InterfaceSource(), 0, 0);
    interface_coverage_program_ = &ProgramFor(InterfaceSource(), 0, kInterfaceAlphaOnly);
    // Building the two programs may have changed the one in use, so the first flush must bind
    // afresh.
    interface_bound_program_ = nullptr;
    interface_screen_width_ = static_cast<float>(width);
    interface_screen_height_ = static_cast<float>(height);
    glBindVertexArray(interface_vao_);
    glActiveTexture(GL_TEXTURE0);
    interface_vertices_.clear();
    // The first batch starts out as plain white; a first quad with another texture finds nothing
    // to flush and just switches.
    interface_texture_ = white_texture_;
    interface_coverage_only_ = false;
    for (platform::Canvas* canvas : canvases.RootCanvasesInDrawOrder()) {
        DrawGraphicsBelow(canvas->transform(), *canvas);
    }
    // Quads are drawn when the texture or mode changes, so the last batch is still waiting here.
    FlushInterface();
    glDisable(GL_BLEND);
}

// Walks the tree parent first, then children in order, so children cover their parent and later
// siblings cover earlier ones. An inactive object hides all below it, while a disabled graphic
// hides only itself.
void GlRenderer::DrawGraphicsBelow(platform::Transform& node, const platform::Canvas& canvas) {
    const platform::GameObject& object = node.gameObject();
    if (!object.activeInHierarchy()) {
        return;
    }
    for (const auto& component : object.components()) {
        if (const auto* graphic = dynamic_cast<const platform::Graphic*>(component.get())) {
            if (graphic->isActiveAndEnabled()) {
                AddGraphic(*graphic, canvas);
            }
        }
    }
    const int children = node.childCount();
    for (int i = 0; i < children; ++i) {
        DrawGraphicsBelow(*node.GetChild(i), canvas);
    }
}

// Turns one graphic into screen corners, texture coordinates and a colour, and adds them to the
// batch. Text goes to AddText, radially filled pictures to AddFan, the rest to AddQuad.
void GlRenderer::AddGraphic(const platform::Graphic& graphic, const platform::Canvas& canvas) {
    const platform::RectTransform* rect = graphic.rectTransform();
    if (rect == nullptr) {
        return;
    }
    const Color color = graphic.drawColor();
    // At this alpha even white over black changes a pixel by about half a step of 255, so nothing
    // would be seen.
    if (color.a <= 0.002f) {
        return;
    }
    if (const auto* text = dynamic_cast<const platform::Text*>(&graphic)) {
        AddText(*text, *rect, canvas);
        return;
    }
    unsigned texture = white_texture_;
    bool oneChannel = false;
    float u0 = 0.0f;
    float v0 = 0.0f;
    float u1 = 1.0f;
    float v1 = 1.0f;
    std::array<platform::Vector3, 4> world{};
    // The corners run lower-left, upper-left, upper-right, lower-right, the order AddQuad expects;
    // the index arithmetic below depends on it.
    rect->GetWorldCorners(world);
    platform::Vector3 corners[4];
    for (int i = 0; i < 4; ++i) {
        const platform::Vector2 screen =
            canvas.WorldToScreenPoint(world[static_cast<std::size_t>(i)]);
        corners[i] = {screen.x, screen.y, 0.0f};
    }
    if (const auto* image = dynamic_cast<const platform::Image*>(&graphic)) {
        // An image without a sprite keeps the white pixel and full coordinates, and so becomes a
        // rectangle in its plain colour.
        if (const platform::Sprite* sprite = image->sprite();
            sprite != nullptr && sprite->texture()) {
            platform::Texture2D* picture = sprite->texture();
            texture = TextureOnGpu(picture);
            oneChannel = IsOneChannel(picture);
            const platform::Rect r = sprite->rect();
            // At least 1, to keep the divisions below defined. In a texture 256 wide, a sprite at
            // x 64 and 32 wide gets u from 0.25 to 0.375.
            const float tw = static_cast<float>(std::max(1, picture->width()));
            const float th = static_cast<float>(std::max(1, picture->height()));
            u0 = r.x / tw;
            v0 = r.y / th;
            u1 = (r.x + r.width) / tw;
            v1 = (r.y + r.height) / th;
            if (image->preserveAspect() && r.width > 0 && r.height > 0) {
                const float boxW = corners[3].x - corners[0].x;
                const float boxH = corners[1].y - corners[0].y;
                const float aspect = r.width / r.height;
                // Tries the full width first and falls back to the full height. A square sprite in
                // a box of 200 by 100 would be 200 high, more than fits, so it becomes 100 by 100,
                // centred.
                float drawW = boxW;
                float drawH = boxW / aspect;
                if (drawH > boxH) {
                    drawH = boxH;
                    drawW = boxH * aspect;
                }
                const float cx = (corners[0].x + corners[2].x) * 0.5f;
                const float cy = (corners[0].y + corners[2].y) * 0.5f;
                corners[0] = {cx - drawW * 0.5f, cy - drawH * 0.5f, 0};
                corners[1] = {cx - drawW * 0.5f, cy + drawH * 0.5f, 0};
                corners[2] = {cx + drawW * 0.5f, cy + drawH * 0.5f, 0};
                corners[3] = {cx + drawW * 0.5f, cy - drawH * 0.5f, 0};
            }
        }
        if (image->type() == platform::Image::Type::Filled) {
            const float amount = image->fillAmount();
            if (amount <= 0.0f) {
                return;
            }
            if (image->fillMethod() == platform::Image::FillMethod::Horizontal) {
                // Corners and texture coordinates shrink together, so the picture is cut off, not
                // squeezed. With a quarter filled, a box from 100 to 300 ends at 150 and u at
                // 0.25.
                const float right = corners[0].x + (corners[3].x - corners[0].x) * amount;
                corners[2].x = corners[3].x = right;
                u1 = u0 + (u1 - u0) * amount;
            } else if (image->fillMethod() == platform::Image::FillMethod::Vertical) {
                const float top = corners[0].y + (corners[1].y - corners[0].y) * amount;
                corners[1].y = corners[2].y = top;
                v1 = v0 + (v1 - v0) * amount;
            } else {
                // Other fill methods sweep round the picture and need more than four corners, so
                // they leave as a fan of triangles and skip the quad below.
                AddFan(corners, u0, v0, u1, v1, oneChannel ? Color(0, 0, 0, color.a) : color,
                       texture, oneChannel,
                       RadialFillFan(image->fillMethod(), image->fillOrigin(),
                                     image->fillClockwise(), amount));
                return;
            }
        }
    } else if (const auto* raw = dynamic_cast<const platform::RawImage*>(&graphic)) {
        // Unlike an image without a sprite, which is drawn in plain colour, a raw image without a
        // texture draws nothing.
        if (raw->texture() == nullptr) {
            return;
        }
        texture = TextureOnGpu(raw->texture());
        oneChannel = IsOneChannel(raw->texture());
        const platform::Rect uv = raw->uvRect();
        u0 = uv.x;
        v0 = uv.y;
        u1 = uv.x + uv.width;
        v1 = uv.y + uv.height;
    } else {
        // A plain graphic without a picture is an invisible touch surface.
        return;
    }
    // A one-channel picture samples as (0, 0, 0, a), as its pixels read on the CPU.
    AddQuad(corners, u0, v0, u1, v1, oneChannel ? Color(0, 0, 0, color.a) : color, texture,
            oneChannel);
}

// Adds one quad for each glyph, coloured by the quad itself and drawn as coverage from the font
// atlas. Nothing is added when there are no glyphs or no atlas.
void GlRenderer::AddText(const platform::Text& text, const platform::RectTransform& rect,
                         const platform::Canvas& canvas) {
    // Laying the glyphs out may add some to the atlas: read the quads first,
    // then upload the atlas.
    const std::vector<platform::TextQuad>& quads = text.quads();
    platform::Texture2D* atlas = text.atlas();
    if (quads.empty() || atlas == nullptr) {
        return;
    }
    const unsigned texture = TextureOnGpu(atlas);
    const platform::Transform& transform = rect.transform();
    auto toScreen = [&](platform::Vector2 local) {
        const platform::Vector2 screen =
            canvas.WorldToScreenPoint(transform.TransformPoint({local.x, local.y, 0.0f}));
        return platform::Vector3{screen.x, screen.y, 0.0f};
    };
    // On a screen-space canvas the way from the text's space to the screen is
    // affine: three points place every glyph. A canvas seen through a camera
    // may be in perspective, so there each corner goes the whole way.
    const bool affine = canvas.isScreenSpace();
    // Where the text's origin lands, and how far one unit along each axis moves on the screen.
    // With origin (100, 50) and steps (2, 0) and (0, 2), the point (10, 5) lands at (120, 60).
    const platform::Vector3 origin = toScreen({0, 0});
    const platform::Vector3 alongX = toScreen({1, 0}) - origin;
    const platform::Vector3 alongY = toScreen({0, 1}) - origin;
    auto place = [&](float x, float y) {
        return affine ? origin + alongX * x + alongY * y : toScreen({x, y});
    };
    for (const platform::TextQuad& quad : quads) {
        const platform::Vector3 corners[4] = {
            place(quad.min.x, quad.min.y), place(quad.min.x, quad.max.y),
            place(quad.max.x, quad.max.y), place(quad.max.x, quad.min.y)};
        AddQuad(corners, quad.uvMin.x, quad.uvMin.y, quad.uvMax.x, quad.uvMax.y, quad.color,
                texture, true);
    }
}

void GlRenderer::AddQuad(const platform::Vector3 corners[4], float u0, float v0, float u1, float v1,
                         Color color, unsigned texture, bool coverageOnly) {
    // A batch has one texture and one mode, so a change draws what has gathered so far. Textures
    // A, A, B, A make three draws; merging the last A with the first two would break the order of
    // covering.
    if (texture != interface_texture_ || coverageOnly != interface_coverage_only_) {
        FlushInterface();
        interface_texture_ = texture;
        interface_coverage_only_ = coverageOnly;
    }
    // Corners: lower-left, upper-left, upper-right, lower-right.
    const InterfaceVertex ll{corners[0].x, corners[0].y, u0,      v0,
                             color.r,      color.g,      color.b, color.a};
    const InterfaceVertex ul{corners[1].x, corners[1].y, u0,      v1,
                             color.r,      color.g,      color.b, color.a};
    const InterfaceVertex ur{corners[2].x, corners[2].y, u1,      v1,
                             color.r,      color.g,      color.b, color.a};
    const InterfaceVertex lr{corners[3].x, corners[3].y, u1,      v0,
                             color.r,      color.g,      color.b, color.a};
    // Two triangles along the diagonal from lower-left to upper-right. The buffer is drawn without
    // indices, so those two corners are stored twice.
    interface_vertices_.push_back(ll);
    interface_vertices_.push_back(ul);
    interface_vertices_.push_back(ur);
    interface_vertices_.push_back(ll);
    interface_vertices_.push_back(ur);
    interface_vertices_.push_back(lr);
}

// Adds a convex outline, given as points in the unit square, as triangles that all start at its
// first point. It shares the batch with AddQuad and so switches textures by the same rule.
void GlRenderer::AddFan(const platform::Vector3 corners[4], float u0, float v0, float u1, float v1,
                        Color color, unsigned texture, bool coverageOnly, const FillFan& fan) {
    if (texture != interface_texture_ || coverageOnly != interface_coverage_only_) {
        FlushInterface();
        interface_texture_ = texture;
        interface_coverage_only_ = coverageOnly;
    }
    // From the unit square onto the quad: lower-left plus the two edges leaving it.
    const platform::Vector3 alongX = corners[3] - corners[0];
    const platform::Vector3 alongY = corners[1] - corners[0];
    // The same point in the square gives both the place on the screen and the place in the
    // picture, so a partial fill uncovers the picture without distorting it: (0.5, 0.5) is the
    // middle of both.
    auto vertex = [&](platform::Vector2 at) {
        const platform::Vector3 p = corners[0] + alongX * at.x + alongY * at.y;
        return InterfaceVertex{
            p.x,     p.y,    u0 + (u1 - u0) * at.x, v0 + (v1 - v0) * at.y, color.r, color.g,
            color.b, color.a};
    };
    // A fan of n points makes n - 2 triangles, so 5 points add 9 vertices and fewer than 3 add
    // none.
    for (int i = 1; i + 1 < fan.count; ++i) {
        interface_vertices_.push_back(vertex(fan.points[0]));
        interface_vertices_.push_back(vertex(fan.points[static_cast<std::size_t>(i)]));
        interface_vertices_.push_back(vertex(fan.points[static_cast<std::size_t>(i + 1)]));
    }
}

// Draws the gathered vertices in one call and empties the list. DrawInterface must have bound the
// interface's vertex array and made unit 0 active.
void GlRenderer::FlushInterface() {
    if (interface_vertices_.empty()) {
        return;
    }
    const Program* program =
        interface_coverage_only_ ? interface_coverage_program_ : interface_program_;
    if (program != interface_bound_program_) {
        glUseProgram(program->id);
        // Sent on each switch between the two programs, since each has its own copy of this
        // uniform.
        glUniform2f(program->screenSize, interface_screen_width_, interface_screen_height_);
        interface_bound_program_ = program;
    }
    // Bound for each batch, because uploads made while gathering quads may have put another
    // texture on this unit.
    glBindTexture(GL_TEXTURE_2D, interface_texture_);
    glBindBuffer(GL_ARRAY_BUFFER, interface_buffer_);
    // Replacing the whole store, instead of writing into it, lets the driver hand out fresh memory
    // while earlier draws may still read the old.
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(interface_vertices_.size() * sizeof(InterfaceVertex)),
                 interface_vertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(interface_vertices_.size()));
    ++draw_calls_;
    interface_vertices_.clear();
}

// Reads a rectangle of a target, or of the screen when null, as float colours. Rows come bottom
// first, as GL delivers them. Values pass through bytes, so a half-float target's are cut to 0 to
// 1 and come in steps of 1/255.
bool GlRenderer::ReadPixels(const platform::RenderTexture* from, int x, int y, int width,
                            int height, std::vector<Color>& out) {
    int targetWidth = 0;
    int targetHeight = 0;
    // The const is cast away because binding may have to build the target's GPU copy first.
    BindTarget(const_cast<platform::RenderTexture*>(from), targetWidth, targetHeight);
    if (from == nullptr) {
        // A screen nothing has drawn to is still waiting for its clear; reading it now would
        // return leftovers.
        ClearScreenAsNeeded(false, DepthUse::Unused);
    }
    upload_scratch_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    if (screen_mode_ == Screen::Window && from == nullptr) {
        // Only a window's framebuffer has a back buffer; naming it with a framebuffer object bound
        // is a GL error.
        glReadBuffer(GL_BACK);
    }
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, upload_scratch_.data());
    out.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = {static_cast<float>(upload_scratch_[i * 4]) / 255.0f,
                  static_cast<float>(upload_scratch_[i * 4 + 1]) / 255.0f,
                  static_cast<float>(upload_scratch_[i * 4 + 2]) / 255.0f,
                  static_cast<float>(upload_scratch_[i * 4 + 3]) / 255.0f};
    }
    return true;
}

// Reads the whole screen as RGBA bytes, top row first and fully opaque. The sizes handed back are
// the clamped ones from BeginFrame.
void GlRenderer::ReadScreen(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    width = screen_width_;
    height = screen_height_;
    glBindFramebuffer(GL_FRAMEBUFFER, screen_framebuffer_);
    ClearScreenAsNeeded(false, DepthUse::Unused);
    if (screen_mode_ == Screen::Window) {
        glReadBuffer(GL_BACK);
    }
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    upload_scratch_.resize(row * static_cast<std::size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, upload_scratch_.data());
    rgba.resize(upload_scratch_.size());
    for (int y = 0; y < height; ++y) {
        // GL delivers the bottom row first, so rows are copied in reverse: of three, output row 0
        // comes from row 2.
        std::copy_n(upload_scratch_.data() + static_cast<std::size_t>(height - 1 - y) * row, row,
                    rgba.data() + static_cast<std::size_t>(y) * row);
    }
    // Starts at the first alpha byte and goes from pixel to pixel. Drawing can leave alpha below
    // 255, which would make the saved picture see-through.
    for (std::size_t i = 3; i < rgba.size(); i += 4) {
        rgba[i] = 255;
    }
}

// Waits until the GPU has carried out everything submitted and records how long that took. The
// wait stalls the CPU, and EndFrame does not include it in its own time.
void GlRenderer::Finish() {
    const std::int64_t start = NowNanoseconds();
    glFinish();
    last_finish_seconds_ = static_cast<double>(NowNanoseconds() - start) * 1e-9;
}

}  // namespace gl
