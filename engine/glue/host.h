// What the glue's host side (host.cpp) gives the engine's main.
#pragma once

// DOS's run starts now: the browser's turns are counted from here, not
// from the page's start, so that DOSBox's own start up to here does not
// make DOS's first stretch look overdue.
void count_turns_from_now();
