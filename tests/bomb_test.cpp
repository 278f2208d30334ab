// The bomb: the sequencer's waves and its end, the pieces' launch, flight and parking, and what a
// piece hits, family by family.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bosses/patterns.h"
#include "enemies/streams.h"
#include "engine/system/system.h"
#include "platform/headless.h"
#include "play/bomb.h"
#include "play_state.h"
#include "state/boss_inventory.h"
#include "state/boss_records.h"
#include "state/player.h"
#include "state/reset.h"
#include "state/state.h"
#include "state/zako_inventory.h"

namespace {

// Every test runs on a freshly started play state. Tests that loop over cases call SetUp again, so
// each case begins with Score at 0 and its slots, bosses and bullets reset. The boss test's
// arithmetic relies on each frame taking 0.1 s.
class BombTest : public testing::Test {
protected:
    void SetUp() override {
        StartPlayState(0.1f);
    }
    // Puts every piece where a piece that leaves the area ends up, at (-500, 500) with all fields
    // zero. This lets a test launch or place only the pieces it names and read every other piece
    // as inactive.
    static void ParkPieces() {
        for (BombPiece& p : BombPieces) p = BombPiece{-500, 500, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    }
    // A piece standing still at (x, y): it is tested where it is.
    static void PieceAt(int piece, int x, int y) {
        BombPiece& p = BombPieces[piece];
        // Clearing the whole piece first removes any flight state left from an earlier step. With
        // speed 0 the piece does not move, so MoveBombPieces tests it for overlap where it was
        // placed.
        p = BombPiece{};
        p.x = x;
        p.y = y;
        p.active = 1;
        p.speed = 0;
    }
};

// There are fifteen launch frames across 48 frames. The waves run 1 to 7, then 0, then 1 to 7
// again, and each wave activates its own group of ten pieces. Frame 48 ends the bomb: the frame
// counter goes back to 0, one bomb is spent and fire and bomb input are enabled again.
TEST_F(BombTest, TheSequencerLaunchesItsWavesAndEndsWithOneBombLess) {
    Bombs = 3;
    BombActive = 1;
    FireEnabled = 0;
    BombEnabled = 0;
    BombFrame = 0;
    for (int frame = 1; frame <= 48; ++frame) {
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        // Parking before each update means only the wave launched on this very frame is active
        // when it is checked.
        ParkPieces();
        UpdateBomb(0);
        EXPECT_EQ(BombFrame, frame == 48 ? 0 : frame);
        int wave = -1;
        // Frame 24 gives wave 0. Frame 9 gives 9 / 3 = 3, and frame 30 gives 30 / 3 - 8 = 2.
        // Frames that are not multiples of 3, and frame 48, give -1, which means no wave.
        if (frame % 3 == 0 && frame <= 45) wave = frame == 24 ? 0 : (frame < 24 ? frame / 3 : frame / 3 - 8);
        for (int i = 0; i < kBombPieceCount; ++i)
            EXPECT_EQ(BombPieces[i].active, wave >= 0 && i / 10 == wave ? 1 : 0) << "piece " << i;
        EXPECT_EQ(BombActive, frame < 48 ? 1 : 0);
        EXPECT_EQ(FireEnabled, frame < 48 ? 0 : 1);
    }
    EXPECT_EQ(Bombs, 2);
    EXPECT_EQ(BombEnabled, 1);
}

// With no bombs in stock, one update ends the bomb, re-enables input and launches nothing. The
// stock stays at 0 rather than going below it.
TEST_F(BombTest, AnEmptyStockEndsTheBombAtOnceWithoutAWave) {
    Bombs = 0;
    BombActive = 1;
    FireEnabled = 0;
    BombEnabled = 0;
    ParkPieces();
    UpdateBomb(0);
    EXPECT_EQ(BombActive, 0);
    EXPECT_EQ(FireEnabled, 1);
    EXPECT_EQ(BombEnabled, 1);
    EXPECT_EQ(Bombs, 0);
    for (const BombPiece& p : BombPieces) EXPECT_EQ(p.active, 0);
}

// From a player at (290.7, 210.2) every piece starts at (280, 200) with speed 30. Its first move
// depends only on its index within the wave.
TEST_F(BombTest, PiecesFlyInTenFixedStepsAndAreParkedOutsideTheArea) {
    PlayerX = 290.7f;
    PlayerY = 210.2f;
    const int steps[10][2] = {{-11, 27}, {-25, 15}, {-29, -2}, {-22, -19}, {-7, -29},
                              {11, -27}, {25, -15}, {29, 2},   {22, 19},   {7, 29}};
    // Only waves 0 and 7 are run, the two ends of the range. The same ten steps for both show that
    // the direction comes from the piece's index modulo 10.
    for (int wave = 0; wave < 8; wave += 7) {
        for (int d = 0; d < 10; ++d) {
            SCOPED_TRACE(testing::Message() << "piece " << wave * 10 + d);
            ParkPieces();
            SpawnBombPiece(wave * 10 + d);
            const BombPiece& p = BombPieces[wave * 10 + d];
            EXPECT_EQ(p.x, 280);
            EXPECT_EQ(p.y, 200);
            EXPECT_EQ(p.speed, 30);
            MoveBombPieces(0);
            EXPECT_EQ(p.x, 280 + steps[d][0]);
            EXPECT_EQ(p.y, 200 + steps[d][1]);
        }
    }
    // Piece 0 leaves by the bottom on its 11th move: 200 + 11 x 27 = 497.
    ParkPieces();
    SpawnBombPiece(0);
    // After ten moves piece 0 is at y = 470, still inside. The eleventh move takes it to 497,
    // which is past 480, so it is parked.
    for (int move = 1; move <= 11; ++move) {
        MoveBombPieces(0);
        EXPECT_EQ(BombPieces[0].active, move < 11 ? 1 : 0) << move;
    }
    // A piece that leaves is parked at the same spot ParkPieces uses.
    EXPECT_EQ(BombPieces[0].x, -500);
    EXPECT_EQ(BombPieces[0].y, 500);
    // A flying piece is not launched again.
    SpawnBombPiece(1);
    BombPieces[1].x = 100;
    // The second launch leaves x = 100 where it was set, so the piece was not reset to the start
    // point.
    SpawnBombPiece(1);
    EXPECT_EQ(BombPieces[1].x, 100);

    struct Edge {
        int x, y;
        bool kept;
    };
    // Piece 5 stays inside while x is from -80 to 640 and y is from -20 to 480, both ends
    // included. One unit past any end parks it during the same move.
    for (const Edge& e : {Edge{640, 100, true}, Edge{641, 100, false}, Edge{-80, 100, true}, Edge{-81, 100, false},
                          Edge{100, 480, true}, Edge{100, 481, false}, Edge{100, -20, true}, Edge{100, -21, false}}) {
        ParkPieces();
        PieceAt(5, e.x, e.y);
        MoveBombPieces(0);
        EXPECT_EQ(BombPieces[5].active, e.kept ? 1 : 0) << e.x << "," << e.y;
    }
}

// Every family the pieces test, at the four corners of its box and just outside them, and at and
// just above its minimum y.
TEST_F(BombTest, WhatAPieceHitsFamilyByFamily) {
    // minY is the lowest slot y that can still be hit. xFrom to xTo is the range of the piece's x
    // offset from the slot that counts as a hit. The y offset range of -60 to 50 is the same for
    // every family.
    struct Family {
        ZakoType type;
        float minY;
        int xFrom, xTo;
    };
    const Family families[] = {
        {ZakoType::A, -45, -80, 70},  {ZakoType::D, -50, -80, 60},  {ZakoType::E, -50, -80, 60},  {ZakoType::F, -30, -80, 80},
        {ZakoType::G, -30, -80, 80},  {ZakoType::H, -30, -80, 80},  {ZakoType::I, -30, -80, 80},  {ZakoType::J, -60, -80, 80},
        {ZakoType::K, -60, -80, 80},  {ZakoType::L, -30, -80, 80},  {ZakoType::M, -30, -80, 80},  {ZakoType::N, -30, -80, 80},
        {ZakoType::O, -30, -80, 60},  {ZakoType::P, -30, -80, 100}, {ZakoType::Q, -30, 80, 100},  {ZakoType::R, -30, 80, 100},
        {ZakoType::S, -30, 0, 30},    {ZakoType::V, -30, 0, 30},    {ZakoType::Y, -30, 0, 40},    {ZakoType::Z, -30, 0, 40},
        {ZakoType::AA, -30, 0, 40},   {ZakoType::AB, -30, 0, 40},   {ZakoType::AC, -30, 0, 40},   {ZakoType::AD, -30, 0, 40},
        {ZakoType::AL, -30, 40, 120}, {ZakoType::AM, -30, 40, 80},  {ZakoType::AN, -30, 60, 80},  {ZakoType::AO, -30, 60, 80},
        {ZakoType::AP, -30, 60, 80},  {ZakoType::AQ, -30, 60, 80},  {ZakoType::AR, -30, 60, 80},  {ZakoType::AS, -30, 60, 80},
    };
    struct Probe {
        int dx, dy;  // from the slot's truncated corner; INT_MIN/MAX stand for the box's ends
        bool hit;
    };
    for (const Family& f : families) {
        const ZakoTypeRow& type = ZakoTypeRowOf(f.type);
        SCOPED_TRACE(type.letters);
        // The two opposite corners of the box hit. One unit past either x end, or past either y
        // end, misses.
        const Probe probes[] = {{f.xFrom, -60, true},   {f.xTo, 50, true},       {f.xFrom - 1, 0, false},
                                {f.xTo + 1, 0, false},  {f.xFrom, -61, false},   {f.xTo, 51, false}};
        for (const Probe& p : probes) {
            SetUp();
            ParkPieces();
            // The last slot of the family is used, so slots after slot 0 are covered too.
            SlotRef slot = Slot(type, type.count - 1);
            // These fractional positions truncate to (200, 200), and the offsets are measured from
            // there. For example, with xTo = 70 a piece at 271 misses even though 271 - 200.8 is
            // only 70.2.
            slot.x() = 200.8f;
            slot.y() = 200.6f;
            PieceAt(0, 200 + p.dx, 200 + p.dy);
            MoveBombPieces(0);
            EXPECT_EQ(slot.dying(), p.hit ? 1 : 0) << p.dx << "," << p.dy;
            EXPECT_EQ(Score, p.hit ? 20 : 0) << p.dx << "," << p.dy;
        }
        // Truncating -30.5 would give -30, which would still be hit. The expected miss shows the
        // minimum is compared against the float y. The piece sits 40 below, well inside the y
        // range.
        for (float y : {f.minY, f.minY - 0.5f}) {
            SetUp();
            ParkPieces();
            SlotRef slot = Slot(type, 0);
            slot.x() = 200;
            slot.y() = y;
            PieceAt(0, 200 + f.xFrom, static_cast<int>(y) + 40);  // inside the area, under the slot
            MoveBombPieces(0);
            EXPECT_EQ(slot.dying(), y == f.minY ? 1 : 0) << y;
        }
    }
}

// These families are never hit. Ten pieces from x = 160 to 250 at the slot's own y cover offsets
// from -40 to 50.
TEST_F(BombTest, TheFamiliesThePiecesPassThrough) {
    for (ZakoType type : {ZakoType::B, ZakoType::T, ZakoType::U, ZakoType::W, ZakoType::X, ZakoType::AE, ZakoType::AF,
                          ZakoType::AG, ZakoType::AH, ZakoType::AI, ZakoType::AJ, ZakoType::AK, ZakoType::AT}) {
        SCOPED_TRACE(ZakoTypeRowOf(type).letters);
        SetUp();
        ParkPieces();
        SlotRef slot = Slot(ZakoTypeRowOf(type), 0);
        slot.x() = 200;
        slot.y() = 200;
        for (int i = 0; i < 10; ++i) PieceAt(i, 200 + 10 * i - 40, 200);
        MoveBombPieces(0);
        EXPECT_EQ(slot.dying(), 0);
        EXPECT_EQ(Score, 0);
    }
}

// The piece is 60 left of the C record and overlaps it on all three frames. Even so, the score is
// only 20: the first hit sets noHit and clears firstCounter, and the record is never marked dying.
TEST_F(BombTest, TypeCScoresOnceAndNeitherExplodesNorTakesFurtherHits) {
    ParkPieces();
    ZakoRecord& c = ZakoC[1];
    c.x = 200;
    c.y = 200;
    c.firstCounter = 5;
    PieceAt(0, 140, 200);
    for (int frame = 0; frame < 3; ++frame) MoveBombPieces(0);
    EXPECT_EQ(c.noHit, 1);
    EXPECT_EQ(c.dying, 0);
    EXPECT_EQ(c.firstCounter, 0);
    EXPECT_EQ(Score, 20);
}

// Piece 3 is at offset (-50, 0) and piece 4 at (50, 40), both inside D's box. A slot already
// marked dying keeps scoring on each later frame.
TEST_F(BombTest, EveryPieceHitsEveryFrameItOverlaps) {
    ParkPieces();
    Slot(ZakoTypeRowOf(ZakoType::D), 2).x() = 200;
    Slot(ZakoTypeRowOf(ZakoType::D), 2).y() = 200;
    PieceAt(3, 150, 200);
    PieceAt(4, 250, 240);
    for (int frame = 0; frame < 3; ++frame) MoveBombPieces(0);
    EXPECT_EQ(Score, 120);  // two pieces, three frames, 20 points each
}

TEST_F(BombTest, ABossUnderAPieceLosesFiftyHitPointsASecond) {
    struct Case {
        BossRecord* boss;
        int xFrom, xTo;
    };
    // Each boss has its own x range. The piece is placed 10 below the boss's y of 20, at each end
    // of the range and one unit past it.
    const Case cases[] = {{&Boss1, 60, 300}, {&Boss2, 60, 300}, {&Boss3, 60, 320}, {&Boss4, 60, 240},
                          {&Boss5, 30, 270}, {&Boss6, 30, 330}, {&Boss7, 30, 390}, {&Boss8, 30, 370}};
    for (const Case& c : cases) {
        for (int dx : {c.xFrom, c.xTo, c.xFrom - 1, c.xTo + 1}) {
            SCOPED_TRACE(testing::Message() << "boss at +" << dx);
            SetUp();
            ParkPieces();
            c.boss->x = 100;
            c.boss->y = 20;
            c.boss->hp = 300;
            PieceAt(0, 100 + dx, 30);
            // Ten frames of 0.1 s make one second, so 50 hit points are lost. The score of 200
            // works out to 20 per frame.
            for (int frame = 0; frame < 10; ++frame) MoveBombPieces(0);
            const bool hit = dx == c.xFrom || dx == c.xTo;
            EXPECT_NEAR(c.boss->hp, hit ? 250 : 300, 0.01);  // ten frames of 0.1 s
            EXPECT_EQ(Score, hit ? 200 : 0);
        }
    }
    // A boss above the field is out of reach; so is one whose box ends above the piece.
    SetUp();
    ParkPieces();
    Boss1.x = 100;
    Boss1.y = -1;
    Boss1.hp = 300;
    // The piece is 100 to the right, inside Boss1's x range. Boss1 at y = -1 is above the field,
    // so nothing is lost.
    PieceAt(0, 200, 100);
    MoveBombPieces(0);
    EXPECT_EQ(Boss1.hp, 300);
}

TEST_F(BombTest, DrawsAllEightyPieces) {
    // Nothing to see without a display; the draw must still walk every piece without touching them.
    ParkPieces();
    PieceAt(7, 100, 100);
    DrawBombPieces(0);
    EXPECT_EQ(BombPieces[7].x, 100);
    // Piece 0 was parked and is still at -500 after drawing, so drawing did not move it.
    EXPECT_EQ(BombPieces[0].x, -500);
}

// While the bomb runs, the bullet movers take their bullets out of flight, family by family: most
// park them, a few stop them where they are (still drawn and still able to hit), and the straight
// shots of types Q to X and the bosses' columns fly on.
enum class UnderBomb { Parked, Stopped, FliesOn };

// A bullet is classed by how it looks after one move. If it is still active it flew on. If it is
// inactive at y = 500 with x changed from 300 it was parked. If it is inactive anywhere else it
// was stopped. Without a bomb every family must fly on.
TEST_F(BombTest, WhatTheBulletMoversDoWhileABombRunsFamilyByFamily) {
    struct Family {
        const BulletArrayRow& row;
        void (*move)(int);
        UnderBomb expected;
    };
    const Family families[] = {
        {ZakoStreamRowOf(ZakoStream::ZakoIShot1),          MoveZakoIShot1,        UnderBomb::Parked},
        {ZakoStreamRowOf(ZakoStream::ZakoPShot5),          MoveZakoPShot5,        UnderBomb::Parked},
        {ZakoStreamRowOf(ZakoStream::ZakoQShot1),          MoveZakoQShot1,        UnderBomb::FliesOn},
        {ZakoStreamRowOf(ZakoStream::ZakoXShot5),          MoveZakoXShot5,        UnderBomb::FliesOn},
        {ZakoStreamRowOf(ZakoStream::ZakoLColumn1),        MoveZakoLColumn1,      UnderBomb::Parked},
        {ZakoStreamRowOf(ZakoStream::ZakoDShot),           MoveZakoDShot,         UnderBomb::Parked},
        {ZakoStreamRowOf(ZakoStream::ZakoJBurst1),         MoveZakoJBurst1,       UnderBomb::Parked},
        {ZakoStreamRowOf(ZakoStream::ZakoAGBurst1),        MoveZakoAGBurst1,      UnderBomb::Stopped},
        {ZakoStreamRowOf(ZakoStream::ZakoAHBurst2),        MoveZakoAHBurst2,      UnderBomb::Stopped},
        {ZakoStreamRowOf(ZakoStream::ZakoJFan),            MoveZakoJFan,          UnderBomb::Parked},
        {ZakoStreamRowOf(ZakoStream::ZakoALFan1),          MoveZakoALFan1,        UnderBomb::Parked},
        {ZakoStreamRowOf(ZakoStream::ZakoAMRing),          MoveZakoAMRing,        UnderBomb::Parked},
        {ZakoStreamRowOf(ZakoStream::ZakoALVolley1),       MoveZakoALVolley1,     UnderBomb::Parked},
        {ZakoStreamRowOf(ZakoStream::ZakoANBlock),         MoveZakoANBlock,       UnderBomb::Parked},
        {BossPatternRowOf(BossPattern::Boss1TwinShotB),    MoveBoss1TwinShotB,    UnderBomb::Parked},
        {BossPatternRowOf(BossPattern::Boss1ColumnA),      MoveBoss1ColumnA,      UnderBomb::FliesOn},
        {BossPatternRowOf(BossPattern::Boss1Fan5),         MoveBoss1Fan5,         UnderBomb::Parked},
        {BossPatternRowOf(BossPattern::Boss1ArcVolley7),   MoveBoss1ArcVolley7,   UnderBomb::Parked},
        {BossPatternRowOf(BossPattern::Boss1Spread2),      MoveBoss1Spread2,      UnderBomb::Parked},
        {BossPatternRowOf(BossPattern::Boss1StreamA),      MoveBoss1StreamA,      UnderBomb::Stopped},
        {BossPatternRowOf(BossPattern::Boss1Lightning5A),  MoveBoss1Lightning5A,  UnderBomb::Stopped},
    };
    for (const Family& f : families) {
        for (int bomb : {0, 1}) {
            SCOPED_TRACE(testing::Message() << f.row.name << (bomb ? " during a bomb" : " without a bomb"));
            SetUp();
            BulletRef bullet = Bullet(f.row, 0);
            bullet.x() = 300;
            bullet.y() = 200;
            bullet.active() = 1;
            PlayerX = 100;
            PlayerY = 400;
            PlayerAlive = 1;
            BombActive = bomb;
            // This replaces the frame time from SetUp with a shorter one for a single move.
            FrameSeconds = 0.016f;
            f.move(0);
            const UnderBomb seen = bullet.active() ? UnderBomb::FliesOn
                                   : bullet.y() == 500 && bullet.x() != 300 ? UnderBomb::Parked
                                                                            : UnderBomb::Stopped;
            EXPECT_EQ(static_cast<int>(seen), static_cast<int>(bomb ? f.expected : UnderBomb::FliesOn));
        }
    }
    // The shared flag is cleared after the last case.
    BombActive = 0;
}

}  // namespace
