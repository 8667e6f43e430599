// Text-mode input over the platform layer's raw blocks.
#include "console/input_stream.h"

namespace console {

int input_stream::peek_after_text_mode() {
    for (;;) {
        while (next_ != end_) {
            const unsigned char c = *next_;
            if (c == ctrl_z) {
                NOTE_STEP(steps::note_ctrl_z(next_));
                at_end_ = true;
                // Dropping the rest of the block sends every later peek past its fast path to
                // refill, which at_end_ then stops.
                next_ = end_;
                return end_of_input;
            }
            if (c != carriage_return) {
                return c;
            }
            ++next_;
        }
        // The new block may hold nothing but carriage returns, so it goes through the same checks
        // from the top.
        if (!refill()) {
            return end_of_input;
        }
    }
}

bool input_stream::refill() {
    if (at_end_) {
        return false;
    }
    // Both callers get here only with next_ == end_, so no unread byte is lost when this call
    // invalidates the old block.
    const platform::input_block block = platform::read_input();
    next_ = block.begin;
    end_ = block.end;
    at_end_ = next_ == end_;
    return !at_end_;
}

}  // namespace console
