// What the engine asks of the page's script, which engine/glue/library.js
// links into the module.
#pragma once

extern "C" {

// Gives the browser its turn for ms, or less where a key comes.
void page_wait(unsigned ms);
// The next change of a key that the page typed, as the key times two plus
// 1 where it went down, or -1 where none is waiting; a key by its code in
// web/keyboard.js.
int page_next_key_change();
// The emulated screen was refreshed.
void page_frame();
}
