#include "platform/message_box.h"

#include <algorithm>
#include <cstring>

#include "platform/display.h"
#include "platform/encoding.h"
#include "platform/gdi.h"
#include "platform/text.h"

namespace plat {

namespace {

constexpr int kMargin = 16;
constexpr int kLineWidth = 560;  // a longer line breaks, where it can
constexpr int kMinWidth = 240;
constexpr int kButtonMinWidth = 88;
constexpr int kButtonGap = 10;
constexpr int kFontEm = 15;
// Nothing runs off the box: what cannot break where a line may (a name longer than the box is wide)
// breaks where the line is full.
constexpr uint32_t kTextFormat = DT_LEFT | DT_WORDBREAK | DT_EDITCONTROL;

constexpr ColorRef kFace = Rgb(240, 240, 240);
constexpr ColorRef kFrame = Rgb(100, 100, 100);
constexpr ColorRef kButtonFace = Rgb(225, 225, 225);
constexpr ColorRef kButtonFrame = Rgb(173, 173, 173);
constexpr ColorRef kDefaultFrame = Rgb(0, 120, 215);
constexpr ColorRef kInk = Rgb(0, 0, 0);

// "標準ゴシック": the installed sans-serif face with Japanese glyphs.
constexpr const char* kFaceName = "\x95\x57\x8F\x80\x83\x53\x83\x56\x83\x62\x83\x4E";

bool Inside(const Rect& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

// The byte where each character of a valid UTF-8 text starts, and the text's size after them.
std::vector<int> CharacterStarts(const std::string& text) {
    std::vector<int> starts;
    const int length = static_cast<int>(text.size());
    for (int i = 0; i < length; i += NextUtf8(text.data(), i, length).bytes) starts.push_back(i);
    starts.push_back(length);
    return starts;
}

// The path with `kept` of its characters (starts from CharacterStarts): its start and its end, and
// "…" for what is left out between them. The end has the file's own name, from the '/' before it
// (a folder's trailing '/' aside), as far as the characters kept reach; the start has the rest, the
// path's first folders.
std::string Shortened(const std::string& path, const std::vector<int>& starts, int kept) {
    const int characters = static_cast<int>(starts.size()) - 1;
    const size_t slash = path.size() > 1 ? path.rfind('/', path.size() - 2) : std::string::npos;
    const int nameBegins = slash == std::string::npos ? 0 : static_cast<int>(slash);
    const int nameCharacters =
        characters - static_cast<int>(std::lower_bound(starts.begin(), starts.end(), nameBegins) - starts.begin());
    const int tail = std::min(kept, std::max(kept - kept / 2, nameCharacters));
    const int head = kept - tail;
    return path.substr(0, starts[head]) + "\xE2\x80\xA6" + path.substr(starts[characters - tail]);  // U+2026
}

}  // namespace

std::string MessageBoxText(std::string_view text, std::string_view file) {
    std::string shown = ShiftJisToUtf8(text);
    if (!file.empty()) {
        shown += '\n';
        shown += ValidUtf8(file);
    }
    return shown;
}

MessageBoxView::MessageBoxView(std::string_view text, uint32_t flags, int maxWidth, std::string_view file,
                               int maxHeight)
    : text_(MessageBoxText(text, file)), question_((flags & MB_YESNO) != 0) {
    LogFont description{};
    description.height = -kFontEm;
    description.weight = FW_NORMAL;
    description.charSet = SHIFTJIS_CHARSET;
    CopyShiftJis(description.faceName, sizeof description.faceName, kFaceName);
    font_ = CreateFontIndirect(description);
    if (!font_) return;

    if (question_) {
        buttons_[0] = {IDYES, "Yes", {}};
        buttons_[1] = {IDNO, "No", {}};
        buttonCount_ = 2;
    } else {
        buttons_[0] = {IDOK, "OK", {}};
        buttonCount_ = 1;
    }

    TextDc measure;
    measure.SelectFont(font_);
    if (LayOut(measure, maxWidth, maxHeight) || file.empty()) return;

    // Too tall with the whole path: as many of its characters as fit, found by halving. What
    // stays is the text above it, whole, and the path's start and end.
    const std::string path = ValidUtf8(file);
    const std::string cause = text_.substr(0, text_.size() - path.size());
    const std::vector<int> starts = CharacterStarts(path);
    int fits = 0, tooMany = static_cast<int>(starts.size()) - 1;
    while (tooMany - fits > 1) {
        const int kept = fits + (tooMany - fits) / 2;
        text_ = cause + Shortened(path, starts, kept);
        (LayOut(measure, maxWidth, maxHeight) ? fits : tooMany) = kept;
    }
    text_ = cause + Shortened(path, starts, fits);
    LayOut(measure, maxWidth, maxHeight);
}

bool MessageBoxView::LayOut(TextDc& measure, int maxWidth, int maxHeight) {
    const int widest = std::max(kMinWidth, maxWidth) - 2 * kMargin;
    const int length = static_cast<int>(text_.size());
    Rect extent{0, 0, 0, 0};
    measure.DrawTextUtf8(text_.c_str(), length, extent, DT_LEFT | DT_CALCRECT);
    if (extent.Width() > kLineWidth) {
        // Too wide: broken where it can be at the usual width, and wider only for what cannot break
        // (a long name of a file or folder).
        extent = {0, 0, std::min(kLineWidth, widest), 0};
        measure.DrawTextUtf8(text_.c_str(), length, extent, DT_LEFT | DT_WORDBREAK | DT_CALCRECT);
    }
    Size cell;
    measure.GetTextExtentPoint32("M", 1, cell);
    const int textWidth = std::min(extent.Width(), widest);

    const int buttonHeight = cell.cy + 12;
    int buttonWidth = kButtonMinWidth;
    for (int i = 0; i < buttonCount_; ++i) {
        Size label;
        measure.GetTextExtentPoint32(buttons_[i].label, static_cast<int>(std::strlen(buttons_[i].label)), label);
        buttonWidth = std::max(buttonWidth, static_cast<int>(label.cx) + 24);
    }
    const int rowWidth = buttonCount_ * buttonWidth + (buttonCount_ - 1) * kButtonGap;

    width_ = std::clamp(std::max(textWidth, rowWidth) + 2 * kMargin, kMinWidth, std::max(kMinWidth, maxWidth));
    // The text's height is that of the lines it is drawn in, at the width it is drawn at, and no
    // more whole lines than the box has room for.
    Rect laid{0, 0, width_ - 2 * kMargin, 0};
    measure.DrawTextUtf8(text_.c_str(), length, laid, kTextFormat | DT_CALCRECT);
    const int needed = std::max(laid.Height(), static_cast<int>(cell.cy));
    const int frame = kMargin + kMargin + buttonHeight + kMargin;
    const int room = static_cast<int>(std::max<int64_t>(0, (int64_t{maxHeight} - frame) / cell.cy * cell.cy));
    const int textHeight = std::min(needed, room);
    height_ = frame + textHeight;
    textRect_ = {kMargin, kMargin, width_ - kMargin, kMargin + textHeight};
    int x = (width_ - rowWidth) / 2;
    const int y = textRect_.bottom + kMargin;
    for (int i = 0; i < buttonCount_; ++i) {
        buttons_[i].rect = {x, y, x + buttonWidth, y + buttonHeight};
        x += buttonWidth + kButtonGap;
    }
    return needed <= room;
}

MessageBoxView::~MessageBoxView() { DeleteFont(font_); }

std::vector<TextLine> MessageBoxView::TextLines() const {
    if (!font_) return {};
    TextDc measure;
    measure.SelectFont(font_);
    std::vector<TextLine> lines =
        measure.LinesUtf8(text_.c_str(), static_cast<int>(text_.size()), textRect_.Width(), kTextFormat);
    Size cell;
    measure.GetTextExtentPoint32("M", 1, cell);
    lines.resize(std::min(lines.size(), static_cast<size_t>(textRect_.Height() / cell.cy)));
    return lines;
}

void MessageBoxView::Draw(Surface& surface) const {
    Dc* dc = nullptr;
    if (!font_ || surface.GetDC(dc) != Result::Ok) return;
    // Without a window manager the box has no frame of its own: it draws one.
    dc->SelectBrush({BrushStyle::Solid, kFace});
    dc->SelectPen({kFrame, 1});
    dc->Rectangle(0, 0, width_, height_);

    TextDc text(dc);
    text.SelectFont(font_);
    text.SetBkMode(BackgroundMode::Transparent);
    text.SetTextColor(kInk);
    Rect body = textRect_;
    text.DrawTextUtf8(text_.c_str(), static_cast<int>(text_.size()), body, kTextFormat);

    Size cell;
    text.GetTextExtentPoint32("M", 1, cell);
    for (int i = 0; i < buttonCount_; ++i) {
        const Rect& r = buttons_[i].rect;
        // The first button is the default one: Enter and Space press it.
        const bool isDefault = i == 0;
        dc->SelectBrush({BrushStyle::Solid, kButtonFace});
        dc->SelectPen({isDefault ? kDefaultFrame : kButtonFrame, 1});
        dc->Rectangle(r.left, r.top, r.right, r.bottom);
        if (isDefault) {
            dc->SelectBrush({BrushStyle::Null, 0});
            dc->Rectangle(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1);
        }
        Rect label{r.left, r.top + (r.Height() - cell.cy) / 2, r.right, r.bottom};
        text.DrawText(buttons_[i].label, -1, label, DT_CENTER);
    }
    text.Detach();
    surface.ReleaseDC(dc);
}

int MessageBoxView::AnswerForKey(int virtualKey) const {
    switch (virtualKey) {
    case VK_RETURN:
    case VK_SPACE: return question_ ? IDYES : IDOK;
    case VK_ESCAPE: return CancelAnswer();
    default: return 0;
    }
}

int MessageBoxView::AnswerAt(int x, int y) const {
    for (int i = 0; i < buttonCount_; ++i)
        if (Inside(buttons_[i].rect, x, y)) return buttons_[i].answer;
    return 0;
}

int MessageBoxView::CancelAnswer() const { return question_ ? IDNO : IDOK; }

}  // namespace plat
