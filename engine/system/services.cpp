// Message and question boxes, the data folder, cursor clipping, number files, date and time, and
// the system queries.
#include <sys/statvfs.h>
#include <sys/sysinfo.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "engine/draw/draw.h"
#include "engine/system/system.h"
#include "platform/display.h"
#include "platform/regular_file.h"
#include "platform/system.h"

char DataRoot[TextLength];
int CursorClipped = 0;

namespace {

char DataPathBuffer[PathLength];
// "メッセージ"
constexpr const char* BoxTitle = "\x83\x81\x83\x62\x83\x5A\x81\x5B\x83\x57";
char PreviousFolderName[PathLength];

// Formats into a 256-byte box text, cut at the buffer's end, with the line break the boxes add.
void FormatBoxText(char* out, const char* format, va_list args) {
    std::vsnprintf(out, TextLength - 2, format, args);
    std::strcat(out, "\r\n");
}

int ShowBox(const char* text, const char* title, uint32_t flags) {
    kuDraw::FlipToGDI();
    if (!CursorShown) {
        plat::SetCursorVisible(true);
        CursorShown = 1;
    }
    MessageBoxOpen = 1;
    const int answer = plat::MessageBox(MainWindow, text, title, flags);
    MessageBoxOpen = 0;
    kuSystem::ResetFrameTime();
    return answer;
}

}  // namespace

bool kuSystem::JoinPath(char* out, const char* folder, const char* name) {
    const size_t a = std::strlen(folder), b = std::strlen(name);
    // No folder (the program's has none a path can name) would make the name a file of the current one.
    if (a == 0 || a + b + 1 > static_cast<size_t>(PathLength)) {
        out[0] = '\0';
        return false;
    }
    std::memcpy(out, folder, a);
    std::memcpy(out + a, name, b + 1);
    return true;
}

void kuSystem::Message(const char* format, ...) {
    char text[TextLength];
    va_list args;
    va_start(args, format);
    FormatBoxText(text, format, args);
    va_end(args);
    ShowBox(text, BoxTitle, plat::MB_OK | plat::MB_ICONWARNING | plat::MB_SYSTEMMODAL);
}

int kuSystem::Ask(const char* format, ...) {
    char text[TextLength];
    va_list args;
    va_start(args, format);
    FormatBoxText(text, format, args);
    va_end(args);
    return ShowBox(text, BoxTitle, plat::MB_YESNO | plat::MB_ICONQUESTION) == plat::IDYES ? 1 : 0;
}

// Drive letters mean nothing here: the free space is that of the program's own file system,
// wrapped to 32 bits as the original result was.
int kuSystem::GetDiskFree(char) {
    struct statvfs st;
    if (statvfs(plat::ProgramFolder().c_str(), &st) != 0) return 0;
    const uint64_t bytes = static_cast<uint64_t>(st.f_bavail) * st.f_frsize;
    return static_cast<int>(static_cast<uint32_t>(bytes));
}

int kuSystem::GetFreeMemory() {
    struct sysinfo info;
    if (sysinfo(&info) != 0) return 0;
    const uint64_t bytes = static_cast<uint64_t>(info.freeram) * info.mem_unit;
    return bytes > static_cast<uint64_t>(INT_MAX) ? INT_MAX : static_cast<int>(bytes);
}

// The cursor cannot be moved by the program here; the call reports failure.
int kuSystem::SetMousePos(int, int) { return 0; }

const char* kuSystem::GetDataPath(int useRoot) {
    const std::string& folder = plat::ProgramFolder();
    if (folder.empty() || folder.size() >= static_cast<size_t>(PathLength)) {
        DataPathBuffer[0] = '\0';
        return DataPathBuffer;
    }
    if (useRoot == 0 || DataRoot[0] == '\0') {
        std::memcpy(DataPathBuffer, folder.c_str(), folder.size() + 1);
        return DataPathBuffer;
    }
    // The name of the program's folder, trailing separator included.
    const size_t end = folder.size() - 1;
    const size_t start = end == 0 ? std::string::npos : folder.rfind('/', end - 1);
    if (start != std::string::npos) {
        const std::string name = folder.substr(start + 1);
        std::snprintf(PreviousFolderName, sizeof PreviousFolderName, "%s", name.c_str());
    }
    if (static_cast<size_t>(std::snprintf(DataPathBuffer, sizeof DataPathBuffer, "%s/%s", DataRoot,
                                          PreviousFolderName)) >= sizeof DataPathBuffer)
        DataPathBuffer[0] = '\0';
    return DataPathBuffer;
}

int kuSystem::GetColorDepth() { return plat::DisplayBitsPerPixel(); }

int kuSystem::IsWindowed() { return FullScreen == 0 ? 1 : 0; }

// The pointer is not confined on this platform; the state is kept so that callers see the clip
// they asked for.
int kuSystem::ClipCursorTo(int, int, int, int) {
    CursorClipped = 1;
    return 1;
}

void kuSystem::ClipCursor() {
    if (FullScreen)
        ClipCursorTo(0, 0, ScreenWidth, ScreenHeight);
    else
        ClipCursorTo(WindowOrigin.x, WindowOrigin.y, WindowOrigin.x + ScreenWidth, WindowOrigin.y + ScreenHeight);
}

int kuSystem::UnclipCursor() {
    CursorClipped = 0;
    return 1;
}

int kuSystem::IsCursorClipped() { return CursorClipped; }

// Only a regular file is written: anything else at the name is left as it is, and nothing is saved.
int kuSystem::SaveNumber(const char* name, int value) {
    char path[PathLength];
    if (!JoinPath(path, GetDataPath(1), name)) return 0;
    std::FILE* f = plat::CreateRegularFile(path);
    if (!f) return 0;
    std::fprintf(f, "%d", value);
    return std::fclose(f);
}

int kuSystem::WriteNumber(const char* name, int value) { return SaveNumber(name, value); }

// A missing file, one without a number or anything at the name that is no regular file (never
// opened to be waited on) reads as 0. The number is read as "%d" reads it (blanks, an optional
// sign, digits up to the first other character), but a value past the int range is held at the
// range's nearest end instead of being undefined.
int kuSystem::LoadNumber(const char* name) {
    char path[PathLength];
    if (!JoinPath(path, GetDataPath(1), name)) return 0;
    std::FILE* f = plat::OpenRegularFile(path);
    if (!f) return 0;
    int c;
    do c = std::fgetc(f);
    while (c != EOF && std::isspace(c));
    const bool negative = c == '-';
    if (c == '-' || c == '+') c = std::fgetc(f);
    // Past INT_MAX + 1 the magnitude stops growing, so any count of digits fits.
    constexpr int64_t Ceiling = int64_t{INT_MAX} + 1;
    int64_t magnitude = 0;
    for (; c != EOF && std::isdigit(c); c = std::fgetc(f)) magnitude = std::min(magnitude * 10 + (c - '0'), Ceiling);
    std::fclose(f);
    return static_cast<int>(negative ? -magnitude : std::min<int64_t>(magnitude, INT_MAX));
}

int kuSystem::ReadNumber(const char* name) { return LoadNumber(name); }

void kuSystem::GetDateName(int& year, int& month, int& day, char* dayName) {
    // "日" "月" "火" "水" "木" "金" "土"
    static const char* const names[7] = {"\x93\xFA", "\x8C\x8E", "\x89\xCE", "\x90\x85",
                                         "\x96\xD8", "\x8B\xE0", "\x93\x79"};
    const std::time_t now = static_cast<std::time_t>(plat::CalendarTime());
    std::tm local{};
    localtime_r(&now, &local);
    year = local.tm_year + 1900;
    month = local.tm_mon + 1;
    day = local.tm_mday;
    std::strcpy(dayName, names[local.tm_wday % 7]);
}

void kuSystem::GetTimeOfDay(int& hour, int& minute, int& second) {
    const std::time_t now = static_cast<std::time_t>(plat::CalendarTime());
    std::tm local{};
    localtime_r(&now, &local);
    hour = local.tm_hour;
    minute = local.tm_min;
    second = local.tm_sec;
}

int kuSystem::CheckWindowDepth(const char* settingName) {
    // "1670万"
    static const char* const names[4] = {"16", "256", "65536", "1670\x96\x9C"};
    int k = 0;
    if (DisplayDepth == 8) k = 1;
    else if (DisplayDepth == 16) k = 2;
    else if (DisplayDepth == 24 || DisplayDepth == 32) k = 3;
    if (k == 0 || FullScreen) return 1;
    if (GetColorDepth() >= DisplayDepth) return 1;
    // "　ウィンドウ状態で実行しようとしていますが、画面が%s色以下に設定されています。\n"
    // "正しく動作させるには、%s色以上に設定するか、フルスクリーンで実行させて下さい。"
    Message("\x81\x40\x83\x45\x83\x42\x83\x93\x83\x68\x83\x45\x8F\xF3\x91\xD4\x82\xC5\x8E\xC0\x8D\x73\x82\xB5\x82\xE6"
            "\x82\xA4\x82\xC6\x82\xB5\x82\xC4\x82\xA2\x82\xDC\x82\xB7\x82\xAA\x81\x41\x89\xE6\x96\xCA\x82\xAA%s\x90\x46"
            "\x88\xC8\x89\xBA\x82\xC9\x90\xDD\x92\xE8\x82\xB3\x82\xEA\x82\xC4\x82\xA2\x82\xDC\x82\xB7\x81\x42\n"
            "\x90\xB3\x82\xB5\x82\xAD\x93\xAE\x8D\xEC\x82\xB3\x82\xB9\x82\xE9\x82\xC9\x82\xCD\x81\x41%s\x90\x46\x88\xC8"
            "\x8F\xE3\x82\xC9\x90\xDD\x92\xE8\x82\xB7\x82\xE9\x82\xA9\x81\x41\x83\x74\x83\x8B\x83\x58\x83\x4E\x83\x8A"
            "\x81\x5B\x83\x93\x82\xC5\x8E\xC0\x8D\x73\x82\xB3\x82\xB9\x82\xC4\x89\xBA\x82\xB3\x82\xA2\x81\x42",
            names[k - 1], names[k]);
    // "フルスクリーンに切り換えますか？"
    static const char* const SwitchQuestion =
        "\x83\x74\x83\x8B\x83\x58\x83\x4E\x83\x8A\x81\x5B\x83\x93\x82\xC9\x90\xD8\x82\xE8\x8A\xB7\x82\xA6\x82\xDC"
        "\x82\xB7\x82\xA9\x81\x48";
    // "フルスクリーンに設定し直しますか？"
    static const char* const ResetQuestion =
        "\x83\x74\x83\x8B\x83\x58\x83\x4E\x83\x8A\x81\x5B\x83\x93\x82\xC9\x90\xDD\x92\xE8\x82\xB5\x92\xBC\x82\xB5"
        "\x82\xDC\x82\xB7\x82\xA9\x81\x48";
    const char* question = nullptr;
    if (settingName[0] == '\0') question = nullptr;
    else if (std::strcmp(settingName, "*") == 0) question = SwitchQuestion;
    else question = ResetQuestion;
    if (!question || !Ask("%s", question)) {
        Quit();
        return 0;
    }
    if (std::strcmp(settingName, "*") != 0) SaveNumber(settingName, 1);
    FullScreen = 1;
    return 1;
}

// There is no system folder holding a data-root file here, so the data folder is always the
// program's own.
int kuSystem::ReadDataRoot(const char*) {
    DataRoot[0] = '\0';
    return 0;
}

// No version of the original system applies: the "other platform" answer.
int kuSystem::GetOsVersion() { return -1; }

// ---- Names and paths -----------------------------------------------------------------------------

namespace {

bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

}  // namespace

void kuSystem::UpperCase(char* text) {
    for (unsigned char* p = reinterpret_cast<unsigned char*>(text); *p; ++p) {
        if (IsLeadByte(*p)) {
            if (!p[1]) break;
            ++p;
        } else if (*p >= 'a' && *p <= 'z') {
            *p = static_cast<unsigned char>(*p - 'a' + 'A');
        }
    }
}

const char* kuSystem::BaseName(const char* name) {
    const char* base = name;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(name); *p; ++p) {
        if (IsLeadByte(*p)) {
            if (!p[1]) break;
            ++p;
        } else if (*p == '\\' || *p == '/') {
            base = reinterpret_cast<const char*>(p + 1);
        }
    }
    return base;
}

bool kuSystem::DataFilePath(const char* name, std::string& out) {
    char joined[PathLength];
    const char* folder = GetDataPath(0);
    if (!name || !JoinPath(joined, folder, name)) return false;
    out = folder;
    std::string part;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(name);; ++p) {
        if (*p == '\0' || *p == '\\' || *p == '/') {
            if (*p == '\0') {
                out = plat::ResolveFileName(out, part);
                return true;
            }
            if (!part.empty()) out = plat::ResolveFileName(out, part) + "/";
            part.clear();
            continue;
        }
        part += static_cast<char>(*p);
        if (IsLeadByte(*p) && p[1]) part += static_cast<char>(*++p);
    }
}
