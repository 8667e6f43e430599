// The page's keys as DOSBox's keyboard takes them. The page names a key by
// the code its keyboard script gives it (web/keyboard.js): a character's
// code for the keys that type one on a US keyboard, and codes from 256 for
// the others.
#include "keys.h"

namespace {

// The keys that type a character, by that character.
KBD_KEYS character_key(int code) {
    if (code >= '1' && code <= '9') {
        return static_cast<KBD_KEYS>(KBD_1 + (code - '1'));
    }
    // DOSBox numbers the letters by their rows on the keyboard.
    static constexpr KBD_KEYS letters[26] = {KBD_a, KBD_b, KBD_c, KBD_d, KBD_e, KBD_f, KBD_g, KBD_h, KBD_i,
                                             KBD_j, KBD_k, KBD_l, KBD_m, KBD_n, KBD_o, KBD_p, KBD_q, KBD_r,
                                             KBD_s, KBD_t, KBD_u, KBD_v, KBD_w, KBD_x, KBD_y, KBD_z};
    if (code >= 'A' && code <= 'Z') {
        return letters[code - 'A'];
    }
    switch (code) {
        case '0': return KBD_0;
        case ' ': return KBD_space;
        case '\'': return KBD_quote;
        case ',': return KBD_comma;
        case '-': return KBD_minus;
        case '.': return KBD_period;
        case '/': return KBD_slash;
        case ';': return KBD_semicolon;
        case '=': return KBD_equals;
        case '[': return KBD_leftbracket;
        case '\\': return KBD_backslash;
        case ']': return KBD_rightbracket;
        case '`': return KBD_grave;
        default: return KBD_NONE;
    }
}

}  // namespace

KBD_KEYS dos_key(int code) {
    switch (code) {
        case 256: return KBD_esc;
        case 257: return KBD_enter;
        case 258: return KBD_tab;
        case 259: return KBD_backspace;
        case 260: return KBD_insert;
        case 261: return KBD_delete;
        case 262: return KBD_right;
        case 263: return KBD_left;
        case 264: return KBD_down;
        case 265: return KBD_up;
        case 266: return KBD_pageup;
        case 267: return KBD_pagedown;
        case 268: return KBD_home;
        case 269: return KBD_end;
        case 290: return KBD_f1;
        case 291: return KBD_f2;
        case 292: return KBD_f3;
        case 293: return KBD_f4;
        case 340: return KBD_leftshift;
        case 341: return KBD_leftctrl;
        default: return character_key(code);
    }
}
