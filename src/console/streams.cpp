// The console streams themselves, and their start and finish.
#include "console/streams.h"

#include "platform/platform.h"

namespace console {

// Both streams are constant-initialized, so they are ready before any code
// runs and need no constructor call from the start-up code.
constinit output_stream cout;
constinit input_stream cin{cout};

void start() { cout.set_unit_buffered(platform::output_is_device()); }

void finish() { cout.flush(); }

}  // namespace console
