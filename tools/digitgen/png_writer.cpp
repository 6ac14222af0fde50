/*
 * Compiles the stb_image_write implementation into this one source file, since a second copy would
 * clash at link time, and wraps its PNG encoder to write to memory.
 */
#include "png_writer.h"

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace digitgen {

namespace {

// `context` is the vector passed by EncodePng. Appending keeps the result right however many
// pieces the encoder delivers.
void Append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

std::vector<std::uint8_t> EncodePng(int width, int height, const std::vector<std::uint8_t>& rgba) {
    std::vector<std::uint8_t> bytes;
    // Rows are packed, so the stride is width * 4. If encoding fails, Append is not called and the
    // result stays empty, which the caller tests for.
    stbi_write_png_to_func(Append, &bytes, width, height, 4, rgba.data(), width * 4);
    return bytes;
}

}  // namespace digitgen
