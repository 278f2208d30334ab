/*
 * Holds the untemplated steps that the life-cycle templates in lifecycle.h call: explosion and
 * body blits, lock-marker upkeep, random start values, the wave-timer tick and the hit sound.
 * Several of them read the global BlendEffects, so the same call draws a different explosion or
 * stops the enemy only when blending is on (1).
 */
#include "enemies/lifecycle.h"

#include "engine/draw/blend.h"
#include "engine/draw/draw.h"
#include "engine/sound/sound.h"
#include "state/sprites.h"
#include "state/state.h"

namespace zako {

bool StopsWhileExploding(ZakoType type) {
    const SpeedZeroing zeroing = ZakoTypeRowOf(type).speedZeroing;
    // Never always gives false. ExplosionStep asks on every frame, so changing BlendEffects during
    // an explosion changes whether the remaining frames hold the enemy still.
    return zeroing == SpeedZeroing::Always || (zeroing == SpeedZeroing::WhenBlended && BlendEffects == 1);
}

int Truncate(float v) { return static_cast<int>(v); }

namespace {

void BlitCell(Blit kind, int x, int y, int object, int left, int size) {
    switch (kind) {
    case Blit::Key: kuDraw::KeyBlt(x, y, object, left, 0, left + size, size); break;
    case Blit::Add: kuDraw::AddBlt(x, y, object, left, 0, left + size, size); break;
    case Blit::Half: kuDraw::HalfBlt(x, y, object, left, 0, left + size, size); break;
    }
}

}  // namespace

void BlitExplosion(const ExplosionRecipe& recipe, int x, int y, int frame) {
    for (const ExplosionBlit& b : BlendEffects == 1 ? recipe.blended : recipe.plain) {
        // The frame picks the sheet column at size * frame, and the blit drifts by (a, b) per
        // frame. Example: frame 3 on Zbak6 takes cells 120 to 160, and on the other sheets cells
        // 240 to 320. Any sheet besides Zbak2 and Zbak3 blits ZBAK6BSprite.
        const int size = b.sheet == Sheet::Zbak6 ? 40 : 80;
        const int object = b.sheet == Sheet::Zbak2 ? ZBAK2BSprite : b.sheet == Sheet::Zbak3 ? ZBAK3BSprite : ZBAK6BSprite;
        BlitCell(b.kind, x + b.dx + b.a * frame, y + b.dy + b.b * frame, object, size * frame, size);
    }
}

bool InWindow(float phase, float low, float high) { return phase >= low && phase <= high; }

void DrawBody(const BodyRule& body, int x, int y, float phase, int32_t& flameFrame) {
    const int w = body.width, h = body.height;
    switch (body.kind) {
    case Body::Plain: kuDraw::KeyBlt(x, y, *body.sprite, 0, 0, w, h); break;
    case Body::Flame:
        kuDraw::KeyBlt(x, y, *body.sprite, 0, 0, w, h);
        kuDraw::KeyBlt(x + 25, y - 55, ZFIRE1Sprite, 20 * flameFrame, 0, 20 * flameFrame + 20, 70);
        // The flame cycles through 20 cells: frames 0 to 19, then 0 again after the draw that
        // showed 19.
        if (++flameFrame > 19) flameFrame = 0;
        break;
    case Body::PhaseFrames:
    case Body::PhaseReversed:
        // The windows share their ends, where two frames are drawn, the later over the earlier.
        for (int i = 0; i < 5; ++i) {
            // Windows run 0-10, 10-20, 20-30, 30-40 and 40-100, so a phase below 0 or above 100
            // draws no body at all.
            const float low = 10.0f * i, high = i < 4 ? low + 10 : 100;
            if (!InWindow(phase, low, high)) continue;
            // Reversed example: phase 5 lies in window 0 and draws cell 4.
            const int cell = body.kind == Body::PhaseFrames ? i : 4 - i;
            kuDraw::KeyBlt(x, y, *body.sprite, w * cell, 0, w * cell + w, h);
        }
        break;
    }
}

void ResetMarker(const MarkerRule& rule, int slot) {
    LockMarker& m = rule.markers[slot];
    m.x = rule.restX;
    m.y = rule.restY;
    m.locked = 0;
}

void ShowSight(const MarkerRule& rule, int slot, int x, int y, int32_t active) {
    LockMarker& m = rule.markers[slot];
    if (m.locked == 0 || active == 0) return;
    m.x = x + rule.sightDx;
    m.y = y + rule.sightDy;
    kuDraw::KeyBlt(m.x, m.y, ROCK1Sprite, 0, 0, 60, 60);
}

void TestMarker(const MarkerRule& rule, int slot) {
    const LockMarker& m = rule.markers[slot];
    if (m.x < rule.left || m.x > rule.right || m.y < rule.top || m.y > rule.bottom) ResetMarker(rule, slot);
}

float StartDraw(const StartValue& v, float current) {
    if (!v.written) return current;
    if (v.range <= 0) return v.base;
    // The base is truncated before the add. Example: Rand(100, 20.5f, -1) gives -(rand() % 100 +
    // 20), somewhere in -20 to -119.
    return v.sign * static_cast<float>(std::rand() % v.range + static_cast<int>(v.base));
}

void TickWave(const ZakoKind<FormationZakoRecord>& k, const WaveRule& wave, void (*spawnSlot)(int)) {
    FormationZakoRecord* slots = SlotsOf(k);
    const int count = SlotCount(k);
    for (int i = 0; i < count; ++i)
        if (++slots[i].waveTimer >= wave.wrap) slots[i].waveTimer = 0;
    // Example: step 30, wrap 200 tries slot 0 at 30 and slot 5 at 180. Slot 6 would need 210, so
    // it is never tried. SpawnSlot's result is dropped.
    for (int i = 0; i < count; ++i)
        if (slots[i].waveTimer == wave.step * (i + 1)) spawnSlot(i);
}

void PlayHit(int times) {
    for (int i = 0; i < times; ++i) kuSound::Play(HitSound, -1);
}

}  // namespace zako
