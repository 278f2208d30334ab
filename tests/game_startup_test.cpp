// The game's start-up with the generated assets: every picture and sound loads, in order, into its
// own object, with no error box.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "engine/draw/draw.h"
#include "game/sprites.h"
#include "game/state.h"
#include "game_fixture.h"
#include "platform/headless.h"

namespace {

using gametest::GameTest;

class GameStartupTest : public GameTest {};

TEST_F(GameStartupTest, WithTheGeneratedAssetsEveryFileLoadsWithoutAnErrorBox) {
    SKIP_WITHOUT_GENERATED_ASSETS();
    UseGeneratedAssets();
    StartProgram();
    for (const auto& box : plat::headless::MessageBoxes()) ADD_FAILURE() << "error box: " << box.text;
    // The pictures fill the object table in load order from its first free record.
    std::set<int> objects;
    for (int i = 0; i < SpriteLoadCount; ++i) {
        const SpriteLoad& load = SpriteLoads[i];
        const int object = *load.object;
        EXPECT_EQ(object, FirstGameObject + i) << load.file;
        ASSERT_TRUE(kuDraw::ValidObject(object)) << load.file;
        EXPECT_STREQ(DrawObjectTable[object].name, load.file);
        objects.insert(object);
    }
    EXPECT_EQ(objects.size(), static_cast<size_t>(SpriteLoadCount));
    EXPECT_STREQ(SpriteLoads[SoundLoadsBefore].file, "BACK3P.BMP");
    EXPECT_GE(ShotSound, 0);
    EXPECT_GE(HitSound, 0);
    EXPECT_NE(ShotSound, HitSound);
    EXPECT_EQ(ClipRect, (plat::Rect{100, 0, 540, 480}));
    EXPECT_EQ(ScreenWidth, 640);
    EXPECT_EQ(ScreenHeight, 480);
    EXPECT_EQ(HiScore, 500);
    EXPECT_EQ(SceneNumber, 1);
    EXPECT_EQ(PreviousScene, 0);
}

// The file is loaded twice on purpose: a lost surface of one object comes back without the other
// being touched.
TEST_F(GameStartupTest, TheTwoObjectsOfTheSameFileAreIndependent) {
    SKIP_WITHOUT_GENERATED_ASSETS();
    UseGeneratedAssets();
    StartProgram();
    ASSERT_NE(VAL402Sprite, VAL402Sprite2);
    plat::Surface* first = DrawObjectTable[VAL402Sprite].surface.get();
    plat::Surface* second = DrawObjectTable[VAL402Sprite2].surface.get();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(first, second);
    second->SetPixelAt(0, 0, 0x1234);
    first->MarkLost();
    kuDraw::Restore();
    ASSERT_TRUE(kuDraw::ValidObject(VAL402Sprite));
    EXPECT_FALSE(DrawObjectTable[VAL402Sprite].surface->IsLost());
    EXPECT_EQ(DrawObjectTable[VAL402Sprite2].surface.get(), second);
    EXPECT_EQ(second->PixelAt(0, 0), 0x1234u);
    EXPECT_TRUE(plat::headless::MessageBoxes().empty());
}

}  // namespace
