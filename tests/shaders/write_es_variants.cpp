// Writes every shader variant the renderer can build, as the web's GLSL ES 3.00:
// for each source (the particles' too), pass, level of detail and set of keywords,
// DIR/NNNNN.vert and DIR/NNNNN.frag, and a line "NNNNN name pass lod keywords"
// in DIR/variants.txt. tests/shaders/glsl_es_check.sh hands them to glslangValidator.
//
//   qt_write_es_variants DIR

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "backends/gl/particle_drawing.h"
#include "backends/gl/shader_library.h"

namespace {

// A file that cannot be opened leaves the stream in a failed state, so the one test on return
// covers both opening and inserting. Binary mode keeps the line ends as they are in the text.
bool WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: qt_write_es_variants DIR\n";
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code error;
    // The error-code overload does not throw, and the code is not looked at here: a folder that
    // could not be made shows up at the first WriteText, which ends the run with 1.
    std::filesystem::create_directories(dir, error);
    // A copy, so that the particle source can join the others and run through the same loops.
    std::vector<gl::ShaderSource> sources(gl::AllSources().begin(), gl::AllSources().end());
    sources.push_back(gl::ParticleSource());
    std::ofstream index(dir / "variants.txt", std::ios::trunc);
    int written = 0;
    for (const gl::ShaderSource& source : sources) {
        // Each keyword owns one bit, so a source with 3 keywords gives 8 masks, 0 to 7, and one
        // without keywords still gives the single mask 0. The shift needs fewer keywords than an
        // unsigned has bits.
        const unsigned masks = 1u << source.keywords.size();
        for (int pass = 0; pass < source.passCount; ++pass) {
            for (int lod : {100, 200, 300}) {
                for (unsigned mask = 0; mask < masks; ++mask) {
                    std::array<char, 16> name{};
                    // The number runs on across all sources, which keeps file names unique: the
                    // 43rd variant is 00042.
                    std::snprintf(name.data(), name.size(), "%05d", written);
                    const std::string stem = name.data();
                    const gl::GlslDialect es = gl::GlslDialect::Es300;
                    if (!WriteText(dir / (stem + ".vert"),
                                   gl::BuildStage(source, es, true, pass, mask, lod)) ||
                        !WriteText(dir / (stem + ".frag"),
                                   gl::BuildStage(source, es, false, pass, mask, lod))) {
                        std::cerr << "qt_write_es_variants: cannot write into " << dir << "\n";
                        return 1;
                    }
                    index << stem << ' ' << source.name << " pass " << pass << " lod " << lod
                          << " keywords";
                    for (std::size_t i = 0; i < source.keywords.size(); ++i) {
                        // Mask 5, binary 101, lists keywords 0 and 2.
                        if ((mask & (1u << i)) != 0) {
                            index << ' ' << source.keywords[i];
                        }
                    }
                    index << '\n';
                    ++written;
                }
            }
        }
    }
    // A stream's failure sticks, so this one test also catches a failed open and a failed insert
    // of an earlier line.
    if (!index) {
        std::cerr << "qt_write_es_variants: cannot write " << dir / "variants.txt"
                  << "\n";
        return 1;
    }
    std::cout << written << "\n";
    return 0;
}
