// What DOSBox asks of its host, for the page: the time, a wait, the keys,
// and the screen's frames. The page has no window, mapper or scaler: it
// reads the screen's text from the emulated video memory itself, so a frame
// only tells it that the text may have changed.
#include <cstdarg>
#include <cstdio>

#include <SDL.h>
#include <emscripten.h>

#include "dosbox.h"
#include "keyboard.h"
#include "mapper.h"
#include "render.h"
#include "video.h"

#include "host.h"
#include "keys.h"
#include "page.h"

extern "C" {

// The time in ms, as DOSBox keeps it.
Uint32 SDL_GetTicks(void) { return static_cast<Uint32>(emscripten_get_now()); }

}  // extern "C"

namespace {

// When the browser last had its turn, and the longest it goes without.
// DOS's start, its boot, the autoexec and the program up to its first
// prompt, is a few ms of the PC's own time, with nothing to show before
// the prompt: it runs as one stretch of up to 50 ms (the length of a
// browser's long task), so that the browser has no turn before DOS has
// drawn. The stretch ends at DOS's first frame, which the browser is to
// show: on a machine slow enough that a frame takes half of 50 ms, a
// second frame would otherwise come before the browser had shown the
// first. After that the browser has its turn at least every 16 ms.
Uint32 last_turn = 0;
Uint32 turn_at_least_every_ms = 50;

void end_first_stretch() { turn_at_least_every_ms = 16; }

void give_turn(Uint32 ms) {
    page_wait(ms);
    last_turn = SDL_GetTicks();
    end_first_stretch();
}

}  // namespace

void count_turns_from_now() { last_turn = SDL_GetTicks(); }

// DOSBox waits only when it is ahead of the time: the page's side gives
// the browser its turn for as long, or until a key comes.
extern "C" void SDL_Delay(Uint32 ms) { give_turn(ms); }

// Each look at the events takes one change of a key from the page's queue,
// so that a key pressed and let go between two looks is still both. DOSBox
// looks once every ms of its own time; on a machine too slow for the
// emulated PC's pace it is always behind the time and never waits, so the
// browser gets its turn here all the same, at least every 16 ms.
void GFX_Events() {
    if (SDL_GetTicks() - last_turn > turn_at_least_every_ms) {
        give_turn(0);
    }
    const int change = page_next_key_change();
    const KBD_KEYS key = change < 0 ? KBD_NONE : dos_key(change >> 1);
    if (key != KBD_NONE) {
        KEYBOARD_AddKey(key, (change & 1) != 0);
    }
}

void GFX_SetTitle(Bit32s, Bits, bool) {}

void GFX_ShowMsg(char const* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    std::vprintf(format, arguments);
    va_end(arguments);
    std::putchar('\n');
}

// The page's keys come from the page, not from a mapper.
void MAPPER_AddHandler(MAPPER_Handler*, MapKeys, Bitu, char const* const, char const* const) {}

// A frame draws nothing: the page reads the text, and hears of each frame
// that it may have changed.
static void draw_nothing(const void*) {}
ScalerLineHandler_t RENDER_DrawLine = draw_nothing;
Render_t render;

void RENDER_SetSize(Bitu, Bitu, Bitu, float, double, bool, bool) {}

bool RENDER_StartUpdate() {
    page_frame();
    end_first_stretch();
    return false;
}

void RENDER_EndUpdate(bool) {}

void RENDER_SetPal(Bit8u, Bit8u, Bit8u, Bit8u) {}
