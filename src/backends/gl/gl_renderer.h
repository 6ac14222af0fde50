#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "backends/gl/gl_context.h"
#include "backends/gl/gl_features.h"
#include "backends/gl/shader_library.h"
#include "platform/core/object.h"
#include "platform/math/matrix4x4.h"
#include "platform/math/vector3.h"
#include "platform/render/render_device.h"

namespace platform {
class Canvas;
class Graphic;
class Material;
class Mesh;
class PropertySheet;
class RectTransform;
class Shader;
class Text;
class Texture;
class Texture2D;
class Transform;
}  // namespace platform

namespace gl {

class ParticleDrawing;
struct FillFan;

// Draws what platform/render and platform/ui describe with OpenGL 3.3 core or
// OpenGL ES 3 (WebGL2), on the context it is given, which must be current while
// the renderer lives. The screen is the context's window, or, without one, a
// framebuffer of the renderer's own at the screen size.
//
// Meshes, textures and render targets go to the GPU on first use and again
// when they change; programs are compiled per keyword variant on first use
// and kept. Steady frames allocate nothing.
class GlRenderer final : public platform::RenderDevice {
  public:
    explicit GlRenderer(GlContext& context);
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    void BeginFrame(int screenWidth, int screenHeight) override;
    void DrawCamera(const platform::Camera& camera, platform::RenderTexture* target,
                    std::span<platform::Renderer* const> renderers,
                    const platform::ShaderGlobals& globals) override;
    void Blit(platform::Texture* source, platform::RenderTexture* destination,
              platform::Material* material, int pass,
              const platform::ShaderGlobals& globals) override;
    void CopyDepth(const platform::Camera& camera, platform::RenderTexture* from,
                   platform::RenderTexture& depthTexture) override;
    void EndFrame() override;
    bool ReadPixels(const platform::RenderTexture* from, int x, int y, int width, int height,
                    std::vector<platform::Color>& out) override;

    // The screen's pixels as 8-bit RGBA, rows from the top (as a PNG holds them).
    void ReadScreen(std::vector<std::uint8_t>& rgba, int& width, int& height);
    // Waits until the GPU has finished the frame's work.
    void Finish();

    // The largest screen the context draws, each way: the least of its texture,
    // renderbuffer and viewport limits. A larger screen is drawn at this size.
    int maxScreenWidth() const { return max_screen_width_; }
    int maxScreenHeight() const { return max_screen_height_; }

    // Seconds spent issuing the last frame's GL calls (BeginFrame to EndFrame),
    // and in Finish waiting for the GPU.
    double submitSecondsLastFrame() const { return submit_seconds_last_frame_; }
    double lastFinishSeconds() const { return last_finish_seconds_; }

    // What the renderer uses of its context.
    const GlFeatures& features() const { return features_; }

    // Draw calls and program switches of the last frame.
    int drawCallsLastFrame() const { return draw_calls_last_frame_; }
    int compiledPrograms() const { return static_cast<int>(programs_.size()); }

  private:
    struct Uniform {
        int location;
        unsigned type;
        int propertyId;
        int textureUnit;      // -1 for values
        int texelOfProperty;  // "<texture>_TexelSize": the texture's id, else -1
        // The value the program holds: unchanged values are not handed to GL again.
        std::array<float, 16> value{};
        bool valueKnown = false;
    };
    struct Program {
        unsigned id = 0;
        std::vector<Uniform> uniforms;
        int model = -1;
        int view = -1;
        int proj = -1;
        int time = -1;
        int viewDirection = -1;
        int screenSize = -1;
        // The camera whose view the program holds (qt_View, qt_Proj, qt_Time,
        // qt_ViewDirection), as the count of cameras drawn.
        std::uint64_t cameraDrawn = 0;
    };
    struct GpuMesh {
        platform::Ref<platform::Mesh> mesh;
        unsigned vao = 0;
        unsigned vertexBuffer = 0;  // SurfaceVertex, three a triangle
        int indexCount = 0;         // of the mesh, to see when it changes
        int drawCount = 0;          // corners uploaded
        int vertexCount = 0;
    };
    struct GpuTexture {
        platform::Ref<platform::Texture> texture;
        unsigned id = 0;
        std::uint32_t updateCount = 0;
        unsigned framebuffer = 0;  // render targets
        unsigned depthBuffer = 0;
        int width = 0;
        int height = 0;
    };
    struct Lookup {
        const platform::PropertySheet* block;
        const platform::PropertySheet* material;
        const platform::PropertySheet* defaults;
        const platform::PropertySheet* globals;
    };
    // One mesh with one of its renderer's materials, as a camera draws it.
    struct DrawItem {
        platform::Matrix4x4 model;
        const platform::Material* material;
        const platform::PropertySheet* block;
        const platform::Shader* shader;
        Program* program;
        GpuMesh* mesh;
        float depth;  // of the bounds' centre, along the camera's view
        int order;    // in the renderers' list
    };
    // A corner of one triangle of a mesh with its face's normal: flat shading
    // is worked out per vertex, and faces share no corners.
    struct SurfaceVertex {
        float position[3];
        float normal[3];
        float color[4];
        float emission[2];
    };
    struct InterfaceVertex {
        float x, y, u, v, r, g, b, a;
    };

    Program& ProgramFor(const ShaderSource& source, int pass, unsigned keywordMask);
    unsigned KeywordMask(const ShaderSource& source, const platform::Material* material,
                         const platform::ShaderGlobals& globals) const;
    // Whether `material` turns the effect of `keyword` down to nothing (see
    // kStrengthKeywords): its variant is then left out.
    static bool StrengthIsZero(std::string_view keyword, const platform::Material& material);
    void ApplyUniforms(Program& program, const Lookup& lookup);
    // Sets a uniform's value unless the program holds it already.
    static bool ValueChanged(Uniform& uniform, const float* values, int count);
    void UseProgram(unsigned id);
    void BindTexture(int unit, unsigned target, unsigned id);
    // After GL calls outside the scene's own: forget what is bound.
    void ForgetBindings();
    GpuMesh* MeshOnGpu(platform::Mesh& mesh);
    unsigned TextureOnGpu(platform::Texture* texture);
    // Hands a picture's pixels to the texture bound on GL_TEXTURE_2D.
    void UploadPicture(const platform::Texture2D& picture);
    GpuTexture* TargetOnGpu(platform::RenderTexture& target);
    // How a pass about to draw into the screen treats its depth.
    enum class DepthUse { Unused, Cleared, Tested };
    // The frame's opening clear of the screen, put off until a pass needs it:
    // done now for what the coming pass neither overwrites nor clears itself.
    void ClearScreenAsNeeded(bool overwritesColour, DepthUse depth);
    // Binds the framebuffer of `target` (the screen for null); its size in pixels.
    void BindTarget(platform::RenderTexture* target, int& width, int& height);
    void DrawSky(const platform::ShaderGlobals& globals);
    // Gathers what `camera` sees into the opaque and the translucent list.
    void CollectDrawItems(const platform::Camera& camera,
                          std::span<platform::Renderer* const> renderers,
                          const platform::ShaderGlobals& globals);
    void DrawItems(const platform::Camera& camera, std::span<const DrawItem> items,
                   const platform::ShaderGlobals& globals, bool translucent);
    void DrawInterface();
    void DrawGraphicsBelow(platform::Transform& node, const platform::Canvas& canvas);
    void AddGraphic(const platform::Graphic& graphic, const platform::Canvas& canvas);
    void AddText(const platform::Text& text, const platform::RectTransform& rect,
                 const platform::Canvas& canvas);
    // `coverageOnly`: the texture's coverage scales the colour's alpha (glyphs of a
    // font atlas, and every other one-channel picture).
    void AddQuad(const platform::Vector3 corners[4], float u0, float v0, float u1, float v1,
                 platform::Color color, unsigned texture, bool coverageOnly);
    // The fan of a radially filled image, mapped from its unit square onto `corners`.
    void AddFan(const platform::Vector3 corners[4], float u0, float v0, float u1, float v1,
                platform::Color color, unsigned texture, bool coverageOnly, const FillFan& fan);
    void FlushInterface();
    void ForgetLostObjects();

    enum class Screen { Window, Offscreen };

    GlFeatures features_;
    Screen screen_mode_;
    int screen_width_ = 0;
    int screen_height_ = 0;
    int max_screen_width_ = 1;
    int max_screen_height_ = 1;
    unsigned screen_framebuffer_ = 0;
    unsigned screen_color_ = 0;
    unsigned screen_depth_ = 0;
    bool screen_colour_unclear_ = false;
    bool screen_depth_unclear_ = false;
    unsigned empty_vao_ = 0;
    unsigned interface_vao_ = 0;
    unsigned interface_buffer_ = 0;
    unsigned white_texture_ = 0;
    int lod_ = 300;
    float time_ = 0.0f;
    int frame_ = 0;
    int draw_calls_ = 0;
    int draw_calls_last_frame_ = 0;
    std::int64_t frame_start_ns_ = 0;
    double submit_seconds_last_frame_ = 0.0;
    double last_finish_seconds_ = 0.0;
    bool depth_copy_failed_ = false;

    std::unordered_map<std::uint64_t, Program> programs_;
    std::unordered_map<std::uint64_t, GpuMesh> meshes_;
    std::unordered_map<std::uint64_t, GpuTexture> textures_;
    std::vector<InterfaceVertex> interface_vertices_;
    unsigned interface_texture_ = 0;
    bool interface_coverage_only_ = false;
    const Program* interface_program_ = nullptr;
    const Program* interface_coverage_program_ = nullptr;
    const Program* interface_bound_program_ = nullptr;
    float interface_screen_width_ = 0.0f;
    float interface_screen_height_ = 0.0f;
    std::vector<platform::Material*> materials_scratch_;
    std::vector<DrawItem> opaque_items_;
    std::vector<DrawItem> translucent_items_;
    std::uint64_t cameras_drawn_ = 0;
    unsigned bound_program_ = 0;
    unsigned bound_vao_ = 0;
    int active_unit_ = 0;
    std::array<unsigned, 16> bound_2d_{};
    std::array<unsigned, 16> bound_3d_{};
    std::vector<std::uint8_t> upload_scratch_;
    std::vector<SurfaceVertex> surface_scratch_;
    std::vector<std::uint64_t> lost_scratch_;
    std::unique_ptr<ParticleDrawing> particles_;
};

}  // namespace gl
