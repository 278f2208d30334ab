// What the fuzz targets share: a headless machine with a started display and sound, a scratch
// folder that stands in for the program's folder, and a way to hand an input over as a file.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzzsupport {

// Once per process: the headless backend, the main window and a 640x480 display with its sound
// card, the program's folder a fresh scratch folder. Returns it, with its trailing separator. The
// current directory stays where it is: libFuzzer reads and writes its corpus there.
const std::string& StartEngine();

// Writes the bytes to the scratch folder under that name.
void WriteInput(const char* name, const uint8_t* data, size_t size);

// After each input: drops the error boxes it raised, so that a long run keeps no record of them.
void ForgetBoxes();

}  // namespace fuzzsupport
