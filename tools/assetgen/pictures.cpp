/*
 * Builds, once, the table that pairs each picture file name the game asks for with a pixel size, a
 * keying mode and a closure that paints the picture. Small factory helpers wrap the shared
 * painters with the size and keying rules their kind of picture always follows. BuildTable lists
 * every entry in groups. Pictures runs BuildTable on its first call and returns the same const
 * reference from then on. Nothing is painted while the table is built: each closure captures its
 * design, colours and seeds by value, so it needs only the Canvas a caller later hands it.
 */
#include "pictures.h"

#include "painters.h"
#include "state/aim.h"

namespace assetgen {

namespace {

// Short aliases keep the table rows to one line. K marks a keyed picture. O marks an opaque one:
// the ground layers, the metal panels and BACKSD.
constexpr Keying K = Keying::kKeyed;
constexpr Keying O = Keying::kOpaque;
const Col kWhite = Rgb(255, 255, 255);

// The angle goes straight to PaintCraft, in radians. The table uses kPi for a craft turned half a
// turn and plus or minus kPi/4 for the two diagonal fliers. Every craft made here is keyed.
PictureEntry Craft(const char* name, int w, int h, CraftDesign design, float angle = 0) {
    return {name, w, h, K, [design, angle](const Canvas& c) { PaintCraft(c, design, angle); }};
}

// Width is cell times cells when cells is non-zero, else cell times frames; height is one cell.
// For example, VAL1 (cell 16, frames 16) gives a 256 x 16 strip, and VAL11 (frames 1) a single 16
// x 16 square. No row in the table passes cells, so the width is always cell times frames there.
PictureEntry Pellets(const char* name, int cell, int frames, Col core, Col halo, PelletStyle style, int cells = 0) {
    return {name, cell * (cells ? cells : frames), cell, K,
            [=](const Canvas& c) { PelletStrip(c, cell, frames, core, halo, style); }};
}

// Each hue gets one 40-pixel square cell, laid side by side. The five hues of VAL401 give a 200 x
// 40 sheet and the seven of VAL404 a 280 x 40 one. The closure copies the vector, so the caller's
// list may go out of scope.
PictureEntry Orbs(const char* name, std::vector<Col> hues, bool spiky) {
    const int n = int(hues.size());
    return {name, 40 * n, 40, K, [hues, spiky](const Canvas& c) { OrbSet(c, 40, hues, spiky); }};
}

// The frames are square, cell by cell, so ZBAK1B (60, 10 frames) is 600 x 60. The seed gives each
// sheet its own pattern. The tint defaults to white.
PictureEntry Explosions(const char* name, int cell, int frames, uint32_t seed, Col tint = kWhite) {
    return {name, cell * frames, cell, K, [=](const Canvas& c) { ExplosionStrip(c, cell, cell, frames, seed, tint); }};
}

// Each pair is a from-to segment in the picture's own pixel coordinates, and every segment is
// drawn with BeamShot using the same radius and colour. The shots in the table start near the
// bottom edge and end about five pixels from the top.
PictureEntry Beam(const char* name, int w, int h, std::vector<std::pair<P, P>> beams, float r, Col col) {
    return {name, w, h, K, [=](const Canvas& c) {
                for (const auto& [from, to] : beams) BeamShot(c, from, to, r, col);
            }};
}

// Every ground theme is fixed at 640 x 480 and opaque. The 480 rows match the repeat period the
// layer painters use, so changing the height here would leave a seam.
PictureEntry Layer(const char* name, Ground theme) {
    return {name, 640, 480, O, [theme](const Canvas& c) { GroundLayer(c, theme); }};
}

// All twelve ending pictures share one 440 x 480 keyed size. EndingPicture clamps the index into 1
// to 12, so an out-of-range number repeats the first or last picture.
PictureEntry Ending(const char* name, int index) {
    return {name, 440, 480, K, [index](const Canvas& c) { EndingPicture(c, index); }};
}

// Paints the numbered Boss design with PaintCraft's default angle. Each boss keeps its own width
// and height, passed in by the row.
PictureEntry BossPicture(const char* name, int w, int h, int number) {
    return {name, w, h, K, [number](const Canvas& c) { PaintCraft(c, Boss(number)); }};
}

// Entries are grouped by use, and within a group the order carries no meaning. The closures
// capture by value, so the table holds no references into this function.
std::vector<PictureEntry> BuildTable() {
    // These three colours tie related shots together. Blue is used by SFLH1 and FLHST, green by
    // SFLH2 and SFLH3, and orange by FLHST2, FLW1_3, FLW2_1 and FLW3_2. The [=] lambdas copy the
    // colours in.
    const Col blue = Rgb(80, 200, 255), green = Rgb(120, 255, 160), orange = Rgb(255, 160, 60);
    // The intro squares fit each boss's ratio inside 480 x 480 with a centred sub-canvas. BOSS11
    // is 440 x 360 (1.22), so BOS111 uses 480 x 393 offset 44 down. BOSS51 is 380 x 460 (0.826),
    // so BOS511 uses 396 x 480 offset 42 across. Each offset is about half the leftover space.
    std::vector<PictureEntry> t = {
        // Explosions and debris
        Explosions("ZBAK1B.BMP", 60, 10, 1),
        Explosions("ZBAK2B.BMP", 80, 8, 2),
        Explosions("ZBAK3B.BMP", 80, 10, 3),
        {"ZBAK4B.BMP", 800, 80, K, [](const Canvas& c) { FlameStrip(c, 80, 10, 4); }},
        Explosions("ZBAK5B.BMP", 80, 10, 5, Rgb(150, 200, 255)),
        {"ZBAK6B.BMP", 320, 40, K, [](const Canvas& c) { DebrisStrip(c, 40, 8, 6, Rgb(150, 140, 130)); }},
        Explosions("BBAK1B.BMP", 160, 4, 7),
        {"GFBAK1.BMP", 480, 120, K, [](const Canvas& c) { FragmentSheet(c); }},
        {"OPMY1.BMP", 440, 380, K, [](const Canvas& c) { PaintShip(c, 1, 0, 220, 190, 5.0f); }},
        {"FBOM1.BMP", 80, 80, K, [](const Canvas& c) { BombFireball(c); }},
        // HUD, cards and digits
        {"MYMY.BMP", 224, 80, K, [](const Canvas& c) { HudStrip(c); }},
        {"MYEND.BMP", 300, 100, K,
         [](const Canvas& c) {
             // Card draws its first line at scale 3 and the rest at scale 2, centred. The third
             // argument colours the frame only.
             Card(c, {"THE END", "SEE YOU AGAIN"}, Rgb(120, 150, 255));
         }},
        {"MYENDF.BMP", 300, 100, K,
         [](const Canvas& c) {
             // The same card layout as the ending card; only the words and the red frame differ.
             Card(c, {"GAME OVER", "TRY AGAIN"}, Rgb(255, 100, 80));
         }},
        {"MYGOODN.BMP", 300, 100, K,
         [](const Canvas& c) {
             // Three lines still fit in 100 rows. Card starts at y 14, advances 31 after the
             // scale-3 title, then 24 after a scale-2 line, placing the lines at 14, 45 and 69.
             Card(c, {"CONGRATULATIONS", "ALL STAGES CLEAR", "SPACE: TITLE"}, Rgb(255, 210, 90));
         }},
        {"SUJI09.BMP", 200, 25, K, [](const Canvas& c) { BigDigits(c); }},
        {"HAHEN.BMP", 320, 40, K, [](const Canvas& c) { DebrisStrip(c, 40, 8, 8, Rgb(200, 205, 220)); }},
        // The player's shots, flashes and item
        Beam("SFLH1.BMP", 60, 60, {{{24, 56}, {24, 6}}, {{36, 56}, {36, 6}}}, 6, blue),
        Beam("SFLH2.BMP", 60, 60, {{{40, 54}, {20, 6}}}, 7, green),
        Beam("SFLH3.BMP", 60, 60, {{{20, 54}, {40, 6}}}, 7, green),
        Beam("SFLH4.BMP", 60, 60, {{{30, 54}, {30, 6}}}, 7, Rgb(255, 120, 200)),
        Beam("SFLH5.BMP", 60, 60, {{{30, 54}, {30, 6}}}, 7, Rgb(255, 230, 90)),
        {"FLHST.BMP", 70, 36, K, [=](const Canvas& c) { MuzzleFlash(c, blue); }},
        {"FLHST2.BMP", 70, 36, K, [=](const Canvas& c) { MuzzleFlash(c, orange); }},
        Beam("FLW1_3.BMP", 120, 60,
             {{{44, 56}, {16, 5}}, {{52, 56}, {38, 5}}, {{60, 56}, {60, 5}}, {{68, 56}, {82, 5}}, {{76, 56}, {104, 5}}},
             7, orange),
        Beam("FLW2_1.BMP", 60, 60, {{{40, 54}, {18, 6}}}, 7, orange),
        Beam("FLW3_2.BMP", 60, 60, {{{20, 54}, {42, 6}}}, 7, orange),
        {"SPOWER1.BMP", 60, 60, K, [](const Canvas& c) { PowerItem(c); }},
        Explosions("FBAK1.BMP", 80, 8, 10, Rgb(255, 200, 160)),
        // Small enemies (noses point down the screen)
        Craft("SZAK1.BMP", 60, 60, Needle(Rgb(240, 150, 50))),
        Craft("SZAK3.BMP", 80, 100, Jet(Rgb(150, 95, 225)), kPi<float>),
        Craft("SZAK4.BMP", 100, 120, Bomber(Rgb(110, 140, 195))),
        Craft("SZAK2.BMP", 80, 80, Delta(Rgb(80, 190, 90))),
        Craft("SZAK5.BMP", 80, 80, Delta(Rgb(90, 150, 230))),
        Craft("SZAK6.BMP", 80, 80, Swept(Rgb(215, 70, 65))),
        Craft("SZAK7.BMP", 80, 80, Saucer(Rgb(225, 200, 60))),
        Craft("SZAK8.BMP", 80, 80, Saucer(Rgb(230, 120, 200))),
        Craft("SZAK9.BMP", 80, 80, Cross(Rgb(70, 200, 220))),
        Craft("SZAK10.BMP", 70, 80, Dart(Rgb(205, 80, 180))),
        Craft("SZAK12.BMP", 80, 100, Gunship(Rgb(155, 165, 75))),
        Craft("SZAK13.BMP", 80, 60, WideWing(Rgb(60, 175, 155))),
        Craft("SZAK14.BMP", 80, 60, WideWing(Rgb(230, 130, 60))),
        Craft("SZAK15.BMP", 60, 80, Needle(Rgb(150, 220, 60))),
        Craft("SZAK16.BMP", 100, 60, FlyingWing(Rgb(175, 125, 75))),
        Craft("SZAK21.BMP", 90, 90, Jet(Rgb(120, 110, 235)), -kPi<float> / 4),  // flies down and to the right
        Craft("SZAK22.BMP", 90, 90, Jet(Rgb(235, 115, 60)), kPi<float> / 4),    // flies down and to the left
        Craft("SZAK23.BMP", 90, 90, Jet(Rgb(120, 200, 120))),
        Craft("SZAK24.BMP", 90, 90, Swept(Rgb(200, 200, 212))),
        {"SZAK30.BMP", 500, 100, K,
         [](const Canvas& c) { SpinnerStrip(c, 100, 4, Rgb(205, 90, 90), Rgb(255, 220, 90)); }},
        {"SZAK31.BMP", 500, 100, K,
         [](const Canvas& c) { SpinnerStrip(c, 100, 3, Rgb(90, 170, 225), Rgb(150, 255, 255)); }},
        {"SZAK32.BMP", 500, 100, K,
         [](const Canvas& c) { SpinnerStrip(c, 100, 6, Rgb(110, 200, 110), Rgb(255, 255, 140)); }},
        {"SZAK33.BMP", 500, 100, K,
         [](const Canvas& c) { SpinnerStrip(c, 100, 5, Rgb(190, 120, 225), Rgb(255, 160, 255)); }},
        {"SZAK40.BMP", 600, 120, K, [](const Canvas& c) { PodStrip(c, 120, Rgb(150, 150, 172), Rgb(255, 90, 60)); }},
        {"SZAK41.BMP", 600, 120, K, [](const Canvas& c) { PodStrip(c, 120, Rgb(172, 150, 110), Rgb(90, 200, 255)); }},
        // Large craft
        Craft("SZAK50.BMP", 200, 160, Cruiser(Rgb(150, 155, 172))),
        Craft("SZAK51.BMP", 240, 220, Carrier(Rgb(110, 135, 120))),
        Craft("SZAK52.BMP", 200, 160, Gunboat(Rgb(175, 110, 90))),
        Craft("SZAK53.BMP", 200, 160, RoundCraft(Rgb(110, 120, 185))),
        Craft("SZAK54.BMP", 200, 160, Manta(Rgb(90, 145, 110))),
        Craft("SZAK55.BMP", 200, 160, Cruiser(Rgb(175, 145, 90))),
        Craft("SZAK60.BMP", 300, 300, Fortress(Rgb(140, 140, 152))),
        // Enemy bullets
        Pellets("VAL11.BMP", 16, 1, Rgb(255, 230, 160), Rgb(255, 140, 40), PelletStyle::kPulse),
        Pellets("VAL12.BMP", 16, 1, Rgb(200, 230, 255), Rgb(60, 130, 255), PelletStyle::kPulse),
        Pellets("VAL13.BMP", 16, 1, Rgb(255, 210, 230), Rgb(255, 60, 140), PelletStyle::kPulse),
        Pellets("VAL1.BMP", 16, 16, Rgb(230, 210, 255), Rgb(150, 80, 255), PelletStyle::kPulse),
        Pellets("VAL2.BMP", 16, 16, Rgb(210, 255, 210), Rgb(60, 220, 80), PelletStyle::kSpark),
        Pellets("VAL3.BMP", 16, 16, Rgb(255, 220, 240), Rgb(255, 80, 200), PelletStyle::kRing),
        {"RPANEL3R.BMP", 100, 480, O, [](const Canvas& c) { MetalPanel(c, Rgb(100, 92, 124), 91); }},
        {"RPANEL2R.BMP", 100, 480, O, [](const Canvas& c) { MetalPanel(c, Rgb(82, 110, 132), 92); }},
        {"FLZ01_l.BMP", 20, 60, K, [](const Canvas& c) { Missile(c); }},
        {"ROCK1.BMP", 60, 60, K, [](const Canvas& c) { LockSight(c); }},
        // Bosses
        BossPicture("BOSS11.BMP", 440, 360, 1),
        BossPicture("BOSS21.BMP", 440, 380, 2),
        BossPicture("BOSS31.BMP", 460, 380, 3),
        BossPicture("BOSS41.BMP", 440, 380, 4),
        BossPicture("BOSS51.BMP", 380, 460, 5),
        BossPicture("BOSS61.BMP", 460, 400, 6),
        BossPicture("BOSS71.BMP", 500, 400, 7),
        // The intro pictures keep their boss's proportions inside the square.
        {"BOS111.BMP", 480, 480, K, [](const Canvas& c) { PaintCraft(c.Sub(0, 44, 480, 393), Boss(1)); }},
        {"BOS511.BMP", 480, 480, K, [](const Canvas& c) { PaintCraft(c.Sub(42, 0, 396, 480), Boss(5)); }},
        Pellets("VAL1624.BMP", 16, 24, Rgb(255, 255, 200), Rgb(255, 210, 40), PelletStyle::kSpark),
        Pellets("VAL2024.BMP", 20, 24, Rgb(220, 255, 255), Rgb(40, 220, 255), PelletStyle::kRing),
        Pellets("VALL20.BMP", 20, 1, Rgb(255, 255, 255), Rgb(140, 180, 255), PelletStyle::kPulse),
        Pellets("VAL201.BMP", 20, 10, Rgb(240, 255, 200), Rgb(150, 255, 60), PelletStyle::kSpark),
        Orbs("VAL401.BMP",
             {Rgb(255, 70, 60), Rgb(255, 150, 40), Rgb(255, 230, 60), Rgb(90, 230, 90), Rgb(80, 140, 255)}, false),
        Orbs("VAL402.BMP",
             {Rgb(170, 90, 255), Rgb(255, 80, 220), Rgb(60, 230, 230), Rgb(200, 220, 255), Rgb(255, 140, 170)}, true),
        Orbs("VAL404.BMP",
             {Rgb(255, 60, 60), Rgb(255, 150, 40), Rgb(255, 230, 60), Rgb(80, 230, 80), Rgb(60, 200, 255),
              Rgb(90, 100, 255), Rgb(200, 90, 255)},
             false),
        Orbs("VAL405.BMP",
             {Rgb(255, 120, 80), Rgb(255, 200, 80), Rgb(120, 255, 120), Rgb(255, 255, 255), Rgb(120, 255, 120),
              Rgb(255, 200, 80), Rgb(255, 120, 80)},
             true),
        Pellets("ZAL20.BMP", 20, 1, Rgb(255, 240, 220), Rgb(255, 100, 60), PelletStyle::kPulse),
        {"ZFIRE1.BMP", 400, 70, K, [](const Canvas& c) { ExhaustStrip(c, 20, 9); }},
        // Scrolling layers: exactly 640 x 480, repeating every 480 rows
        Layer("BACK3P.BMP", Ground::kFields),
        Layer("BACK4P.BMP", Ground::kSea),
        Layer("BACK5P.BMP", Ground::kSnow),
        Layer("BACK1P.BMP", Ground::kDesert),
        {"BACK2P.BMP", 640, 480, K, [](const Canvas& c) { CloudLayer(c); }},
        Layer("BACK6P.BMP", Ground::kLava),
        Layer("BACK7P.BMP", Ground::kStation),
        {"BACKSD.BMP", 50, 120, O, [](const Canvas& c) { MetalPanel(c, Rgb(90, 100, 122), 93); }},
        // Screens
        {"TITLE.BMP", 440, 480, K, [](const Canvas& c) { TitleScreen(c); }},
        Ending("BCG1.BMP", 1),
        Ending("BCG2.BMP", 2),
        Ending("BCG3.BMP", 3),
        Ending("BCG4.BMP", 4),
        Ending("BCG5.BMP", 5),
        Ending("BCG6.BMP", 6),
        Ending("BCG7.BMP", 7),
        Ending("BCG8.BMP", 8),
        Ending("BCG9.BMP", 9),
        Ending("BCG10.BMP", 10),
        Ending("BCG11.BMP", 11),
        Ending("BCG12.BMP", 12),
        {"LEVEL0.BMP", 440, 480, K, [](const Canvas& c) { ShipSelectScreen(c); }},
        {"LEVEL1.BMP", 440, 480, K, [](const Canvas& c) { LevelSelectScreen(c); }},
        {"CONTINU1.BMP", 200, 100, K, [](const Canvas& c) { ContinuePrompt(c); }},
        // The player's ships, seven bank frames each
        {"MYME1.BMP", 420, 70, K, [](const Canvas& c) { ShipStrip(c, 1); }},
        {"MYME2.BMP", 420, 70, K, [](const Canvas& c) { ShipStrip(c, 2); }},
    };
    // The vector is returned by value; it is built only once, through the static in Pictures.
    return t;
}

}  // namespace

// A function-local static is initialised on the first call, and C++ makes that first
// initialisation thread-safe. Later calls return the same object, so the reference stays valid for
// the rest of the program.
const std::vector<PictureEntry>& Pictures() {
    static const std::vector<PictureEntry> table = BuildTable();
    return table;
}

}  // namespace assetgen
