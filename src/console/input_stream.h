// The console's standard input stream: text-mode input and the fail state.
//
// Input arrives from the platform layer in raw blocks. This stream applies
// text mode to them: every carriage return is dropped, and a Ctrl-Z byte
// ends the input for good, so nothing after it is ever read. End of input is
// sticky too: once seen, the platform layer is never asked again.
//
// The stream is tied to standard output: the number reader writes out pending
// output before it waits for input.
#pragma once

#include "console/output_stream.h"
#include "platform/platform.h"
#include "steps/steps.h"

namespace console {

class input_stream {
public:
    // What peek returns once no character is left.
    static constexpr int end_of_input = -1;

    constexpr explicit input_stream(output_stream& tied) : tied_(tied) {}
    input_stream(const input_stream&) = delete;
    input_stream& operator=(const input_stream&) = delete;
    ~input_stream() = default;

    [[nodiscard]] output_stream& tied() const { return tied_; }

    // The fail state: clear at start, and once set it stays set.
    [[nodiscard]] bool failed() const { return failed_; }
    void set_failed() { failed_ = true; }

    // Returns the next character, 0 to 255, without taking it, waiting for
    // input if none is buffered; end_of_input when there is no more.
    int peek() {
        if (next_ != end_ && *next_ != carriage_return && *next_ != ctrl_z) {
            return *next_;
        }
        return peek_after_text_mode();
    }

    // Takes the character that peek has just returned.
    void take() {
        NOTE_STEP(steps::note_taken(next_, next_ + 1));
        ++next_;
    }

    // Takes characters for as long as scan accepts them. scan is called with
    // the buffered raw bytes, [begin, end), and returns where it stopped: at
    // end, or at the first byte it does not accept. Carriage returns are
    // dropped in between, so a run of accepted characters may span CRs and
    // blocks. Ctrl-Z must never be accepted, which keeps the end of input
    // where text mode puts it.
    template <class Scan>
    void take_while(Scan scan);

private:
    static constexpr unsigned char carriage_return = 0x0D;
    static constexpr unsigned char ctrl_z = 0x1A;

    // peek for when the next byte is not a plain character: it drops
    // carriage returns, ends the input at Ctrl-Z and fetches more input.
    int peek_after_text_mode();

    // Fetches the next block; false at end of input.
    bool refill();

    output_stream& tied_;
    const unsigned char* next_ = nullptr;
    const unsigned char* end_ = nullptr;
    bool at_end_ = false;
    bool failed_ = false;
};

template <class Scan>
void input_stream::take_while(Scan scan) {
    for (;;) {
        NOTE_STEP(const unsigned char* const begin = next_);
        next_ = scan(next_, end_);
        NOTE_STEP(steps::note_taken(begin, next_));
        if (next_ == end_) {
            if (!refill()) {
                return;
            }
        } else if (*next_ == carriage_return) {
            ++next_;
        } else {
            return;
        }
    }
}

}  // namespace console
