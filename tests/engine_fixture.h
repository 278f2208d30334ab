// A started engine on the headless machine: the main window and a 640x480 display.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/draw/draw.h"
#include "engine/system/system.h"
#include "platform/headless.h"
#include "test_support.h"

class EngineTest : public testing::Test {
protected:
    void SetUp() override {
        plat::headless::Install();
        plat::headless::SetClock(100000);
        MainWindow = plat::CreateMainWindow("Sample Game", &kuSystem::WndProc, true, 640, 480);
        ASSERT_NE(MainWindow, 0u);
    }

    // Starts the display the way the game does.
    void StartDisplay(int memoryType = 2) {
        ASSERT_EQ(kuDraw::Screen(640, 480, memoryType), 1);
        plat::headless::ClearMessageBoxes();
    }

    // A blank object whose pixel (x, y) is pixel(x, y).
    static int MakeSprite(int width, int height, const std::function<uint16_t(int, int)>& pixel) {
        const int object = kuDraw::CreateObject(width, height, 1);
        EXPECT_GE(object, FirstGameObject);
        if (object < FirstGameObject) return 0;
        plat::Surface& s = *DrawObjectTable[object].surface;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) s.SetPixelAt(x, y, pixel(x, y));
        return object;
    }

    // The number of back-buffer pixels that differ from expected(x, y); the first few are reported.
    int CountWrongPixels(const std::function<uint16_t(int, int)>& expected, const std::string& label) const {
        int wrong = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                if (BackPixel(x, y) != expected(x, y) && ++wrong <= 3)
                    ADD_FAILURE() << label << ": pixel " << x << "," << y << " is " << std::hex << BackPixel(x, y)
                                  << ", expected " << expected(x, y);
        return wrong;
    }

    uint16_t BackPixel(int x, int y) const { return static_cast<uint16_t>(BackBuffer->PixelAt(x, y)); }

    int LoadSprite(const std::string& name, int width, int height, const std::vector<uint32_t>& pixels) {
        testsupport::WriteFile(folder.Path(name), testsupport::Bmp24(width, height, pixels));
        return kuDraw::LoadObject(name.c_str(), 1);
    }

    testsupport::ScratchFolder folder;
};

// Ways a software blit's locks can fail, each with what undoes it.
struct LockFailure {
    const char* name;
    std::function<void()> break_, mend;
};
inline std::vector<LockFailure> LockFailures(plat::Surface& source) {
    return {
        {"every lock fails", [] { plat::headless::Display().failLocks = true; },
         [] { plat::headless::Display().failLocks = false; }},
        {"source locked",
         [&source] {
             uint8_t* bits = nullptr;
             int pitch = 0;
             source.Lock(bits, pitch);
         },
         [&source] { source.Unlock(); }},
        {"back buffer busy", [] { kuDraw::GetDC(); }, [] { kuDraw::ReleaseDC(); }},
    };
}

// A started display with the game's play-field clip and a cleared back buffer.
class PlayFieldTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        StartDisplay();
        kuDraw::SetClip(100, 0, 540, 480);
        kuDraw::Clear();
    }
};
