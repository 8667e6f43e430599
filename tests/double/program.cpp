#include "double/program.h"

#include <memory>

#include "console/streams.h"
#include "double/fake_platform.h"

// The program's main, compiled under this name for running in-process.
int luvut_main();

namespace test_support {

std::string run_on_double(const std::vector<std::string>& blocks, bool output_is_device) {
    fake_platform::state& platform = fake_platform::reset();
    platform.input_blocks = blocks;
    platform.output_is_device = output_is_device;
    // Fresh streams, as at the start of a process. Both have trivial
    // destructors, so constructing over the old ones is all it takes.
    std::construct_at(&console::cout);
    std::construct_at(&console::cin, console::cout);
    console::start();
    luvut_main();
    console::finish();
    return fake_platform::output();
}

}  // namespace test_support
