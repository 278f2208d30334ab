// The end of every frame: the transition overlay, the scroll window and the copy to the screen;
// the scene change with a snapshot transition; the clip-rectangle wipes.
#include <cstdlib>

#include "engine/draw/draw.h"
#include "engine/system/system.h"
#include "platform/display.h"

// Shared by the scene change, the fades and Present. step counts the frames of a running
// transition and is 0 when none runs. direction is +1, -1 or 0. Type 0 is the pattern fade; other
// types replay the captured screen.
TransitionRecord TransitionState;
// When 1, Present waits for the vertical blank before copying, and skips the copy for that frame
// if the wait fails.
int VSyncFlag = 1;
// The object holding the fade frames, set by LoadFadePattern; 0 until then.
int FadePattern = 0;
ScrollWindowRecord ScrollWindow;
// 0 no wipe, 1 opening, 2 closing, -1 closed. When closed, the clip stays collapsed and
// SavedClipRect still holds the full rectangle for the next StartWipe.
int WipeState = 0;
// The clip rectangle a wipe opens to or closes from.
plat::Rect SavedClipRect;
int WipeClosing = 0;
int WipeType = 0;
float WipeSpeed = 0;
// Band width in pixels for wipe types 8 and 9; Frame halves it.
int WipeBand = 0;

namespace {

// One random shift in -k..k-1.
int RandomShift(int k) { return k > 0 ? std::rand() % (2 * k) - k : 0; }

// Copies rows first..last of the captured screen back at the same rows, moved dx pixels sideways.
// The bottom passed is exclusive, hence last + 1.
void DrawRows(int first, int last, int dx) {
    kuDraw::CopyBlt(dx, first, ScreenSprite, 0, first, ScreenWidth, last + 1);
}

// Redraws the snapshot taken by ChangeScene over the new scene. step counts down from count to 1,
// so k grows from 1 to count and the old screen breaks apart or moves away more each frame.
void DrawSnapshot() {
    const int W = ScreenWidth, H = ScreenHeight;
    const int c = TransitionState.count;
    const int s = TransitionState.step;
    const int k = c - s + 1;
    // Guards the modulo and the divisions below against zero.
    if (c <= 0 || s <= 0) return;
    switch (TransitionState.type) {
    // Skips every row that is a multiple of step. At step 1 every row is skipped, so nothing of
    // the old screen is left on the last frame.
    case 1:
        for (int y = 0; y < H; ++y)
            if (y % s != 0) DrawRows(y, y, 0);
        break;
    case 2:
        // In each band of count rows only the rows from y down to y + step are kept, so the bands
        // thin as step falls.
        for (int y = 0; y < H; y += c) DrawRows(y, y + s, 0);
        break;
    case 3:
        // As type 1, but each kept row jitters sideways by up to k pixels, more as the transition
        // goes on.
        for (int y = 0; y < H; ++y)
            if (y % s != 0) DrawRows(y, y, RandomShift(k));
        break;
    case 4:
        for (int y = 0; y < H; y += c) DrawRows(y, y + s, RandomShift(k));
        break;
    // Slides the whole snapshot off by one count-th of the screen per frame. For example, with H
    // 480 and count 10 it is moved up 48 pixels at step 10 and up 480 at step 1, which takes it
    // fully off.
    case 5: kuDraw::CopyBlt(0, -(H / c) * k, ScreenSprite, 0, 0, W, H); break;
    case 6: kuDraw::CopyBlt(0, (H / c) * k, ScreenSprite, 0, 0, W, H); break;
    case 7: kuDraw::CopyBlt(-(W / c) * k, 0, ScreenSprite, 0, 0, W, H); break;
    case 8: kuDraw::CopyBlt((W / c) * k, 0, ScreenSprite, 0, 0, W, H); break;
    // Splits the snapshot into halves that move apart, the top half up and the bottom half down.
    case 9:
        kuDraw::CopyBlt(0, -((H / 2) / c) * k, ScreenSprite, 0, 0, W, H / 2);
        kuDraw::CopyBlt(0, H / 2 + ((H / 2) / c) * k, ScreenSprite, 0, H / 2, W, H);
        break;
    case 10:
        kuDraw::CopyBlt(-((W / 2) / c) * k, 0, ScreenSprite, 0, 0, W / 2, H);
        kuDraw::CopyBlt(W / 2 + ((W / 2) / c) * k, 0, ScreenSprite, W / 2, 0, W, H);
        break;
    // A strip from the left that narrows as step falls.
    case 11: kuDraw::CopyBlt(0, 0, ScreenSprite, 0, 0, (W / c) * s, H); break;
    // Keeps only the right part starting at (W / count) * k, which shrinks as k grows.
    case 12: kuDraw::CopyBlt((W / c) * k, 0, ScreenSprite, (W / c) * k, 0, W, H); break;
    default: break;
    }
}

// Draws one frame of the running transition and advances it. Once step leaves 1..10 it zeroes step
// and direction, which Present reads as no transition.
void DrawTransition() {
    if (TransitionState.type == 0) {
        // Step 1..10 picks frame 0..9 of the fade pattern, each 64 wide and 48 high, tiled 10 by
        // 10 from the top-left.
        const int f = TransitionState.step - 1;
        for (int cy = 0; cy < 10; ++cy)
            for (int cx = 0; cx < 10; ++cx) kuDraw::KeyBlt(64 * cx, 48 * cy, FadePattern, f * 64, 0, f * 64 + 64, 48);
    } else {
        DrawSnapshot();
    }
    // A snapshot transition counts down and stops below 1 whatever its count; the upper limit of
    // 10 only ends fades going up.
    TransitionState.step += TransitionState.direction;
    if ((TransitionState.direction == -1 && TransitionState.step < 1) ||
        (TransitionState.direction == 1 && TransitionState.step > 10)) {
        TransitionState.step = 0;
        TransitionState.direction = 0;
    }
}

// Draws a tiled background drifting up and left, then the picture through the clip rectangle, then
// applies this frame's scroll key to the picture's row offset.
void DrawScrollWindow() {
    ScrollWindowRecord& w = ScrollWindow;
    // Eleven tiles each way rather than ten, so the grid still covers the same area when it drifts
    // up to one tile off the top-left.
    for (int ty = 0; ty <= 10; ++ty)
        for (int tx = 0; tx <= 10; ++tx)
            kuDraw::KeyBlt(64 * tx + static_cast<int>(w.tileX), 48 * ty + static_cast<int>(w.tileY), w.tile, 0, 0, 64, 48);
    w.tileX -= 10 * FrameSeconds;
    w.tileY -= 10 * FrameSeconds;
    // Wraps back by one tile so the drift never exceeds a tile; the tiles repeat, so the jump is
    // not seen.
    if (w.tileX <= -64) w.tileX += 64;
    if (w.tileY <= -48) w.tileY += 48;
    const int clipW = ClipRect.right - ClipRect.left;
    const int clipH = ClipRect.bottom - ClipRect.top;
    const int offset = static_cast<int>(w.offset);
    // Source rows offset..offset + clip height of the picture fill the clip rectangle.
    kuDraw::KeyBlt(ClipRect.left, ClipRect.top, w.picture, 0, offset, clipW, clipH + offset);
    // Two of the key codes scroll at 100 pixels per second and the other two at 300; each pair has
    // one code for up and one for down.
    switch (ScrollKey) {
    case 0x26: w.offset -= 100 * FrameSeconds; break;
    case 0x28: w.offset += 100 * FrameSeconds; break;
    case 0x25: w.offset -= 300 * FrameSeconds; break;
    case 0x27: w.offset += 300 * FrameSeconds; break;
    default: break;
    }
    // Keeps the offset within 0..height - clip height, so the picture's last rows stop at the
    // bottom of the clip.
    if (w.offset < 0) w.offset = 0;
    if (w.offset > w.height - clipH) w.offset = static_cast<float>(w.height - clipH);
}

}  // namespace

// Finishes a frame: the transition and scroll window are drawn over it, then the back buffer is
// copied to the window rectangle. Does nothing until Screen has made the display, primary surface
// and back buffer.
void kuDraw::Present() {
    if (!DirectDrawObject || !PrimarySurface || !BackBuffer) return;
    if (TransitionState.step != 0) DrawTransition();
    if (ScrollWindow.shown) DrawScrollWindow();
    if (VSyncFlag == 1 && DirectDrawObject->WaitForVerticalBlank() != plat::Result::Ok) return;
    const plat::Result r = PrimarySurface->Blt(&WindowRect, *BackBuffer, &ScreenRect, false);
    // When the copy reports a lost surface, Restore rebuilds the surfaces and reloads the objects;
    // this frame is not copied again.
    if (r == plat::Result::SurfaceLost) Restore();
}

void kuDraw::SetVSync(int flag) { VSyncFlag = flag; }

// Fade frames go from 1 up to 10 and end on the last pattern frame.
void kuDraw::FadeOut() {
    TransitionState.step = 1;
    TransitionState.direction = 1;
}

void kuDraw::FadeIn() {
    TransitionState.step = 10;
    TransitionState.direction = -1;
}

// Colour key 0 is set first so the loaded pattern takes it.
void kuDraw::LoadFadePattern(const char* name) {
    SetColorKey(0);
    FadePattern = LoadObject(name, 2);
}

// The first call loads both objects; later calls reload into the same slots, so the object numbers
// stay valid. Either way scrolling starts at the top.
void kuDraw::LoadScrollWindow(const char* pictureName, const char* tileName, int height) {
    SetColorKey(0);
    if (ScrollWindow.picture == 0) {
        ScrollWindow.picture = LoadObject(pictureName, 2);
        ScrollWindow.tile = LoadObject(tileName, 2);
    } else {
        SwapObject(pictureName, ScrollWindow.picture, 2);
        SwapObject(tileName, ScrollWindow.tile, 2);
    }
    ScrollWindow.offset = 0;
    ScrollWindow.height = height;
}

// The window only shows once one with non-zero height has been loaded.
void kuDraw::ToggleScrollWindow() {
    if (ScrollWindow.shown)
        ScrollWindow.shown = 0;
    else if (ScrollWindow.height != 0)
        ScrollWindow.shown = 1;
}

// Type 0 fades out and leaves the change to whatever reads PendingScene. Any other type switches
// the scene at once, then replays a snapshot of the old screen for count frames.
void ChangeScene(int nextScene, int type, int count) {
    TransitionState.type = type;
    TransitionState.count = count;
    if (type == 0) {
        PendingScene = nextScene;
        kuDraw::FadeOut();
        return;
    }
    // Type 13 takes no new snapshot and replays whatever ScreenSprite already holds.
    if (type != 13) kuDraw::CaptureScreen(ScreenSprite, 0, 0, ScreenWidth, ScreenHeight);
    SceneNumber = nextScene;
    PreviousScene = 0;
    // Counting down from count makes DrawSnapshot's k start at 1.
    TransitionState.step = count;
    TransitionState.direction = -1;
}

// ---- Wipes ---------------------------------------------------------------------------------------

namespace {

// The saved clip's edges, its centre and half the band width.
struct WipeFrame {
    int L, T, R, B, cx, cy, h;
};

WipeFrame Frame() {
    const plat::Rect& s = SavedClipRect;
    return {s.left, s.top, s.right, s.bottom, s.left + (s.right - s.left) / 2, s.top + (s.bottom - s.top) / 2,
            WipeBand / 2};
}

int WipePhase = 0;  // bands of types 8 and 9: 0 first pair moving, 1 second pair

// Collapses the clip to where an opening wipe starts: an edge for types 1..4, the centre line for
// 5 and 6, the centre point for 7, and a band-sized line for 8 and 9. For example, a saved clip of
// 0,0,640,480 with band 100 starts type 8 at 270,240,370,240.
void OpeningShape() {
    const WipeFrame f = Frame();
    plat::Rect& c = ClipRect;
    c = SavedClipRect;
    WipePhase = 0;
    switch (WipeType) {
    case 1: c.top = f.B; break;
    case 2: c.bottom = f.T; break;
    case 3: c.left = f.R; break;
    case 4: c.right = f.L; break;
    case 5: c.top = c.bottom = f.cy; break;
    case 6: c.left = c.right = f.cx; break;
    case 7: c = {f.cx, f.cy, f.cx, f.cy}; break;
    case 8: c = {f.cx - f.h, f.cy, f.cx + f.h, f.cy}; break;
    case 9: c = {f.cx, f.cy - f.h, f.cx, f.cy + f.h}; break;
    default: break;
    }
}

// Moves a pair of edges outward; once either reaches its saved edge both take their saved values.
bool OpenPair(int& low, int& high, int lowEdge, int highEdge, int d) {
    low -= d;
    high += d;
    if (low <= lowEdge || high >= highEdge) {
        low = lowEdge;
        high = highEdge;
        return true;
    }
    return false;
}

// Moves the clip's edges d pixels toward the saved rectangle. The wipe ends only when the clip
// equals it exactly, which the clamps ensure.
void StepOpening(int d) {
    const WipeFrame f = Frame();
    plat::Rect& c = ClipRect;
    switch (WipeType) {
    case 1: c.top -= d; if (c.top <= f.T) c.top = f.T; break;
    case 2: c.bottom += d; if (c.bottom >= f.B) c.bottom = f.B; break;
    case 3: c.left -= d; if (c.left <= f.L) c.left = f.L; break;
    case 4: c.right += d; if (c.right >= f.R) c.right = f.R; break;
    case 5: OpenPair(c.top, c.bottom, f.T, f.B, d); break;
    case 6: OpenPair(c.left, c.right, f.L, f.R, d); break;
    case 7:
        // Each axis opens on its own and stops when done, so a wide rectangle keeps opening
        // sideways after its height is full.
        if (c.left != f.L || c.right != f.R) OpenPair(c.left, c.right, f.L, f.R, d);
        if (c.top != f.T || c.bottom != f.B) OpenPair(c.top, c.bottom, f.T, f.B, d);
        break;
    case 8:
        // Type 8 first grows the band to full height, then widens it; type 9 does the same turned.
        if (WipePhase == 0) {
            if (OpenPair(c.top, c.bottom, f.T, f.B, d)) WipePhase = 1;
        } else {
            OpenPair(c.left, c.right, f.L, f.R, d);
        }
        break;
    case 9:
        if (WipePhase == 0) {
            if (OpenPair(c.left, c.right, f.L, f.R, d)) WipePhase = 1;
        } else {
            OpenPair(c.top, c.bottom, f.T, f.B, d);
        }
        break;
    default: return;  // unknown shapes never end by themselves
    }
    if (ClipRect == SavedClipRect) WipeState = 0;
}

// Moves edges d pixels inward. When they meet or cross, the clip holds no area and the state
// becomes closed, with the clip left where it ended.
void StepClosing(int d) {
    const WipeFrame f = Frame();
    plat::Rect& c = ClipRect;
    bool done = false;
    switch (WipeType) {
    case 1: c.top += d; done = c.top >= f.B; break;
    case 2: c.bottom -= d; done = c.bottom <= f.T; break;
    case 3: c.left += d; done = c.left >= f.R; break;
    case 4: c.right -= d; done = c.right <= f.L; break;
    case 5: c.top += d; c.bottom -= d; done = c.bottom <= c.top; break;
    case 6: c.left += d; c.right -= d; done = c.right <= c.left; break;
    case 7:
        if (c.right > c.left) {
            c.left += d;
            c.right -= d;
            // Snaps a crossed axis to the centre so the other axis can go on closing.
            if (c.right <= c.left) c.left = c.right = f.cx;
        }
        if (c.bottom > c.top) {
            c.top += d;
            c.bottom -= d;
            if (c.bottom <= c.top) c.top = c.bottom = f.cy;
        }
        done = c.right <= c.left && c.bottom <= c.top;
        break;
    case 8:
        if (WipePhase == 0) {
            c.left += d;
            c.right -= d;
            // Narrows to the band width first, then closes the band from top and bottom.
            if (c.left >= f.cx - f.h || c.right <= f.cx + f.h) {
                c.left = f.cx - f.h;
                c.right = f.cx + f.h;
                WipePhase = 1;
            }
        } else {
            c.top += d;
            c.bottom -= d;
            done = c.bottom <= c.top;
        }
        break;
    case 9:
        if (WipePhase == 0) {
            c.top += d;
            c.bottom -= d;
            if (c.top >= f.cy - f.h || c.bottom <= f.cy + f.h) {
                c.top = f.cy - f.h;
                c.bottom = f.cy + f.h;
                WipePhase = 1;
            }
        } else {
            c.left += d;
            c.right -= d;
            done = c.right <= c.left;
        }
        break;
    default: return;
    }
    if (done) WipeState = -1;
}

}  // namespace

// Starts a wipe and returns 1, or returns 0 while one is running. closing picks the direction,
// type 0 picks a random shape 1..9, speed is in pixels per second and band is the width for types
// 8 and 9.
int kuDraw::StartWipe(int closing, int type, float speed, int band) {
    if (WipeState > 0) return 0;
    // After a closing wipe the collapsed clip would otherwise be saved as the full one, so the
    // saved rectangle is put back first.
    if (WipeState == -1) ClipRect = SavedClipRect;
    SavedClipRect = ClipRect;
    if (type == 0) type = std::rand() % 9 + 1;
    WipeClosing = closing;
    WipeType = type;
    WipeSpeed = speed;
    WipeBand = band;
    WipePhase = 0;
    // A closing wipe starts from the current clip; an opening one first collapses it.
    if (closing) {
        WipeState = 2;
        return 1;
    }
    WipeState = 1;
    OpeningShape();
    return 1;
}

int kuDraw::StepWipe() {
    if (WipeState <= 0) return 0;
    // The + 1 makes every step at least one pixel. For example, speed 120 at 0.016 seconds gives 1
    // (from 1.92) + 1 = 2.
    const int d = static_cast<int>(WipeSpeed * FrameSeconds) + 1;
    if (WipeState == 1)
        StepOpening(d);
    else
        StepClosing(d);
    return 1;
}

// Closes at once, collapsing the clip onto its top-left corner. A later StartWipe opens from the
// saved rectangle.
void kuDraw::CloseClip() {
    SavedClipRect = ClipRect;
    ClipRect.right = ClipRect.left;
    ClipRect.bottom = ClipRect.top;
    WipeState = -1;
}
