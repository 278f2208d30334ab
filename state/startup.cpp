// The game's start-up: the display, the play-field clip, every picture and sound, the hi-score and
// the first scene; and the object numbers of the pictures, which every part of the game reads.
#include "state/sprites.h"

#include "engine/draw/draw.h"
#include "engine/sound/sound.h"
#include "engine/system/system.h"
#include "platform/display.h"
#include "platform/system.h"
#include "state/scene_numbers.h"
#include "state/score.h"
#include "state/shots.h"
#include "state/startup.h"
#include "state/state.h"

int ZBAK1BSprite = 0, ZBAK2BSprite = 0, ZBAK3BSprite = 0, ZBAK4BSprite = 0;
int ZBAK5BSprite = 0, ZBAK6BSprite = 0, BBAK1BSprite = 0, GFBAK1Sprite = 0;
int OPMY1Sprite = 0, FBOM1Sprite = 0, MYMYSprite = 0, MYENDSprite = 0;
int MYENDFSprite = 0, MYGOODNSprite = 0, SUJI09Sprite = 0, HAHENSprite = 0;
int SFLH1Sprite = 0, SFLH2Sprite = 0, SFLH3Sprite = 0, SFLH4Sprite = 0;
int SFLH5Sprite = 0, FLHSTSprite = 0, FLHST2Sprite = 0, FLW1_3Sprite = 0;
int FLW2_1Sprite = 0, FLW3_2Sprite = 0, SPOWER1Sprite = 0, FBAK1Sprite = 0;
int SZAK1Sprite = 0, SZAK3Sprite = 0, SZAK4Sprite = 0, SZAK2Sprite = 0;
int SZAK5Sprite = 0, SZAK6Sprite = 0, SZAK7Sprite = 0, SZAK8Sprite = 0;
int SZAK9Sprite = 0, SZAK10Sprite = 0, SZAK12Sprite = 0, SZAK13Sprite = 0;
int SZAK14Sprite = 0, SZAK15Sprite = 0, SZAK16Sprite = 0, SZAK21Sprite = 0;
int SZAK22Sprite = 0, SZAK23Sprite = 0, SZAK24Sprite = 0, SZAK30Sprite = 0;
int SZAK31Sprite = 0, SZAK32Sprite = 0, SZAK33Sprite = 0, SZAK40Sprite = 0;
int SZAK41Sprite = 0, SZAK50Sprite = 0, SZAK51Sprite = 0, SZAK52Sprite = 0;
int SZAK53Sprite = 0, SZAK54Sprite = 0, SZAK55Sprite = 0, SZAK60Sprite = 0;
int VAL11Sprite = 0, VAL12Sprite = 0, VAL13Sprite = 0, VAL1Sprite = 0;
int VAL2Sprite = 0, VAL3Sprite = 0, RPANEL3RSprite = 0, RPANEL2RSprite = 0;
int FLZ01_lSprite = 0, ROCK1Sprite = 0, BOSS11Sprite = 0, BOSS21Sprite = 0;
int BOSS31Sprite = 0, BOSS41Sprite = 0, BOSS51Sprite = 0, BOSS61Sprite = 0;
int BOSS71Sprite = 0, BOS111Sprite = 0, BOS511Sprite = 0, VAL1624Sprite = 0;
int VAL2024Sprite = 0, VALL20Sprite = 0, VAL201Sprite = 0, VAL401Sprite = 0;
int VAL402Sprite = 0, VAL402Sprite2 = 0, VAL404Sprite = 0, VAL405Sprite = 0;
int ZAL20Sprite = 0, ZFIRE1Sprite = 0, BACK3PSprite = 0, BACK4PSprite = 0;
int BACK5PSprite = 0, BACK1PSprite = 0, BACK2PSprite = 0, BACK6PSprite = 0;
int BACK7PSprite = 0, BACKSDSprite = 0, TITLESprite = 0, BCG1Sprite = 0;
int BCG2Sprite = 0, BCG3Sprite = 0, BCG4Sprite = 0, BCG5Sprite = 0;
int BCG6Sprite = 0, BCG7Sprite = 0, BCG8Sprite = 0, BCG9Sprite = 0;
int BCG10Sprite = 0, BCG11Sprite = 0, BCG12Sprite = 0, LEVEL0Sprite = 0;
int LEVEL1Sprite = 0, CONTINU1Sprite = 0;

int ShotSound = -1;
int HitSound = -1;

const SpriteLoad SpriteLoads[SpriteLoadCount] = {
    {"ZBAK1B.BMP", &ZBAK1BSprite},
    {"ZBAK2B.BMP", &ZBAK2BSprite},
    {"ZBAK3B.BMP", &ZBAK3BSprite},
    {"ZBAK4B.BMP", &ZBAK4BSprite},
    {"ZBAK5B.BMP", &ZBAK5BSprite},
    {"ZBAK6B.BMP", &ZBAK6BSprite},
    {"BBAK1B.BMP", &BBAK1BSprite},
    {"GFBAK1.BMP", &GFBAK1Sprite},
    {"OPMY1.BMP", &OPMY1Sprite},
    {"FBOM1.BMP", &FBOM1Sprite},
    {"MYMY.BMP", &MYMYSprite},
    {"MYEND.BMP", &MYENDSprite},
    {"MYENDF.BMP", &MYENDFSprite},
    {"MYGOODN.BMP", &MYGOODNSprite},
    {"SUJI09.BMP", &SUJI09Sprite},
    {"HAHEN.BMP", &HAHENSprite},
    {"SFLH1.BMP", &SFLH1Sprite},
    {"SFLH2.BMP", &SFLH2Sprite},
    {"SFLH3.BMP", &SFLH3Sprite},
    {"SFLH4.BMP", &SFLH4Sprite},
    {"SFLH5.BMP", &SFLH5Sprite},
    {"FLHST.BMP", &FLHSTSprite},
    {"FLHST2.BMP", &FLHST2Sprite},
    {"FLW1_3.BMP", &FLW1_3Sprite},
    {"FLW2_1.BMP", &FLW2_1Sprite},
    {"FLW3_2.BMP", &FLW3_2Sprite},
    {"SPOWER1.BMP", &SPOWER1Sprite},
    {"FBAK1.BMP", &FBAK1Sprite},
    {"SZAK1.BMP", &SZAK1Sprite},
    {"SZAK3.BMP", &SZAK3Sprite},
    {"SZAK4.BMP", &SZAK4Sprite},
    {"SZAK2.BMP", &SZAK2Sprite},
    {"SZAK5.BMP", &SZAK5Sprite},
    {"SZAK6.BMP", &SZAK6Sprite},
    {"SZAK7.BMP", &SZAK7Sprite},
    {"SZAK8.BMP", &SZAK8Sprite},
    {"SZAK9.BMP", &SZAK9Sprite},
    {"SZAK10.BMP", &SZAK10Sprite},
    {"SZAK12.BMP", &SZAK12Sprite},
    {"SZAK13.BMP", &SZAK13Sprite},
    {"SZAK14.BMP", &SZAK14Sprite},
    {"SZAK15.BMP", &SZAK15Sprite},
    {"SZAK16.BMP", &SZAK16Sprite},
    {"SZAK21.BMP", &SZAK21Sprite},
    {"SZAK22.BMP", &SZAK22Sprite},
    {"SZAK23.BMP", &SZAK23Sprite},
    {"SZAK24.BMP", &SZAK24Sprite},
    {"SZAK30.BMP", &SZAK30Sprite},
    {"SZAK31.BMP", &SZAK31Sprite},
    {"SZAK32.BMP", &SZAK32Sprite},
    {"SZAK33.BMP", &SZAK33Sprite},
    {"SZAK40.BMP", &SZAK40Sprite},
    {"SZAK41.BMP", &SZAK41Sprite},
    {"SZAK50.BMP", &SZAK50Sprite},
    {"SZAK51.BMP", &SZAK51Sprite},
    {"SZAK52.BMP", &SZAK52Sprite},
    {"SZAK53.BMP", &SZAK53Sprite},
    {"SZAK54.BMP", &SZAK54Sprite},
    {"SZAK55.BMP", &SZAK55Sprite},
    {"SZAK60.BMP", &SZAK60Sprite},
    {"VAL11.BMP", &VAL11Sprite},
    {"VAL12.BMP", &VAL12Sprite},
    {"VAL13.BMP", &VAL13Sprite},
    {"VAL1.BMP", &VAL1Sprite},
    {"VAL2.BMP", &VAL2Sprite},
    {"VAL3.BMP", &VAL3Sprite},
    {"RPANEL3R.BMP", &RPANEL3RSprite},
    {"RPANEL2R.BMP", &RPANEL2RSprite},
    {"FLZ01_l.BMP", &FLZ01_lSprite},
    {"ROCK1.BMP", &ROCK1Sprite},
    {"BOSS11.BMP", &BOSS11Sprite},
    {"BOSS21.BMP", &BOSS21Sprite},
    {"BOSS31.BMP", &BOSS31Sprite},
    {"BOSS41.BMP", &BOSS41Sprite},
    {"BOSS51.BMP", &BOSS51Sprite},
    {"BOSS61.BMP", &BOSS61Sprite},
    {"BOSS71.BMP", &BOSS71Sprite},
    {"BOS111.BMP", &BOS111Sprite},
    {"BOS511.BMP", &BOS511Sprite},
    {"VAL1624.BMP", &VAL1624Sprite},
    {"VAL2024.BMP", &VAL2024Sprite},
    {"VALL20.BMP", &VALL20Sprite},
    {"VAL201.BMP", &VAL201Sprite},
    {"VAL401.BMP", &VAL401Sprite},
    {"VAL402.BMP", &VAL402Sprite},
    {"VAL402.BMP", &VAL402Sprite2},
    {"VAL404.BMP", &VAL404Sprite},
    {"VAL405.BMP", &VAL405Sprite},
    {"ZAL20.BMP", &ZAL20Sprite},
    {"ZFIRE1.BMP", &ZFIRE1Sprite},
    {"BACK3P.BMP", &BACK3PSprite},
    {"BACK4P.BMP", &BACK4PSprite},
    {"BACK5P.BMP", &BACK5PSprite},
    {"BACK1P.BMP", &BACK1PSprite},
    {"BACK2P.BMP", &BACK2PSprite},
    {"BACK6P.BMP", &BACK6PSprite},
    {"BACK7P.BMP", &BACK7PSprite},
    {"BACKSD.BMP", &BACKSDSprite},
    {"TITLE.BMP", &TITLESprite},
    {"BCG1.BMP", &BCG1Sprite},
    {"BCG2.BMP", &BCG2Sprite},
    {"BCG3.BMP", &BCG3Sprite},
    {"BCG4.BMP", &BCG4Sprite},
    {"BCG5.BMP", &BCG5Sprite},
    {"BCG6.BMP", &BCG6Sprite},
    {"BCG7.BMP", &BCG7Sprite},
    {"BCG8.BMP", &BCG8Sprite},
    {"BCG9.BMP", &BCG9Sprite},
    {"BCG10.BMP", &BCG10Sprite},
    {"BCG11.BMP", &BCG11Sprite},
    {"BCG12.BMP", &BCG12Sprite},
    {"LEVEL0.BMP", &LEVEL0Sprite},
    {"LEVEL1.BMP", &LEVEL1Sprite},
    {"CONTINU1.BMP", &CONTINU1Sprite},
};

constexpr int kPrefaultedReplayRecords = 128;

void StartGame() {
    kuDraw::Screen(640, 480, 2);
    kuDraw::SetClip(100, 0, 540, 480);
    for (int i = 0; i < SpriteLoadCount; ++i) {
        if (i == SoundLoadsBefore) {
            ShotSound = kuSound::LoadObject(ShotSoundFile, 4);
            HitSound = kuSound::LoadObject(HitSoundFile, 8);
        }
        *SpriteLoads[i].object = kuDraw::LoadObject(SpriteLoads[i].file, 1);
    }
    // Every stage draws BACK2P keyed over its ground from its first frame on, most of it clear: its
    // runs are built here (some 0.2 ms), where without them the stage's first frame blitted all
    // 440 x 480 pixels of it one by one and the second frame built them.
    if (kuDraw::ValidObject(BACK2PSprite)) DrawObjectTable[BACK2PSprite].surface->BuildKeySpans();
    // The first frame of play writes the first record of all thirteen rows of the shots' replay
    // records, each on a page of its own never touched before: those pages are made here. (The rest,
    // 15 MB, would cost the start-up more than the page a row every hundred frames or so costs play.)
    for (ShotReplayRecord (&row)[kShotReplayRecords] : ShotReplayBuffer)
        plat::PrefaultPages(row, sizeof row[0] * kPrefaultedReplayRecords);
    HiScore = 500;
    int stored = 0;
    // At start-up the stored value is taken as it is, even below 500: quitting at once writes back
    // exactly what was read. A quit that came during the start-up (a close request or a stop signal
    // while one of its boxes was up, or a signal before it got here) ends the game unread: the save
    // writes nothing before the read, and "score.dat" stays as it was.
    if (!plat::QuitRequested() && ReadStoredHiScore(stored)) HiScore = stored;
    SceneNumber = kTitleScene;
    PreviousScene = 0;
}
