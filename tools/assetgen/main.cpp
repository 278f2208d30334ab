// make-assets FOLDER: writes the game's stand-in pictures, sounds and music into FOLDER.
#include <cstdio>
#include <string>

#include "assets.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argc > 0 ? argv[0] : "make-assets");
        return 2;
    }
    std::string error;
    if (!assetgen::WriteAllAssets(argv[1], &error)) {
        std::fprintf(stderr, "make-assets: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
