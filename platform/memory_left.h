// Room for a size a file gives, where the memory left may not hold it: a file within a loader's
// limits may still ask for more than that (a run-length picture of 64 bytes can describe the largest
// picture, a sound pack's entry the largest buffer), and that is the file's failure, as a damaged
// file's is, not the program's end. A surface, whose pixels come from the picture memory, is made so
// by plat::TryMakeSurface (display.h).
#pragma once
#include <cstddef>
#include <new>
#include <vector>

namespace plat {

// Resizes v to count elements; false, with v as it was, where the memory left cannot hold them.
template <typename T>
bool TryResize(std::vector<T>& v, size_t count) {
    try {
        v.resize(count);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace plat
