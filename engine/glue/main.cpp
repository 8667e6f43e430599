// The page's engine starts DOSBox as its own main does, with no window.
// The page writes the configuration and the programs into the folder
// /dos of the engine's files in memory before it starts, and that folder
// is drive C:.
#include <emscripten.h>

#include "control.h"
#include "dos_inc.h"
#include "dosbox.h"
#include "mem.h"
#include "vga.h"

#include "../src/dos/drives.h"
#include "../src/ints/int10.h"

#include "host.h"

namespace {

// C: as MOUNT would make a local folder of it: 512-byte sectors, 127 to a
// cluster, 16383 clusters of which 4031 free, and the media byte of a
// hard disk.
void mount_c() {
    constexpr Bitu c = 'C' - 'A';
    auto* drive = new localDrive("/dos/", 512, 127, 16383, 4031, 0xF8);
    Drives[c] = drive;
    mem_writeb(Real2Phys(dos.tables.mediaid) + c * 2, drive->GetMediaByte());
}

}  // namespace

int main(int argc, char* argv[]) {
    CommandLine command_line(argc, argv);
    Config config(&command_line);
    control = &config;
    DOSBOX_Init();
    control->ParseConfigFile("/dos/dosbox.conf");
    control->Init();
    mount_c();
    // DOS's shell runs from here, its autoexec first, for as long as the
    // page is open.
    count_turns_from_now();
    control->StartUp();
    return 0;
}

// Where the text of the screen is: the emulated VGA's memory, a character
// and its attribute for each cell, from the start of the page shown.
extern "C" EMSCRIPTEN_KEEPALIVE const Bit8u* engine_text() {
    return vga.tandy.draw_base + ((vga.config.real_start * 2) & vga.draw.linear_mask);
}

// Where the emulated memory is, for the BIOS's record of the cursor.
extern "C" EMSCRIPTEN_KEEPALIVE const Bit8u* engine_memory() { return MemBase; }

// The font that the VGA's text mode draws with: 16 rows of 8 pixels, a
// byte a row, for each of the 256 characters, the top row first and the
// leftmost pixel in the highest bit.
extern "C" EMSCRIPTEN_KEEPALIVE const Bit8u* engine_font() { return int10_font_16; }
