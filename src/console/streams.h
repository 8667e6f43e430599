// The two console streams, and the hooks by which the platform's start-up
// code brings them up before main and writes out what is left after it.
//
// The program has console streams of its own rather than the host's standard
// ones: their rules (text mode, the tie, unit buffering on a device, the
// sticky fail state, the 16-bit number syntax) are fixed, and the DOS build
// has no hosted standard library to provide them.
#pragma once

#include "console/input_stream.h"
#include "console/output_stream.h"

namespace console {

extern output_stream cout;
extern input_stream cin;

// Called before main: standard output becomes unit-buffered when it is a
// character device.
void start();

// Called after main has returned: writes out the output still buffered.
void finish();

}  // namespace console
