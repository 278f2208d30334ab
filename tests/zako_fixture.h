// A play field for the small enemies, with pictures that let a test read back which blits a draw
// made. Every cell of every sheet is black but for its top-left pixel, which names the sheet and the
// cell; the back buffer is filled with a dim grey first, so each blit leaves one pixel behind whose
// value also tells the blit kind (colour-keyed, additive or translucent). Marks() reads them back.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <tuple>
#include <vector>

#include "engine/draw/draw.h"
#include "engine/sound/sound.h"
#include "engine/system/system.h"
#include "state/reset.h"
#include "state/sprites.h"
#include "state/state.h"
#include "wave_fixtures.h"

namespace zakotest {

enum SheetId : int { kZbak2 = 1, kZbak3 = 2, kZbak6 = 3, kBody = 4, kFlame = 5, kSight = 6 };
enum Kind : int { kKey, kAdd, kHalf, kUnknown };

// One blit, as its pixel tells it: the destination's top-left corner, the sheet, the cell, the kind.
struct Mark {
    int x, y, sheet, cell, kind;
    bool operator==(const Mark&) const = default;
    bool operator<(const Mark& o) const {
        return std::tie(y, x, sheet, cell, kind) < std::tie(o.y, o.x, o.sheet, o.cell, o.kind);
    }
};

inline std::ostream& operator<<(std::ostream& os, const Mark& m) {
    static const char* kinds[] = {"key", "add", "half", "?"};
    return os << "{" << m.x << "," << m.y << " sheet " << m.sheet << " cell " << m.cell << " " << kinds[m.kind] << "}";
}

// 5-6-5 pixels: red = 2 * sheet, green = 2 * cell + 2, blue 16; the background is (1, 1, 1).
constexpr uint16_t Pixel(int r, int g, int b) { return static_cast<uint16_t>((r << 11) | (g << 5) | b); }
constexpr uint16_t kBackground = Pixel(1, 1, 1);

class ZakoTest : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        kuDraw::SetClip(100, 0, 540, 480);
        ZBAK2BSprite = Sheet(kZbak2, 8, 80, 80);
        ZBAK3BSprite = Sheet(kZbak3, 10, 80, 80);
        ZBAK6BSprite = Sheet(kZbak6, 8, 40, 40);
        ZFIRE1Sprite = Sheet(kFlame, 20, 20, 70);
        ROCK1Sprite = Sheet(kSight, 1, 60, 60);
        const int body = Sheet(kBody, 5, 120, 120);
        const int big = Sheet(kBody, 1, 300, 300);
        for (int* sprite : {&SZAK1Sprite, &SZAK2Sprite, &SZAK3Sprite, &SZAK4Sprite, &SZAK6Sprite, &SZAK7Sprite,
                            &SZAK9Sprite, &SZAK10Sprite, &SZAK12Sprite, &SZAK13Sprite, &SZAK15Sprite, &SZAK16Sprite,
                            &SZAK21Sprite, &SZAK22Sprite, &SZAK50Sprite, &SZAK51Sprite, &SZAK52Sprite, &SZAK53Sprite,
                            &SZAK54Sprite})
            *sprite = big;
        // The formation sheets: five cells of 100 (Y to AF) or 120 (AG to AJ) in a row.
        for (int* sprite : {&SZAK30Sprite, &SZAK31Sprite, &SZAK32Sprite, &SZAK33Sprite}) *sprite = Sheet(kBody, 5, 100, 100);
        SZAK40Sprite = SZAK41Sprite = body;
        SZAK60Sprite = big;
        HitSound = LoadConstant("BOM.WAV", 8, 44100, 1000);
        ASSERT_GE(HitSound, 0);
        ResetGameState();
        BlendEffects = 0;
        GameLevel = 1;
        ExtraMode = 0;
        FrameSeconds = 0.02f;
        PlayerX = 290;
        PlayerY = 400;
        ClearField();
    }

    int Sheet(int id, int cells, int width, int height) {
        return MakeSprite(cells * width, height, [=](int x, int y) {
            return static_cast<uint16_t>(y == 0 && x % width == 0 ? Pixel(2 * id, 2 * (x / width) + 2, 16) : 0);
        });
    }

    void ClearField() { kuDraw::FillColor(0, 0, 640, 480, kBackground); }

    // Every blit left on the play field since the last ClearField, in reading order.
    std::vector<Mark> Marks() const {
        std::vector<Mark> marks;
        for (int y = 0; y < 480; ++y)
            for (int x = 100; x < 540; ++x) {
                const uint16_t p = BackPixel(x, y);
                if (p == kBackground) continue;
                const int r = p >> 11, g = (p >> 5) & 63, b = p & 31;
                if (b == 16) marks.push_back({x, y, r / 2, g / 2 - 1, kKey});
                else if (b == 17) marks.push_back({x, y, (r - 1) / 2, g / 2 - 1, kAdd});  // green adds in 5 bits
                else if (b == 8) marks.push_back({x, y, r, g - 1, kHalf});
                else marks.push_back({x, y, 0, 0, kUnknown});
            }
        return marks;
    }

    // Draws with the routine and returns its blits.
    template <class F>
    std::vector<Mark> Drawn(F draw) {
        ClearField();
        draw();
        return Marks();
    }

    int HitSoundsSince(int before) const { return (SoundObjectTable[HitSound].nextBuffer - before + 8) % 8; }
    int HitBuffer() const { return SoundObjectTable[HitSound].nextBuffer; }
};

// Whether a stream holds a bullet in flight (a Fire call arms the stream's free records).
template <class R, int N>
bool AnyArmed(const R (&records)[N]) {
    for (const R& r : records)
        if (r.active != 0) return true;
    return false;
}

inline std::vector<Mark> Sorted(std::vector<Mark> marks) {
    std::sort(marks.begin(), marks.end());
    return marks;
}

}  // namespace zakotest
