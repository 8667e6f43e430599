// luvut: asks for three whole numbers, puts them into ascending order and
// writes them on one line.
#include <cstdint>

#include "console/number_reader.h"
#include "steps/steps.h"

using console::cin;
using console::cout;

// Exchanges the two numbers that a and b refer to.
static void vaihda(std::int16_t& a, std::int16_t& b) {
    const std::int16_t t = a;
    a = b;
    b = t;
    NOTE_STEP(steps::note(steps::step::exchanged));
}

int main() {
    // A read that fails leaves its number as it was, so each number starts
    // at 0: one that could not be read is ordered and written as 0.
    std::int16_t x1 = 0;
    std::int16_t x2 = 0;
    std::int16_t x3 = 0;

    cout << "Anna 1. luku >";
    cin >> x1;
    cout << "Anna 2. luku >";
    cin >> x2;
    cout << "Anna 3. luku >";
    cin >> x3;

    NOTE_STEP(steps::note_numbers(x1, x2, x3));
    if (x1 > x2) {
        vaihda(x1, x2);
    }
    NOTE_STEP(steps::note_numbers(x1, x2, x3));
    if (x1 > x3) {
        vaihda(x1, x3);
    }
    NOTE_STEP(steps::note_numbers(x1, x2, x3));
    if (x2 > x3) {
        vaihda(x2, x3);
    }
    NOTE_STEP(steps::note_numbers(x1, x2, x3));

    cout << "Luvut: " << x1 << " " << x2 << " " << x3;
    return 0;
}
