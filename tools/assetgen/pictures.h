// The table of every picture the game loads: file name, size, keying and painter.
#pragma once

#include <functional>
#include <vector>

#include "canvas.h"
#include "formats.h"

namespace assetgen {

struct PictureEntry {
    const char* name;  // exactly as the game asks for it
    int w, h;
    Keying keying;
    std::function<void(const Canvas&)> paint;
};

const std::vector<PictureEntry>& Pictures();

}  // namespace assetgen
