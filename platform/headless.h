// The headless backend: no window or device. The test owns the clock and the input and reads what
// the program showed (the primary surface, message boxes, presents).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/backend.h"

namespace plat::headless {

// Makes a fresh headless backend current (and clears the message queue and key states).
void Install();

DisplayConfig& Display();

void SetClock(uint32_t ms);
void AdvanceClock(uint32_t ms);
// Sleep advances the clock by the time asked for; this counts what was slept in all.
uint64_t TotalSlept();
// From now on presents, vertical-blank waits and main-loop turns wait as on the real display, by
// moving the clock on (not counted as slept).
void PaceLikeTheDisplay();

// Posts the key messages the real backend would post; the key state changes when the program
// takes the message. A repeat carries the "was down" bit.
void PressKey(int virtualKey, bool repeat = false);
void ReleaseKey(int virtualKey);
void PressSystemKey(int virtualKey);
void SetCursorPos(int x, int y);

struct MessageBoxRecord {
    std::string text;   // Shift-JIS
    std::string title;  // Shift-JIS
    uint32_t flags;
    std::string file;   // named under the text, as the file system names it; empty: none
};
const std::vector<MessageBoxRecord>& MessageBoxes();
void ClearMessageBoxes();
// Answer of the next question boxes (MB_YESNO); plain boxes answer IDOK.
void SetQuestionAnswer(int answer);
int BeepCount();

int PresentCount();
int VerticalBlankWaits();

// Another copy of the program already holds this lock: the next acquisition fails.
void SimulateRunningInstance(const std::string& lockName);
// How many times a second copy asked this one's window to come to the front.
int RaiseRequests();

bool WindowOpen();
bool WindowMinimized();
bool CursorVisible();

}  // namespace plat::headless
