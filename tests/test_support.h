// Shared fixtures: a headless machine with a scratch program folder, small BMP files, and files that
// ask for more memory than a loader may be left with.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/system.h"

namespace testsupport {

// A scratch folder that stands in for the program's folder for the length of one test.
class ScratchFolder {
public:
    ScratchFolder() {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string leaf = std::string(info ? info->test_suite_name() : "suite") + "." + (info ? info->name() : "test");
        for (char& c : leaf)
            if (c == '/') c = '_';
        path_ = std::filesystem::temp_directory_path() / ("sample-game-tests-" + std::to_string(::getpid())) / leaf;
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
        plat::SetProgramFolder(path_.string());
    }
    ~ScratchFolder() {
        plat::SetProgramFolder("");
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
        // The process's folder goes with its last test folder (it is not empty while another is in use).
        std::filesystem::remove(path_.parent_path(), ec);
    }
    std::string Path(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& Root() const { return path_; }

private:
    std::filesystem::path path_;
};

inline void PutLE(std::vector<uint8_t>& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// An uncompressed bottom-up 24-bit BMP of the given 0x00RRGGBB pixels (top row first).
inline std::vector<uint8_t> Bmp24(int width, int height, const std::vector<uint32_t>& pixels) {
    const int rowSize = (width * 3 + 3) & ~3;
    std::vector<uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    PutLE(out, 54 + rowSize * height, 4);
    PutLE(out, 0, 4);
    PutLE(out, 54, 4);
    PutLE(out, 40, 4);
    PutLE(out, static_cast<uint32_t>(width), 4);
    PutLE(out, static_cast<uint32_t>(height), 4);
    PutLE(out, 1, 2);
    PutLE(out, 24, 2);
    PutLE(out, 0, 4);
    PutLE(out, rowSize * height, 4);
    PutLE(out, 2834, 4);
    PutLE(out, 2834, 4);
    PutLE(out, 0, 4);
    PutLE(out, 0, 4);
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const uint32_t p = pixels[static_cast<size_t>(y) * width + x];
            out.push_back(p & 0xFF);
            out.push_back((p >> 8) & 0xFF);
            out.push_back((p >> 16) & 0xFF);
        }
        for (int pad = width * 3; pad < rowSize; ++pad) out.push_back(0);
    }
    return out;
}

// An 8-bit run-length BMP whose runs end at once, every pixel left black: a file of 64 bytes that
// asks for the memory of a picture of any size the loader takes.
inline std::vector<uint8_t> BlankRle8(int width, int height) {
    constexpr uint32_t headers = 14 + 40, palette = 2 * 4;
    const std::vector<uint8_t> endOfBitmap = {0, 1};
    std::vector<uint8_t> out = {'B', 'M'};
    PutLE(out, headers + palette + 2, 4);
    PutLE(out, 0, 4);
    PutLE(out, headers + palette, 4);
    PutLE(out, 40, 4);
    PutLE(out, static_cast<uint32_t>(width), 4);
    PutLE(out, static_cast<uint32_t>(height), 4);
    PutLE(out, 1, 2);
    PutLE(out, 8, 2);
    PutLE(out, 1, 4);  // RLE8
    PutLE(out, 2, 4);
    PutLE(out, 2834, 4);
    PutLE(out, 2834, 4);
    PutLE(out, 2, 4);  // two colours
    PutLE(out, 0, 4);
    out.resize(out.size() + palette, 0);
    out.insert(out.end(), endOfBitmap.begin(), endOfBitmap.end());
    return out;
}

inline void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace testsupport
