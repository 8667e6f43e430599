// Standard input of a run: the whole input as one block, then its end.
#include "platform/platform.h"
#include "platform/wasm/explainer.h"

namespace platform {

namespace {

bool delivered = false;

}  // namespace

// The end is an empty block at the input's end, so that the stream stands
// there, where the page looks for what was left unread.
input_block read_input() {
    if (delivered) {
        return {explainer::input_end(), explainer::input_end()};
    }
    delivered = true;
    return {explainer::input_begin(), explainer::input_end()};
}

}  // namespace platform
