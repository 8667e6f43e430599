// The page's keys as DOSBox's keyboard takes them.
#pragma once

#include "dosbox.h"
#include "keyboard.h"

// DOSBox's key for the page's code of a key (web/keyboard.js), or KBD_NONE
// for a code the page never sends.
KBD_KEYS dos_key(int code);
