// The page's keys as DOSBox's keyboard takes them. The page names a key by
// the code its keyboard script gives it (web/keyboard.js): a character's
// code for the keys that type one on a US keyboard, and codes from 256 for
// the others, which the build writes into key_codes.h from that script.
#include "keys.h"

#include "key_codes.h"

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
        case page_key::Escape: return KBD_esc;
        case page_key::Enter: return KBD_enter;
        case page_key::Tab: return KBD_tab;
        case page_key::Backspace: return KBD_backspace;
        case page_key::Insert: return KBD_insert;
        case page_key::Delete: return KBD_delete;
        case page_key::ArrowRight: return KBD_right;
        case page_key::ArrowLeft: return KBD_left;
        case page_key::ArrowDown: return KBD_down;
        case page_key::ArrowUp: return KBD_up;
        case page_key::PageUp: return KBD_pageup;
        case page_key::PageDown: return KBD_pagedown;
        case page_key::Home: return KBD_home;
        case page_key::End: return KBD_end;
        case page_key::F1: return KBD_f1;
        case page_key::F2: return KBD_f2;
        case page_key::F3: return KBD_f3;
        case page_key::F4: return KBD_f4;
        case page_key::Shift: return KBD_leftshift;
        case page_key::Control: return KBD_leftctrl;
        default: return character_key(code);
    }
}
