// Standard input of a run: the whole input as one block, then its end.
#include "platform/platform.h"
#include "platform/wasm/explainer.h"

namespace platform {

namespace {

bool delivered = false;

}  // namespace

input_block read_input() {
    if (delivered) {
        return {};
    }
    delivered = true;
    return {explainer::input_begin(), explainer::input_end()};
}

}  // namespace platform
