#include "platform/sharp_scale.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace plat {

namespace {

// Two rows blended byte by byte, b into a by weight/256, which the compiler does many bytes at a time.
void BlendRows(const uint8_t* a, const uint8_t* b, uint8_t* out, size_t bytes, unsigned weight) {
    const uint16_t keep = static_cast<uint16_t>(256 - weight), take = static_cast<uint16_t>(weight);
    for (size_t i = 0; i < bytes; ++i)
        out[i] = static_cast<uint8_t>((static_cast<uint16_t>(a[i] * keep + b[i] * take + 128)) >> 8);
}

}  // namespace

std::vector<SharpScaler::Tap> SharpScaler::Taps(int pictureSize, int size, int step) {
    // Output pixel i's centre falls at u = (i + 1/2) * S / size - 1/2 on the intermediate picture
    // (S = step * pictureSize pixels), between its pixels floor(u) and floor(u) + 1: each of those is
    // picture pixel (its index / step). Past the edges the edge pixel stands, as a texture clamped to
    // its edge does.
    std::vector<Tap> taps(static_cast<size_t>(size));
    const int64_t intermediate = int64_t{step} * pictureSize;
    const int64_t twice = 2 * int64_t{size};
    for (int i = 0; i < size; ++i) {
        const int64_t numerator = (2 * int64_t{i} + 1) * intermediate - size;  // u * 2 * size
        Tap& tap = taps[static_cast<size_t>(i)];
        if (numerator < 0) {
            tap = {0, 0, 0};
            continue;
        }
        const int64_t left = numerator / twice;
        if (left >= intermediate - 1) {
            tap = {pictureSize - 1, pictureSize - 1, 0};
            continue;
        }
        tap.first = tap.second = static_cast<int32_t>(left / step);
        if ((left + 1) / step == tap.first) continue;  // both sides within one picture pixel
        tap.second = tap.first + 1;
        tap.weight = static_cast<int32_t>(((numerator - left * twice) * 256 + size) / twice);
        if (tap.weight == 256) tap = {tap.second, tap.second, 0};
    }
    return taps;
}

void SharpScaler::Prepare(int pictureWidth, int pictureHeight, int width, int height, int step) {
    columns_ = Taps(pictureWidth, width, step);
    rows_ = Taps(pictureHeight, height, step);
    for (std::vector<uint32_t>& row : scaled_) row.assign(static_cast<size_t>(width), 0);
    left_.assign(static_cast<size_t>(width), 0);
    right_.assign(static_cast<size_t>(width), 0);
    columnWeights_.resize(static_cast<size_t>(width) * sizeof(uint32_t));
    for (size_t x = 0; x < columns_.size(); ++x)
        for (size_t byte = 0; byte < sizeof(uint32_t); ++byte)
            columnWeights_[x * sizeof(uint32_t) + byte] = static_cast<uint8_t>(columns_[x].weight);
    scaledRow_[0] = scaledRow_[1] = -1;
}

const uint32_t* SharpScaler::ScaledRow(const uint32_t* source, int sourcePitch, int row) {
    for (int i = 0; i < 2; ++i)
        if (scaledRow_[i] == row) return scaled_[i].data();
    // Rows are asked for in order: the older one goes.
    const int slot = scaledRow_[0] < scaledRow_[1] ? 0 : 1;
    scaledRow_[slot] = row;
    // Every column blends (by 0 inside a picture pixel, which leaves it as it is): the pixels on
    // either side of each column are gathered first, then blended many bytes at a time.
    const uint32_t* in = source + static_cast<std::ptrdiff_t>(row) * sourcePitch;
    const size_t width = columns_.size();
    for (size_t x = 0; x < width; ++x) {
        left_[x] = in[columns_[x].first];
        right_[x] = in[columns_[x].second];
    }
    const auto* a = reinterpret_cast<const uint8_t*>(left_.data());
    const auto* b = reinterpret_cast<const uint8_t*>(right_.data());
    const uint8_t* weight = columnWeights_.data();
    auto* out = reinterpret_cast<uint8_t*>(scaled_[slot].data());
    for (size_t i = 0, n = width * sizeof(uint32_t); i < n; ++i)
        out[i] = static_cast<uint8_t>(static_cast<uint16_t>(a[i] * (256 - weight[i]) + b[i] * weight[i] + 128) >> 8);
    return scaled_[slot].data();
}

void SharpScaler::Scale(const uint32_t* source, int sourcePitch, uint32_t* destination, int destinationPitch) {
    scaledRow_[0] = scaledRow_[1] = -1;  // the picture is a new one
    const size_t width = columns_.size();
    for (size_t y = 0; y < rows_.size(); ++y) {
        const Tap tap = rows_[y];
        uint32_t* out = destination + static_cast<std::ptrdiff_t>(y) * destinationPitch;
        const uint32_t* upper = ScaledRow(source, sourcePitch, tap.first);
        if (!tap.weight) {
            std::memcpy(out, upper, width * sizeof(uint32_t));
            continue;
        }
        const uint32_t* lower = ScaledRow(source, sourcePitch, tap.second);
        BlendRows(reinterpret_cast<const uint8_t*>(upper), reinterpret_cast<const uint8_t*>(lower),
                  reinterpret_cast<uint8_t*>(out), width * sizeof(uint32_t), static_cast<unsigned>(tap.weight));
    }
}

}  // namespace plat
