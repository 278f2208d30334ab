// Painters shared by the picture table: each paints one look into a canvas, driven by parameters,
// so files that share a look share the code.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "canvas.h"

namespace assetgen {

// ---- Craft: enemies, large craft and bosses, drawn from shapes in unit coordinates ----
// x and y run from -1 to 1 across the canvas (less a margin); +y is the nose, pointing down the screen.
struct Shape {
    enum Kind { kHull, kPair, kSingle, kBall, kDome, kEngine, kSeam };
    Kind kind;
    std::vector<P> pts;  // hull: right half from the top of the centre line to its bottom; pair: right copy
    Col col;
    float r = 0;  // radius (balls, domes, engines) or width (seams), in units of the smaller half extent
};
struct CraftDesign {
    std::vector<Shape> shapes;
    int plates = 0;  // random, mirrored hull plates for texture
    uint32_t seed = 1;
};
// angle turns the whole craft (radians, clockwise on screen); keep_aspect scales x and y alike.
void PaintCraft(const Canvas& c, const CraftDesign& design, float angle = 0, bool keep_aspect = false);

CraftDesign Dart(Col main);        // small arrow-head fighter
CraftDesign Delta(Col main);       // delta-wing fighter
CraftDesign Swept(Col main);       // forward-swept fighter
CraftDesign Saucer(Col main);      // round craft with a ring of lights
CraftDesign Cross(Col main);       // four-armed craft
CraftDesign Needle(Col main);      // slim fighter with short wings
CraftDesign Gunship(Col main);     // broad hull with turrets and side pods
CraftDesign WideWing(Col main);    // long straight wings for level flight
CraftDesign FlyingWing(Col main);  // tailless wing
CraftDesign Bomber(Col main);      // heavy, four engines
CraftDesign Jet(Col main);         // fighter drawn turned for diagonal flight
CraftDesign Cruiser(Col main);     // large craft with a row of turrets
CraftDesign Carrier(Col main);     // large craft with a deck and side hangars
CraftDesign Gunboat(Col main);     // large craft with twin hulls
CraftDesign RoundCraft(Col main);  // large round craft
CraftDesign Manta(Col main);       // large wing-shaped craft
CraftDesign Fortress(Col main);    // octagonal armoured platform
CraftDesign Boss(int number);      // bosses 1..7

// Five-frame strip of a spinning craft with `symmetry` blades; a frame turns it by 1/5 of a blade step,
// so the strip loops seamlessly forwards and backwards.
void SpinnerStrip(const Canvas& c, int cell, int symmetry, Col body, Col accent);
// Five-frame strip of an armoured pod whose shutters open frame by frame around a glowing core.
void PodStrip(const Canvas& c, int cell, Col body, Col core);

// ---- Player ships ----
// roll in radians, positive banks to the left. design 1 or 2.
void PaintShip(const Canvas& c, int design, float roll, float cx, float cy, float scale);
// Seven 60x70 bank frames: frame 3 level, 4..6 banking left, 2..0 banking right.
void ShipStrip(const Canvas& c, int design);

// ---- Effects ----
// Explosion frames in cells along the strip, growing and fading; tint scales the fire colours.
void ExplosionStrip(const Canvas& c, int cell_w, int cell_h, int frames, uint32_t seed, Col tint);
// Looping fire (boss damage flames), centred in each cell.
void FlameStrip(const Canvas& c, int cell, int frames, uint32_t seed);
// Looping exhaust flame pointing up from the bottom of 20x70 cells.
void ExhaustStrip(const Canvas& c, int frames, uint32_t seed);
// Tumbling shards flying apart and cooling.
void DebrisStrip(const Canvas& c, int cell, int frames, uint32_t seed, Col hull);
// The player's burning hull fragments, 15 frames on two rows (the second row starts at column 1).
void FragmentSheet(const Canvas& c);
void BombFireball(const Canvas& c);
enum class PelletStyle { kPulse, kSpark, kRing };
void PelletStrip(const Canvas& c, int cell, int frames, Col core, Col halo, PelletStyle style);
// One large orb per cell, each in its own colour.
void OrbSet(const Canvas& c, int cell, const std::vector<Col>& hues, bool spiky);
void BeamShot(const Canvas& c, P from, P to, float r, Col col);
void MuzzleFlash(const Canvas& c, Col col);
void PowerItem(const Canvas& c);
void LockSight(const Canvas& c);
void Missile(const Canvas& c);

// ---- Backgrounds and screens ----
enum class Ground { kFields, kDesert, kSea, kSnow, kLava, kStation };
void GroundLayer(const Canvas& c, Ground theme);
void CloudLayer(const Canvas& c);
void MetalPanel(const Canvas& c, Col base, uint32_t seed);
void Starfield(const Canvas& c, uint32_t seed, int count);
void TitleScreen(const Canvas& c);
void LevelSelectScreen(const Canvas& c);
void ShipSelectScreen(const Canvas& c);
void ContinuePrompt(const Canvas& c);
// A framed card with centred lines; the first line is drawn larger.
void Card(const Canvas& c, const std::vector<std::string>& lines, Col frame);
void EndingPicture(const Canvas& c, int index);
void BigDigits(const Canvas& c);
void HudStrip(const Canvas& c);

}  // namespace assetgen
