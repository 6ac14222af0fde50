#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace core_resources_test {

// A fresh assets folder under the system's temporary directory, removed again
// when the test ends. Tests write the files they need into it.
class TempAssets {
  public:
    TempAssets() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "qt-assets-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "could not make a temporary assets folder";
        }
        root_ = pattern;
    }
    ~TempAssets() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    const std::filesystem::path& root() const { return root_; }

    void Write(std::string_view relative, std::string_view text) const {
        const std::filesystem::path file = root_ / std::string(relative);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        out << text;
        ASSERT_TRUE(out.good()) << "could not write " << file;
    }

  private:
    std::filesystem::path root_;
};

}  // namespace core_resources_test
