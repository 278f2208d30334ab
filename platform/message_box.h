// The message box the real backend draws itself, in a window of its own inside the program: its
// size, its picture and its answers to keys and clicks. No SDL here, so the tests can look at it.
//
// A box of the program's own needs no helper process and no window manager: it takes the keyboard
// wherever it is shown, and the program keeps hearing its own events (a quit request among them)
// while it is up.
#pragma once
#include <climits>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text.h"
#include "platform/types.h"

namespace plat {

class Surface;

// What a box shows, in UTF-8: its text, in the engine's code page, and on a line of its own under it
// the file it is about (empty: none) as the file system names it. The file's name never goes through
// the code page, which lacks most of the world's letters: every character of it is shown as it is,
// and a byte that is not UTF-8 as U+FFFD.
std::string MessageBoxText(std::string_view text, std::string_view file);

class MessageBoxView {
public:
    // text in Shift-JIS and file as for MessageBoxText; a line ends at '\n' and, when it is wider
    // than the box may grow, at a space, around ideographs and kana or after a '/'; a name longer
    // than the box is wide breaks where the line is full. flags: MB_OK or MB_YESNO (the icon bits
    // are not drawn). The box grows to at most maxWidth pixels wide and maxHeight tall, text,
    // file and buttons all inside (maxHeight too small for its margins and buttons aside).
    //
    // A file whose path makes the box taller than that is shown shortened in its middle: its start
    // and its end, with the file's own name, are kept, as many of its characters as fit, and what
    // is left out is one "…" (U+2026), cut between whole characters. A path that fits is shown
    // whole. The text is never shortened: if it alone is taller than the box may be, the lines
    // that do not fit are not shown.
    MessageBoxView(std::string_view text, uint32_t flags, int maxWidth, std::string_view file = {},
                   int maxHeight = INT_MAX);
    ~MessageBoxView();
    MessageBoxView(const MessageBoxView&) = delete;
    MessageBoxView& operator=(const MessageBoxView&) = delete;

    // False when no typeface could be found to draw it with.
    bool Ready() const { return font_ != nullptr; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Draws the whole box into the top-left Width() x Height() of the surface.
    void Draw(Surface& surface) const;

    // Enter and Space press the default button (OK, Yes), Esc the cancel one (OK, No); 0 for any
    // other key. Keys are virtual-key codes.
    int AnswerForKey(int virtualKey) const;
    // The answer of the button under (x, y), in the box's pixels; 0 where there is none.
    int AnswerAt(int x, int y) const;
    // What closing the box any other way answers.
    int CancelAnswer() const;

    // Where the text and the buttons lie, what the text shows (a shortened path as shortened) and
    // the lines of it that are drawn (bytes of Text()), for the tests.
    Rect TextRect() const { return textRect_; }
    const std::string& Text() const { return text_; }
    std::vector<TextLine> TextLines() const;
    int ButtonCount() const { return buttonCount_; }
    Rect ButtonRect(int i) const { return buttons_[i].rect; }

private:
    // Sizes the box and places its text and buttons for text_; false when the text's lines do not
    // all fit in maxHeight (then the box has as many as fit).
    bool LayOut(TextDc& measure, int maxWidth, int maxHeight);

    struct Button {
        int answer = 0;
        const char* label = "";
        Rect rect{};
    };

    std::string text_;  // UTF-8
    bool question_ = false;
    Font* font_ = nullptr;
    int width_ = 0, height_ = 0;
    Rect textRect_{};
    Button buttons_[2];
    int buttonCount_ = 0;
};

}  // namespace plat
