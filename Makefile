# The short way to the CMake presets. The build's own chatter goes to
# standard error, so that `make -s run` leaves the program's output alone.

.PHONY: all release run test

all: release

release:
	@cmake --preset release >&2
	@cmake --build --preset release >&2

run: release
	@./build/release/luvut

test: release
	@ctest --preset release
