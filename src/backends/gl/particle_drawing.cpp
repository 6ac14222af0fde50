/*
 * Draws particles as blended quads facing the camera, with layer bits deciding which systems a
 * call shows. Draw collects the visible particles of the matching systems into one vertex list,
 * uploads it and issues a draw call for each batch. DrawOverInterface runs Draw again for cameras
 * that show a canvas, limited to the layers CanvasLayersShownBy reports, while AnyOnLayers answers
 * beforehand whether a set of layers holds live particles. The vertex and batch lists are scratch
 * space that Draw refills, kept between calls for their capacity.
 */
#include "backends/gl/particle_drawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "backends/gl/gl_api.h"
#include "backends/gl/program_builder.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_system.h"

namespace gl {
namespace {

// Each corner is pushed out in camera space, so the quad faces the camera
// whatever way the particle flies; the dot fades out towards its rim. With
// "qt_ClampDepth" set the depth is held between the near and far planes, so
// nothing is clipped there: on contexts without depth clamping. All four
// corners of a quad lie at one depth, so this is what GL_DEPTH_CLAMP draws.
constexpr std::string_view kParticles = R"(
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec2 a_Corner;
layout(location = 2) in float a_Size;
layout(location = 3) in vec4 a_Color;
uniform mat4 qt_View;
uniform mat4 qt_Proj;
uniform float qt_ClampDepth;
out vec2 v_Corner;
out vec4 v_Color;
void main() {
    vec4 eye = qt_View * vec4(a_Position, 1.0);
    eye.xy += a_Corner * (a_Size * 0.5);
    v_Corner = a_Corner;
    v_Color = a_Color;
    gl_Position = qt_Proj * eye;
    if (qt_ClampDepth > 0.5) {
        gl_Position.z = clamp(gl_Position.z, -gl_Position.w, gl_Position.w);
    }
}
#endif
#ifdef FRAGMENT
in vec2 v_Corner;
in vec4 v_Color;
out vec4 o_Color;
void main() {
    float fade = 1.0 - smoothstep(0.45, 1.0, length(v_Corner));
    if (fade <= 0.0) {
        discard;
    }
    o_Color = vec4(v_Color.rgb, v_Color.a * fade);
}
#endif
)";

// Two triangles sharing the diagonal from (-1, -1) to (1, 1). The shader scales a corner by half
// the size, so a particle of size 2 at eye x = 5 spans 4 to 6. The corner also drives the fade:
// its length is 1 at the middle of an edge, so the dot just touches the edges and the quad's
// corners are discarded.
constexpr std::array<std::array<float, 2>, 6> kCorners{
    {{-1, -1}, {-1, 1}, {1, 1}, {-1, -1}, {1, 1}, {1, -1}}};

}  // namespace

const ShaderSource& ParticleSource() {
    static const ShaderSource source{"Particles", kParticles, 1, {}};
    return source;
}

ParticleDrawing::ParticleDrawing(const GlFeatures& features) : features_(features) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vao_);
    // glVertexAttribPointer records the buffer bound at that moment in the vertex array, so both
    // are bound before the attributes are described.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    // Offsets are counted in floats and follow Vertex: position at 0, corner at 3, size at 5,
    // colour at 6, ten floats in all. A change to Vertex has to be repeated here and in the
    // shader's locations.
    auto at = [](std::size_t floats) {
        return reinterpret_cast<const void*>(floats * sizeof(float));
    };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(3));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride, at(5));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, at(6));
    glBindVertexArray(0);
    // Room for 512 particles at six vertices each, 3072 vertices; the list grows beyond that if
    // needed.
    vertices_.reserve(kCorners.size() * 512);
    batches_.reserve(64);
}

// Needs the context current. A program that was never built is 0, which glDeleteProgram ignores.
ParticleDrawing::~ParticleDrawing() {
    glDeleteProgram(program_);
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vao_);
}

// Builds at most once. A failure is remembered, so a broken shader is logged a single time and not
// compiled again each frame.
bool ParticleDrawing::EnsureProgram() {
    if (program_ != 0 || program_failed_) {
        return program_ != 0;
    }
    std::string log;
    program_ = BuildProgram(ParticleSource(), features_.dialect, 0, 0, 300, log);
    if (program_ == 0) {
        program_failed_ = true;
        platform::Log::Error("shader Particles does not build: " + log);
        return false;
    }
    view_location_ = glGetUniformLocation(program_, "qt_View");
    proj_location_ = glGetUniformLocation(program_, "qt_Proj");
    clamp_depth_location_ = glGetUniformLocation(program_, "qt_ClampDepth");
    return true;
}

bool ParticleDrawing::AnyOnLayers(unsigned layers) {
    const platform::ParticleSystems* list = platform::ParticleSystems::Find();
    if (list == nullptr) {
        return false;
    }
    for (const platform::ParticleSystem* system : list->enabled()) {
        const int layer = system->gameObject().layer();
        // The range test comes before the shift, since shifting by a negative count or by 32 and
        // more is undefined. Live particles are enough for a yes here, even if Draw would then
        // leave them all out as too small or too faint.
        if (system->particleCount() > 0 && layer >= 0 && layer < 32 &&
            (layers & (1u << layer)) != 0) {
            return true;
        }
    }
    return false;
}

int ParticleDrawing::Draw(const platform::Camera& camera, const platform::Matrix4x4& view,
                          const platform::Matrix4x4& proj, unsigned layers, bool unclipped) {
    const platform::ParticleSystems* list = platform::ParticleSystems::Find();
    if (list == nullptr || list->enabled().empty()) {
        return 0;
    }
    // A layer has to be in both masks: camera layers 0b0110 and requested layers 0b0011 leave
    // 0b0010.
    const unsigned mask = camera.cullingMask() & layers;
    if (mask == 0) {
        return 0;
    }
    // Every system's quads into one upload, then one draw call a system.
    vertices_.clear();
    // Clearing keeps the capacity, which is what spares steady frames an allocation.
    batches_.clear();
    for (const platform::ParticleSystem* system : list->enabled()) {
        const int layer = system->gameObject().layer();
        if (system->particleCount() == 0 || layer < 0 || layer >= 32 ||
            (mask & (1u << layer)) == 0) {
            continue;
        }
        // Batches count in vertices, as glDrawArrays does: ten visible particles give {0, 60}, and
        // the next system starts at 60.
        const auto first = static_cast<int>(vertices_.size());
        for (const platform::ParticleSystem::Particle& particle : system->particles()) {
            const float size = system->SizeOf(particle);
            const platform::Color color = system->ColorOf(particle);
            if (size <= 0.0f || color.a <= 0.002f) {
                continue;
            }
            const platform::Vector3 centre = system->WorldPositionOf(particle);
            for (const auto& corner : kCorners) {
                vertices_.push_back({centre.x, centre.y, centre.z, corner[0], corner[1], size,
                                     color.r, color.g, color.b, color.a});
            }
        }
        const int count = static_cast<int>(vertices_.size()) - first;
        // A system whose particles were all skipped adds no batch, so it costs no draw call and is
        // not counted in the result.
        if (count > 0) {
            batches_.push_back({first, count});
        }
    }
    // The empty test comes first, so the shader is not built until there is something to show.
    if (batches_.empty() || !EnsureProgram()) {
        return 0;
    }
    glUseProgram(program_);
    glUniformMatrix4fv(view_location_, 1, GL_FALSE, view.m);
    glUniformMatrix4fv(proj_location_, 1, GL_FALSE, proj.m);
    // The shader clamps only where the context has no depth clamp of its own. Uniforms keep their
    // value in the program, so the 0 has to be written as well.
    glUniform1f(clamp_depth_location_, unclipped && !features_.depthClamp ? 1.0f : 0.0f);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // Gives the buffer a new store, so the driver need not wait for earlier draws that still read
    // the old one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 =
    // 0.75, where the colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Without depth writes, overlapping particles blend instead of cutting each other off.
    // Blending stays on and depth writes stay off after the return, so later drawing has to set
    // the state it needs.
    glDepthMask(GL_FALSE);
    for (const Batch& batch : batches_) {
        glDrawArrays(GL_TRIANGLES, batch.first, batch.count);
    }
    glBindVertexArray(0);
    return static_cast<int>(batches_.size());
}

unsigned ParticleDrawing::CanvasLayersShownBy(const platform::Camera& camera) {
    // A camera that renders to a texture shows no canvas on the screen, so it gets no layers.
    if (!platform::Engine::HasCurrent() || camera.targetTexture() != nullptr) {
        return 0;
    }
    auto* canvases = platform::Engine::Current().FindSystem<platform::CanvasSystem>();
    if (canvases == nullptr) {
        return 0;
    }
    unsigned layers = 0;
    for (const platform::Canvas* canvas : canvases->RootCanvasesInDrawOrder()) {
        const int layer = canvas->gameObject().layer();
        // Canvases of one camera add up: layers 5 and 6 give 0x60. The layer is the root canvas
        // object's own; its children are not looked at.
        if (canvas->renderMode() == platform::RenderMode::ScreenSpaceCamera &&
            canvas->worldCamera() == &camera && layer >= 0 && layer < 32) {
            layers |= 1u << layer;
        }
    }
    return layers;
}

int ParticleDrawing::DrawOverInterface() {
    const platform::ParticleSystems* list = platform::ParticleSystems::Find();
    if (list == nullptr || list->enabled().empty() || !platform::Engine::HasCurrent()) {
        return 0;
    }
    auto* canvases = platform::Engine::Current().FindSystem<platform::CanvasSystem>();
    if (canvases == nullptr) {
        return 0;
    }
    // A few cameras at most; each draws once however many canvases it shows.
    std::array<const platform::Camera*, 8> drawn{};
    // Only the first drawnCount entries count as seen; the search stops there, short of the null
    // slots.
    std::size_t drawnCount = 0;
    int drawCalls = 0;
    // Over the interface nothing is in front: no depth test, and no clipping
    // at the near and far planes for sparks that fly off the canvas plane.
    glDisable(GL_DEPTH_TEST);
    if (features_.depthClamp) {
        glEnable(kDepthClampCapability);
    }
    for (const platform::Canvas* canvas : canvases->RootCanvasesInDrawOrder()) {
        const platform::Camera* camera = canvas->worldCamera();
        // Skipping a camera already drawn loses nothing, because its first turn covered the layers
        // of all its canvases. A second turn would blend the same particles twice and make them
        // too bright.
        if (canvas->renderMode() != platform::RenderMode::ScreenSpaceCamera || camera == nullptr ||
            !camera->isActiveAndEnabled() || camera->targetTexture() != nullptr ||
            std::find(drawn.begin(), drawn.begin() + drawnCount, camera) !=
                drawn.begin() + drawnCount) {
            continue;
        }
        if (drawnCount < drawn.size()) {
            drawn[drawnCount++] = camera;
        }
        const platform::Rect pixels = camera->pixelRect();
        // Rounds to whole pixels and keeps at least one each way: a width of 0.4 rounds to 0 and
        // is raised to 1.
        glViewport(static_cast<int>(std::lround(pixels.x)), static_cast<int>(std::lround(pixels.y)),
                   std::max(1, static_cast<int>(std::lround(pixels.width))),
                   std::max(1, static_cast<int>(std::lround(pixels.height))));
        drawCalls += Draw(*camera, camera->worldToCameraMatrix(), camera->projectionMatrix(),
                          CanvasLayersShownBy(*camera), true);
    }
    // The clamp is state of the whole context, so it is switched off again before other drawing
    // follows.
    if (features_.depthClamp) {
        glDisable(kDepthClampCapability);
    }
    return drawCalls;
}

}  // namespace gl
