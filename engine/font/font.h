// Fonts and text: GDI text on the back buffer, laid-out text on the text layer with wrapping,
// hanging punctuation, shadow and emboldening, character-by-character reveal, smoothed text made
// at double size, and the frame-rate and debug lines. Texts are Shift-JIS.
#pragma once
#include <cstdint>

#include "platform/text.h"
#include "platform/types.h"

// ---- State ---------------------------------------------------------------------------------------
extern plat::LogFont* FontDescription;  // every font is made from it; null outside Init..Release
extern int32_t FontHeight;
extern plat::Font* CurrentFont;
extern plat::Font* PreviousFont;
extern plat::TextDc TextDC;           // the device context a font is selected into
extern plat::Surface* TextDCSurface;  // the surface TextDC belongs to, null when none is held
extern plat::ColorRef TextColor;
extern plat::ColorRef BackColor;
extern int32_t ShowTextFlag;
extern int32_t RevealCount;
extern float RevealTimer;

constexpr int FontFaceCount = 200;
struct FontFaceEntry {
    char name[plat::LF_FACESIZE];
    uint8_t charSet;
};
extern FontFaceEntry FontFaceTable[FontFaceCount];

// Entry 0: the bounding box of the last printed text; then its characters' cells in layout order.
constexpr int CharRectCapacity = 3200;
extern plat::Rect CharRectTable[CharRectCapacity];
extern int CharRectCount;  // entries in use, entry 0 included

constexpr int HangingMarkCount = 15;
extern const char* const HangingMarks[HangingMarkCount];

// Flags of the print routines: the low 8 bits are the extra line gap in pixels.
enum : int {
    PrintLineGapMask = 0xFF,
    PrintShadow = 0x100,
    PrintBoldRight = 0x200,
    PrintBoldDown = 0x400,
};

// The frame-rate line's 2-second window; its first end is the program's start time.
extern uint32_t FpsWindowEnd;
extern int FpsFrameCount;
extern float FpsRate, FpsMax, FpsMin;

namespace kuFont {

int Init();
void Release();

// family: 0 "標準明朝", 1 "標準ゴシック", other values keep the face name already described.
// weight: 0 normal, 1 bold, other values the default weight.
void Create(int family, int height, int escapement, int weight, int italic, int underline);
void CreateByName(const char* faceName, int height, int escapement, int weight, int italic, int underline);
void Delete();
void SetColor(plat::ColorRef text, plat::ColorRef back, int transparent);
void TextOut(int x, int y, const char* text);
// alignment: 0 left, 1 centre, 2 right; another value draws nothing and is returned.
int DrawTextBox(int left, int top, int right, int bottom, const char* text, int alignment);
int MeasureTextBox(int left, int top, int right, int bottom, const char* text);

void Print(int left, int top, int right, int bottom, const char* text, int flags);
void Prepare(int left, int top, int right, int bottom, const char* text, int flags);
// 1 once the whole text is shown.
int Reveal(float secondsPerCharacter);

void ShowFps();
void DebugText(int x, int y, const char* text);
void DebugPrint(int x, int y, const char* format, ...) __attribute__((format(printf, 3, 4)));

// Smoothed text: laid out at double size on the work surface and reduced into the text layer.
void CreateSmooth(int family, int height);
void CreateSmoothByName(const char* faceName, int height);
void DeleteSmooth();
void PrintSmooth(int left, int top, int right, int bottom, const char* text, int flags);
void PrepareSmooth(int left, int top, int right, int bottom, const char* text, int flags);
// Reduces the double-size area (work-surface pixels) into the text layer at (x, y); 0 when a
// surface cannot be locked.
int ComposeSmooth(int x, int y, int srcLeft, int srcTop, int srcRight, int srcBottom);

}  // namespace kuFont

// Shared by the plain and the smoothed print.
namespace kuFontDetail {
// Takes a device context of `surface` into TextDC (the back buffer's through kuDraw::GetDC).
bool TakeDc(plat::Surface* surface);
void GiveDcBack();
// Makes the font from FontDescription and selects it into TextDC.
void SelectNewFont();
// Selects the replaced font back and deletes the current one.
void DropFont();
// Sets the family's face name and the character set (from FontFaceTable for a named face).
void DescribeFace(int family, const char* faceName);
void RaiseDarkColors();
void StartCharRects(int left, int top);
bool IsHangingMark(const char* character, int bytes);
// Bytes of the character at text[i]: 2 for a lead byte followed by a trail byte, else 1.
int CharBytes(const char* text, int i);
}  // namespace kuFontDetail
