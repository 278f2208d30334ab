// The scenes before play: the title (scene 1), the level select (11) and the ship select (12). Each
// call draws one frame, presents it, sleeps a little and then acts on the last key pressed.
#include <cstring>

#include "engine/draw/draw.h"
#include "engine/system/system.h"
#include "platform/system.h"
#include "platform/types.h"
#include "play/frontend.h"
#include "play/scenes.h"
#include "state/reset.h"
#include "state/scene_numbers.h"
#include "state/score.h"
#include "state/sprites.h"
#include "state/state.h"

namespace {

constexpr int LevelSelectScene = 11;

// The object that holds a ship picture, or 0 before the first load. A failed load keeps its record
// and its name, so it is found here as well.
int FindShipObject() {
    for (int i = FirstGameObject; i < DrawObjectCount; ++i) {
        const char* name = DrawObjectTable[i].name;
        if (std::strcmp(name, Ship1Picture) == 0 || std::strcmp(name, Ship2Picture) == 0) return i;
    }
    return 0;
}

// The level select loads the first ship's picture whenever it is entered, the ship select a ship's
// picture when F5 or F6 chooses it. It always goes into the same object, so the level select can be
// entered any number of times without filling the object table. A picture that cannot be read
// leaves object number 0, as a failed load does.
int LoadShipPicture(const char* file) {
    const int object = FindShipObject();
    if (object == 0) return kuDraw::LoadObject(file, 1);
    return kuDraw::SwapObject(file, object, 1) ? object : 0;
}

// Steps 2 to 5 of every front-end frame: the picture over the play field, present, then a rest.
void ShowPicture(int object, uint32_t sleepMs) {
    kuDraw::Clear();
    kuDraw::KeyBlt(100, 0, object, 0, 0, 440, 480);
    kuDraw::Present();
    plat::Sleep(sleepMs);
}

// F1 to F4: a new game in a stage, the first one from the level select. F1 reads the hi-score before
// the scene change, the others after it; nothing in between reads it.
void StartStage(int scene, int level, int extra, bool readHiScoreFirst) {
    ResetGameState();
    ResetNewGame();
    GameLevel = level;
    ExtraMode = extra;
    if (readHiScoreFirst) LoadHiScore();
    ChangeScene(scene, 3, 26);
    if (!readHiScoreFirst) LoadHiScore();
    LastKey = 0;
}

void StartFirstStage(int level, int extra, bool readHiScoreFirst) {
    StartStage(kFirstStageScene, level, extra, readHiScoreFirst);
}

void ChooseShip1() {
    PlayerShipSprite = LoadShipPicture(Ship1Picture);
    ShipType = 1;
}

}  // namespace

void StartNewGameInStage(int scene, int level, int extra) {
    ChooseShip1();
    StartStage(scene, level, extra, true);
}

void RunTitleScene(int) {
    if (FirstFrameFlag == 1) {
        StreakBackdropMode = 0;
        BlendEffects = 1;
        ShipType = 0;
    }
    ShowPicture(TITLESprite, 20);
    if (LastKey == plat::VK_RETURN) {
        ResetNewGame();
        ResetGameState();
        GameLevel = 1;
        ExtraMode = 0;
        StreakBackdropMode = 0;
        LoadHiScore();
        ChangeScene(LevelSelectScene, 3, 26);
        LastKey = 0;
    }
}

void RunLevelSelectScene(int) {
    if (FirstFrameFlag == 1) ChooseShip1();
    ShowPicture(LEVEL1Sprite, 10);
    if (LastKey == plat::VK_F1) StartFirstStage(1, 0, true);
    if (LastKey == plat::VK_F2) StartFirstStage(2, 0, false);
    if (LastKey == plat::VK_F3) StartFirstStage(1, 1, false);
    if (LastKey == plat::VK_F4) StartFirstStage(2, 1, false);
    if (LastKey == 'B') BlendEffects = 1;
}

// Nothing leads here; the choice would not reach play either, since the level select loads ship 1
// again on entry.
void RunShipSelectScene(int) {
    ShowPicture(LEVEL0Sprite, 5);
    if (LastKey == plat::VK_F5) {
        PlayerShipSprite = LoadShipPicture(Ship1Picture);
        ShipType = 1;
        ChangeScene(LevelSelectScene, 1, 26);
    }
    if (LastKey == plat::VK_F6) {
        PlayerShipSprite = LoadShipPicture(Ship2Picture);
        ShipType = 2;
        ChangeScene(LevelSelectScene, 1, 26);
    }
}
