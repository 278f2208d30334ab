// The display: start-up, restore and release; the sprite object table and bitmap loading; the
// fills, blits and GDI drawing; the present with its screen transitions, scroll window and wipes.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/display.h"
#include "platform/types.h"

// ---- Display -------------------------------------------------------------------------------------
extern std::unique_ptr<plat::Display> DirectDrawObject;
extern std::unique_ptr<plat::Surface> PrimarySurface;
extern std::unique_ptr<plat::Surface> BackBuffer;
extern plat::Dc* BackBufferDC;
extern int HardwareDriver;
extern int StretchSupported;
extern int ScreenWidth;
extern int ScreenHeight;
extern int DisplayDepth;
extern int FallbackDepth1;
extern int FallbackDepth2;
extern plat::Rect ScreenRect;
extern plat::Rect ClipRect;

extern uint32_t RedMask, GreenMask, BlueMask;
extern int16_t RedShift, GreenShift, BlueShift;
extern uint32_t RedMax, GreenMax, BlueMax;
extern int16_t RedShift5, GreenShift5, BlueShift5;
extern uint32_t HalfMask;
extern uint32_t HalfMask32;
extern uint32_t ColorMask;

// ---- Sprite objects ------------------------------------------------------------------------------
constexpr int DrawObjectCount = 1024;
constexpr int FirstGameObject = 4;
constexpr int ObjectNameLength = 32;
constexpr int ObjectNameMax = 30;

struct DrawObject {
    std::unique_ptr<plat::Surface> surface;
    char name[ObjectNameLength];
    int32_t fromPack;
    int32_t reloadMemoryType;
    int32_t colorKey;  // a ColorRef, or -1: the picture's top-left pixel
    int16_t width;
    int16_t height;
};
extern DrawObject DrawObjectTable[DrawObjectCount];

enum : int { BufferSprite = 0, ScreenSprite = 1, FontSprite = 2, FontBufferSprite = 3 };

extern plat::ColorRef ColorKeyValue;
extern int CornerKeyMode;

// ---- Present and transitions ---------------------------------------------------------------------
struct TransitionRecord {
    int32_t type;
    int32_t step;
    int32_t direction;
    int32_t count;
};
extern TransitionRecord TransitionState;
extern int VSyncFlag;
extern int FadePattern;

struct ScrollWindowRecord {
    int shown;
    int height;
    float offset;
    float tileX;
    float tileY;
    int picture;
    int tile;
};
extern ScrollWindowRecord ScrollWindow;

extern int WipeState;
extern plat::Rect SavedClipRect;
extern int WipeClosing;
extern int WipeType;
extern float WipeSpeed;
extern int WipeBand;

void ChangeScene(int nextScene, int type, int count);

namespace kuDraw {

// Display start-up, restore and release.
int Screen(int width, int height, int memoryType);
int EnumDriverCallback(int driverId, const char* description, const char* name, void* context);
void SetClip(int left, int top, int right, int bottom);
void SetDisplayDepths(int preferred, int fallback1, int fallback2);
uint32_t ColorMatch(plat::Surface* surface, plat::ColorRef color);
plat::Result SetSurfaceKey(plat::Surface* surface, plat::ColorRef color);
plat::Result GetDC();
plat::Result ReleaseDC();
void Restore();
void Release();
// Shows the system's boxes over the exclusive display (nothing to do when there is none).
void FlipToGDI();
// The lookup tables built by the display start-up.
void BuildSineTable();
void BuildBlendTables();

// Sprite objects.
bool ValidObject(int object);
int LoadObject(const char* name, int memoryType);
int CreateObject(int width, int height, int memoryType);
void ReleaseObject(int object);
int SwapObject(const char* name, int object, int memoryType);
std::unique_ptr<plat::Surface> LoadBitmapSurface(plat::Display* display, const char* path, int16_t& width,
                                                 int16_t& height, int memoryType);
// Gives a freshly made picture its colour key: its top-left pixel's in corner mode, else ColorKeyValue.
void ChooseKey(int object);
void SetColorKey(plat::ColorRef color);
void SetCornerKey();
void SetObjectKey(int object, plat::ColorRef color);
void SetObjectCornerKey(int object);
plat::Result CopyColorKey(int destObject, int srcObject);

// Image pack.
void SetPack(const char* name);
int LoadPack(const char* name, int memoryType);
int SwapPack(const char* name, int object, int memoryType);
int Convert(const char* packName, const char* folder, int deleteFirst);
void AddPackEntry(const char* packName, const char* fileName);

// Screenshot file: the top-left width x height of the back buffer as an uncompressed 24-bit BMP in
// the program's folder, replacing a file of that name. A size beyond the screen is cut to it.
// 1 when the whole file was written; 0 when the back buffer cannot be read, the display has neither
// 16 nor 32 bits per pixel, or the file cannot be written (no partial file is left).
int SaveScreen(const char* name, int width, int height);
// The same file from any surface to any path (the headless runner saves the primary surface); where
// it gives 0, why goes in `why`, for a message ("not a regular file", the system's words, ...).
int WriteScreenshot(plat::Surface& surface, const char* path, int width, int height, std::string* why = nullptr);

// Fills, blits and GDI drawing.
plat::Result Clear();
plat::Result ClearObject(int object);
plat::Result FillBlack(int left, int top, int right, int bottom);
plat::Result FrameRect(int left, int top, int right, int bottom);
plat::Result ClearWhite();
plat::Result FillWhite(int left, int top, int right, int bottom);
plat::Result FillColor(int left, int top, int right, int bottom, uint32_t pixel);
void KeyBlt(int x, int y, int object, int srcLeft, int srcTop, int srcRight, int srcBottom);
void KeyBltTo(int destObject, int x, int y, int object, int srcLeft, int srcTop, int srcRight, int srcBottom);
void CopyBlt(int x, int y, int object, int srcLeft, int srcTop, int srcRight, int srcBottom);
void CopyBltTo(int destObject, int x, int y, int object, int srcLeft, int srcTop, int srcRight, int srcBottom);
void StretchKeyBlt(int x, int y, int object, int srcLeft, int srcTop, int srcRight, int srcBottom, int width,
                   int height);
void StretchCopyBlt(int x, int y, int object, int srcLeft, int srcTop, int srcRight, int srcBottom, int width,
                    int height);
void CaptureScreen(int object, int left, int top, int right, int bottom);
void InvertRect(int left, int top, int right, int bottom);
void SetPixel(int x, int y, plat::ColorRef color);
void GetPixel(int x, int y, int& red, int& green, int& blue);
void Line(int x1, int y1, int x2, int y2, plat::ColorRef color, int width);
void Rectangle(int left, int top, int right, int bottom, plat::ColorRef fillColor, plat::ColorRef penColor,
               int penWidth);
void Polygon(const plat::Point* points, int count, plat::ColorRef color, plat::ColorRef backColor, int penWidth,
             int mode);
void Bezier(const plat::Point* points, int count, plat::ColorRef color, int penWidth);

// Present, transitions, scroll window and wipes.
void Present();
void SetVSync(int flag);
void FadeOut();
void FadeIn();
void LoadFadePattern(const char* name);
void LoadScrollWindow(const char* pictureName, const char* tileName, int height);
void ToggleScrollWindow();
int StartWipe(int closing, int type, float speed, int band);
int StepWipe();
void CloseClip();

}  // namespace kuDraw
