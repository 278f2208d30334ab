// The game's pictures and sounds. Start-up loads every bitmap once and keeps its object number in a
// global of its own, named after the file: the file's base name followed by "Sprite" ("ZBAK1B.BMP"
// -> ZBAK1BSprite). "VAL402.BMP" is loaded twice; its second object, VAL402Sprite2, serves boss 8
// only. The ship pictures are not here: the level select loads them into PlayerShipSprite.
//
// A picture that failed to load keeps object number 0 (the engine's work surface); a sound that
// failed keeps -1, which plays nothing.
#pragma once

// ---- Explosions, blasts and the bomb ---------------------------------------------------------------
extern int ZBAK1BSprite;   // small blasts of the boss destruction, 10 cells 60x60
extern int ZBAK2BSprite;   // small-enemy explosions, 8 cells 80x80
extern int ZBAK3BSprite;   // small-enemy explosions and boss damage flames, 10 cells 80x80
extern int ZBAK4BSprite;   // damage flames of bosses 2 and 3
extern int ZBAK5BSprite;   // not drawn
extern int ZBAK6BSprite;   // explosion debris, 8 cells 40x40
extern int BBAK1BSprite;   // big blasts of the boss destruction, 4 cells 160x160
extern int GFBAK1Sprite;   // the ship's death fragments
extern int OPMY1Sprite;    // not drawn
extern int FBOM1Sprite;    // bomb pieces

// ---- HUD and ending ---------------------------------------------------------------------------------
extern int MYMYSprite;     // small digits, labels, game-over banner and star streaks (row 70..80)
extern int MYENDSprite;    // not drawn
extern int MYENDFSprite;   // not drawn
extern int MYGOODNSprite;  // the ending card
extern int SUJI09Sprite;   // the score's large digits, 10 cells 20x25
extern int HAHENSprite;    // not drawn

// ---- The player's shots and the power-up item -----------------------------------------------------
extern int SFLH1Sprite;
extern int SFLH2Sprite;
extern int SFLH3Sprite;
extern int SFLH4Sprite;
extern int SFLH5Sprite;
extern int FLHSTSprite;    // ship 1's muzzle flash
extern int FLHST2Sprite;   // ship 2's muzzle flash
extern int FLW1_3Sprite;
extern int FLW2_1Sprite;
extern int FLW3_2Sprite;
extern int SPOWER1Sprite;  // the power-up item
extern int FBAK1Sprite;    // not drawn

// ---- Small enemies ----------------------------------------------------------------------------------
extern int SZAK1Sprite;
extern int SZAK3Sprite;
extern int SZAK4Sprite;
extern int SZAK2Sprite;
extern int SZAK5Sprite;    // not drawn
extern int SZAK6Sprite;
extern int SZAK7Sprite;
extern int SZAK8Sprite;    // not drawn
extern int SZAK9Sprite;
extern int SZAK10Sprite;
extern int SZAK12Sprite;
extern int SZAK13Sprite;
extern int SZAK14Sprite;   // not drawn
extern int SZAK15Sprite;
extern int SZAK16Sprite;
extern int SZAK21Sprite;
extern int SZAK22Sprite;
extern int SZAK23Sprite;   // not drawn
extern int SZAK24Sprite;   // not drawn
extern int SZAK30Sprite;
extern int SZAK31Sprite;
extern int SZAK32Sprite;
extern int SZAK33Sprite;
extern int SZAK40Sprite;
extern int SZAK41Sprite;
extern int SZAK50Sprite;
extern int SZAK51Sprite;
extern int SZAK52Sprite;
extern int SZAK53Sprite;
extern int SZAK54Sprite;
extern int SZAK55Sprite;   // not drawn
extern int SZAK60Sprite;

// ---- Enemy bullets ----------------------------------------------------------------------------------
extern int VAL11Sprite;
extern int VAL12Sprite;
extern int VAL13Sprite;
extern int VAL1Sprite;
extern int VAL2Sprite;
extern int VAL3Sprite;

// ---- Side panels, homing missile and lock-on sight -------------------------------------------------
extern int RPANEL3RSprite;  // not drawn
extern int RPANEL2RSprite;  // not drawn
extern int FLZ01_lSprite;   // homing missile
extern int ROCK1Sprite;     // lock-on sight

// ---- Bosses -----------------------------------------------------------------------------------------
extern int BOSS11Sprite;
extern int BOSS21Sprite;
extern int BOSS31Sprite;
extern int BOSS41Sprite;
extern int BOSS51Sprite;
extern int BOSS61Sprite;
extern int BOSS71Sprite;
extern int BOS111Sprite;   // boss 1's entry picture
extern int BOS511Sprite;   // not drawn

// ---- Enemy bullets and boss attack patterns -------------------------------------------------------
extern int VAL1624Sprite;
extern int VAL2024Sprite;
extern int VALL20Sprite;
extern int VAL201Sprite;
extern int VAL401Sprite;
extern int VAL402Sprite;   // bosses 5 and 7
extern int VAL402Sprite2;  // the same file's second object, boss 8
extern int VAL404Sprite;
extern int VAL405Sprite;
extern int ZAL20Sprite;    // not drawn
extern int ZFIRE1Sprite;   // type A's exhaust flame

// ---- Background layers ------------------------------------------------------------------------------
extern int BACK3PSprite;
extern int BACK4PSprite;
extern int BACK5PSprite;
extern int BACK1PSprite;
extern int BACK2PSprite;
extern int BACK6PSprite;
extern int BACK7PSprite;
extern int BACKSDSprite;

// ---- Screens ----------------------------------------------------------------------------------------
extern int TITLESprite;
extern int BCG1Sprite;
extern int BCG2Sprite;
extern int BCG3Sprite;
extern int BCG4Sprite;
extern int BCG5Sprite;
extern int BCG6Sprite;
extern int BCG7Sprite;
extern int BCG8Sprite;
extern int BCG9Sprite;
extern int BCG10Sprite;
extern int BCG11Sprite;
extern int BCG12Sprite;
extern int LEVEL0Sprite;   // ship select
extern int LEVEL1Sprite;   // level select
extern int CONTINU1Sprite;

// ---- Sounds -----------------------------------------------------------------------------------------
extern int ShotSound;  // "SHOT.WAV", 4 buffers
extern int HitSound;   // "BOM.WAV", 8 buffers

// ---- The load list ----------------------------------------------------------------------------------
// Every bitmap start-up loads, in load order, with the global that receives its object number.
struct SpriteLoad {
    const char* file;
    int* object;
};
constexpr int SpriteLoadCount = 114;
extern const SpriteLoad SpriteLoads[SpriteLoadCount];
// The sounds are loaded between these two entries of the list.
constexpr int SoundLoadsBefore = 90;  // index of "BACK3P.BMP"
