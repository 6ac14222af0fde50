// The least an offscreen OpenGL program holds: the same EGL context the game draws into
// with --headless --render, one framebuffer of the screen's size with colour and depth,
// cleared once and read back. Its peak memory (/usr/bin/time -v) is the yardstick for
// the drawn game's.
//
//   qt_bare_offscreen_context [WIDTH HEIGHT]     (720 1280 unless given)

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "backends/gl/gl_api.h"
#include "backends/gl/offscreen_drawing.h"

int main(int argc, char** argv) {
    const int width = argc == 3 ? std::atoi(argv[1]) : 720;
    const int height = argc == 3 ? std::atoi(argv[2]) : 1280;
    if ((argc != 1 && argc != 3) || width < 1 || height < 1) {
        std::fprintf(stderr, "usage: qt_bare_offscreen_context [WIDTH HEIGHT]\n");
        return 2;
    }
    std::string why;
    std::unique_ptr<gl::OffscreenContext> context = gl::CreateOffscreenContext(why);
    if (!context) {
        std::fprintf(stderr, "qt_bare_offscreen_context: %s\n", why.c_str());
        return 1;
    }
    GLuint colour = 0;
    GLuint depth = 0;
    GLuint framebuffer = 0;
    glGenTextures(1, &colour);
    glBindTexture(GL_TEXTURE_2D, colour);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
    glViewport(0, 0, width, height);
    glClearColor(0.2f, 0.4f, 0.6f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) *
                                      static_cast<std::size_t>(height) * 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glFinish();
    return pixels[2] == 153 ? 0 : 1;
}
