/*
 * Produces the game's asset files and the list of their names. AssetFileNames and WriteAllAssets
 * walk the same order (pictures from Pictures(), the two sounds, then tunes 1 to 8 named by
 * TuneName), so the list matches what gets written. Writing stops at the first file that fails,
 * and files already written stay in place.
 */
#include "assets.h"

#include <filesystem>

#include "audio.h"
#include "canvas.h"
#include "formats.h"
#include "pictures.h"

namespace assetgen {

namespace {

std::string TuneName(int n) { return "KVTN" + std::to_string(n) + ".MID"; }

}  // namespace

std::vector<std::string> AssetFileNames() {
    std::vector<std::string> names;
    for (const PictureEntry& p : Pictures()) names.push_back(p.name);
    names.push_back("SHOT.WAV");
    names.push_back("BOM.WAV");
    for (int n = 1; n <= 8; ++n) names.push_back(TuneName(n));
    return names;
}

bool WriteAllAssets(const std::string& folder, std::string* error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The error_code overload reports failure through ec instead of throwing, and a folder that
    // already exists is not an error.
    fs::create_directories(folder, ec);
    if (ec) {
        if (error) *error = folder + ": " + ec.message();
        return false;
    }
    // Builds the full path, so the error message names the exact file that could not be written.
    auto write = [&](const std::string& name, const std::vector<uint8_t>& bytes) {
        if (WriteFile((fs::path(folder) / name).string(), bytes)) return true;
        if (error) *error = "cannot write " + (fs::path(folder) / name).string();
        return false;
    };
    for (const PictureEntry& p : Pictures()) {
        Image img(p.w, p.h);
        p.paint(Canvas(img));
        if (!write(p.name, EncodeBmp(img, p.keying))) return false;
    }
    if (!write("SHOT.WAV", EncodeWav(ShotSound(), kSampleRate))) return false;
    if (!write("BOM.WAV", EncodeWav(BlastSound(), kSampleRate))) return false;
    for (int n = 1; n <= 8; ++n) {
        if (!write(TuneName(n), Tune(n))) return false;
    }
    return true;
}

}  // namespace assetgen
