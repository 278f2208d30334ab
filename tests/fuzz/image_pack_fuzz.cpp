// An image pack: the entry named A.BMP loaded as a picture object.
#include <cstddef>
#include <cstdint>

#include "engine/draw/draw.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::WriteInput("FUZZ.PAK", data, size);
    kuDraw::SetPack("FUZZ.PAK");
    const int object = kuDraw::LoadPack("A.BMP", 1);
    if (object != 0) kuDraw::ReleaseObject(object);
    fuzzsupport::ForgetBoxes();
    return 0;
}
