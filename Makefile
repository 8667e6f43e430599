# The short way to the CMake presets: each preset builds in build/<preset>,
# configured once and again whenever the presets change. The build's own
# chatter goes to standard error, so that `make -s run` leaves the program's
# output alone. Configuring is quiet: its report is kept in
# build/<preset>.configure.log and shown whole only when it fails.

FUZZ_SECONDS ?= 60
# CTest runs up to TEST_JOBS tests side by side: as many processors as the
# machine has free when the tests start (its number of processors less its
# load average), at least 1 and at most 4, unless set. On a loaded machine
# they then run one after another, so that none nears its time limit.
# (CTest's own --test-load would wait for ever on a machine that stays
# loaded, or whose load never leaves room for a test of two processors.)
PROCESSORS := $(shell nproc)
TEST_JOBS ?= $(shell awk -v processors=$(PROCESSORS) '{ free = int(processors - $$1); print (free > 4 ? 4 : (free < 1 ? 1 : free)) }' /proc/loadavg)
# The Linux program for the other processors, by their Debian names
# (cmake/targets.txt, those with a cross compiler): each is a build tree
# of that name, made with the cross preset.
CROSS_TARGETS := $(shell bash -c '. scripts/lib/targets.bash && linux_cross_targets debian')
FUZZ_TARGETS := number_reader program

# clang-tidy sees the program and the POSIX platform layer as the host's
# compiler does, and the DOS platform layer with its target's flags.
POSIX_LINT_FLAGS := -fno-exceptions -fno-rtti -std=c++20 -Isrc
DOS_LINT_FLAGS := -m16 -march=i386 -ffreestanding -fno-exceptions -fno-rtti -std=c++20 -Isrc
# ... the explainer's for WebAssembly, with the program's steps noted ...
WASM_LINT_FLAGS := --target=wasm32 -ffreestanding -fno-exceptions -fno-rtti -std=c++20 -Isrc \
    -isystem src/platform/wasm/include -DLUVUT_EXPLAINS_STEPS
# ... and the Windows one as mingw-w64's compiler does: its target, and the
# C++ headers of its library (asked of the compiler when lint runs).
WINDOWS_CXX := x86_64-w64-mingw32-g++-win32
WINDOWS_LINT_FLAGS = --target=x86_64-w64-mingw32 \
    $(shell echo | $(WINDOWS_CXX) -E -x c++ - -v 2>&1 | sed -n 's/^ \(\/[^ ]*c++[^ ]*\)$$/-isystem\1/p') \
    -ffreestanding -fno-exceptions -fno-rtti -std=c++20 -Isrc

.PHONY: all help deps-build deps deps-dist deps-checks release run $(CROSS_TARGETS) cross-for-tests dos windows wasm engine web serve-web web-picture test test-sanitize fuzz lint bench dist check-dist check-fresh

all: release

# What each target does, in a line (docs/hacking.md says more).
help:
	@printf '%s\n' \
	    'make run            build the optimized program and start it' \
	    'make release        build the optimized program (build/release/luvut)' \
	    'make test           build every host and run every test' \
	    'make PROCESSOR      the Linux program for one of: $(CROSS_TARGETS)' \
	    'make dos            the DOS program, LUVUT.COM' \
	    'make windows        the Windows program, luvut.exe' \
	    'make web            the page, into build/web' \
	    'make serve-web      the page, served at http://localhost:8000/' \
	    'make test-sanitize  the tests under the sanitizers' \
	    'make fuzz           the fuzzers, FUZZ_SECONDS each' \
	    'make lint           clang-tidy, clang-format, eslint, shellcheck and the paths named' \
	    'make bench          the benchmarks, against their floors' \
	    'make dist           every download of a release, into build/dist' \
	    'make check-dist     the downloads made in two fresh clones, the same bytes, and tested' \
	    'make check-fresh    the README'"'"'s two commands on fresh roots of Debian 13 and 12'

# The Debian packages that the build, the tests and the checks need,
# installed when missing (as root), so that `make run` and `make test` work
# on a fresh machine.
deps-build:
	@scripts/install-deps build

deps:
	@scripts/install-deps test

deps-dist:
	@scripts/install-deps dist

deps-checks:
	@scripts/install-deps checks

build/%/build.ninja: CMakePresets.json | deps-build
	@mkdir -p build
	@cmake --preset $* >build/$*.configure.log 2>&1 || { cat build/$*.configure.log >&2; exit 1; }
	@grep '^luvut:' build/$*.configure.log >&2 || true

# Another processor's tree is the cross preset's, for that processor.
$(CROSS_TARGETS:%=build/%/build.ninja): build/%/build.ninja: CMakePresets.json cmake/targets.txt | deps-build
	@mkdir -p build
	@cmake --preset cross -B build/$* -DLUVUT_DEBIAN_ARCH=$* >build/$*.configure.log 2>&1 || \
	    { cat build/$*.configure.log >&2; exit 1; }
	@grep '^luvut:' build/$*.configure.log >&2 || true

release: build/release/build.ninja
	@cmake --build --preset release >&2

run: build/release/build.ninja
	@cmake --build --preset release -- --quiet >&2
	@./build/release/luvut

# The Linux program for another processor (make armel, say), with Debian's
# cross compiler for it.
$(CROSS_TARGETS): %: deps build/%/build.ninja
	@cmake --build build/$* >&2

# The tests run each of them under qemu. Where a cross compiler or its musl
# is missing, configuring says what to install, and that processor's tests
# say why they skip (or fail, where every host is required).
cross-for-tests: deps
	@for target in $(CROSS_TARGETS); do \
	    $(MAKE) --no-print-directory -s $$target || echo "luvut: no $$target program was built" >&2; \
	done

dos: deps build/dos/build.ninja
	@cmake --build --preset dos >&2

windows: deps build/windows/build.ninja
	@cmake --build --preset windows >&2

# The page's explainer: the program with its steps noted, for WebAssembly.
wasm: deps build/wasm/build.ninja
	@cmake --build --preset wasm >&2

# The page's own engine in build/engine: DOSBox from Debian's source
# package with the project's patches (engine/), built again only when they
# change.
engine: build/engine/dosbox.wasm
build/engine/dosbox.wasm: $(shell find engine -type f) scripts/build-engine scripts/lib/debian-archive.bash | deps
	@scripts/build-engine

# The browser page in build/web, with LUVUT.COM, the explainer and the
# engine.
web: deps dos wasm engine
	@scripts/make-web

serve-web: web
	@node scripts/serve-web.js build/web 8000

# The README's picture of the page, taken by the browser test.
web-picture: web
	@LUVUT_WEB_SCREENSHOT=$(CURDIR)/web/page.png node --test --test-name-pattern="the typical run" tests/web/page_keyboard.test.js

# The tests run every host's build, so each of them is built first.
# A run under wine that wine's own loader failed to start, and that was
# started once more, is reported at the end.
test: deps release cross-for-tests dos windows web engine build/test/build.ninja
	@cmake --build --preset test >&2
	@rm -f build/test/wine-retries.log
	@ctest --preset test --parallel $(TEST_JOBS)
	@if [ -s build/test/wine-retries.log ]; then cat build/test/wine-retries.log; fi

test-sanitize: deps-checks build/sanitize/build.ninja cross-for-tests dos windows web engine
	@cmake --build --preset sanitize >&2
	@rm -f build/sanitize/wine-retries.log
	@ctest --preset sanitize --parallel $(TEST_JOBS)
	@if [ -s build/sanitize/wine-retries.log ]; then cat build/sanitize/wine-retries.log; fi

# Each target runs for FUZZ_SECONDS on a scratch corpus seeded from the one
# in the tree; what it finds stops the run with a non-zero status.
fuzz: deps-checks build/fuzz/build.ninja
	@cmake --build --preset fuzz >&2
	@for target in $(FUZZ_TARGETS); do \
	    mkdir -p build/fuzz/corpus/$$target; \
	    log=build/fuzz/$$target.log; \
	    echo "fuzzing $$target for $(FUZZ_SECONDS) s"; \
	    if ./build/fuzz/$${target}_fuzz -max_total_time=$(FUZZ_SECONDS) \
	        -artifact_prefix=build/fuzz/$$target- \
	        build/fuzz/corpus/$$target fuzz/corpus/$$target >$$log 2>&1; then \
	        grep -E '^Done [0-9]+ runs' $$log; \
	    else \
	        tail -n 40 $$log; exit 1; \
	    fi; \
	done

# clang-tidy over the console library, the tests and the fuzz targets (the
# test tree), the benchmarks (the bench tree), and the program's own files
# and each host's platform layer with its target's flags (the explainer's
# with the program and its console, as it builds them, with their notes). (The release
# tree's flags are GCC's for musl, which clang does not take.) Then the C
# and C++ as clang-format lays them out, the JavaScript as eslint finds it
# (eslint.config.js), every shell script (a .bash or .sh file, or a file
# whose first line runs sh or bash) as shellcheck finds it, and that no
# file writes a package archive's or a registry's address.
lint: deps-checks build/test/build.ninja build/bench/build.ninja
	@{ run-clang-tidy -quiet -p build/test && \
	   run-clang-tidy -quiet -p build/bench '/bench/' && \
	   clang-tidy --quiet src/main.cpp src/platform/posix/*.cpp -- $(POSIX_LINT_FLAGS) && \
	   clang-tidy --quiet src/platform/dos/*.cpp -- $(DOS_LINT_FLAGS) && \
	   clang-tidy --quiet src/platform/wasm/*.cpp src/console/*.cpp src/main.cpp -- $(WASM_LINT_FLAGS) && \
	   clang-tidy --quiet src/platform/windows/*.cpp bench/windows/*.cpp tests/windows/*.cpp -- $(WINDOWS_LINT_FLAGS); } >build/lint.log 2>&1 || \
	    { grep -E 'error:|warning:' -A3 build/lint.log; exit 1; }
	@clang-format --dry-run -Werror $$(git ls-files '*.cpp' '*.h' '*.c')
	@node_modules/.bin/eslint --max-warnings 0 .
	@shellcheck -x $$(git ls-files '*.bash' '*.sh') \
	    $$(git ls-files | xargs awk 'FNR == 1 { if ($$0 ~ /^#!.*[\/ ](ba)?sh$$/) print FILENAME; nextfile }')
	@scripts/check-archive-addresses
	@node scripts/check-file-names.js
	@echo "lint: clean"

# The benchmarks build in a tree of their own, so that the tests need no
# Google Benchmark. The browser page's own table follows, from headless
# Chromium. Where every target holds, what they print is written into
# docs/benchmarks.md and docs/page.md, in place of the figures that the
# last run wrote there.
bench: deps-checks release windows web build/bench/build.ninja
	@cmake --build --preset bench >&2
	@./build/bench/luvut_bench >build/bench/program.md || { cat build/bench/program.md; exit 1; }
	@cat build/bench/program.md
	@node bench/web/page_bench.js >build/bench/page.md || { cat build/bench/page.md; exit 1; }
	@cat build/bench/page.md
	@node bench/web/engine_bench.js >build/bench/engine.md || { cat build/bench/engine.md; exit 1; }
	@cat build/bench/engine.md
	@scripts/write-figures docs/benchmarks.md program build/bench/program.md
	@scripts/write-figures docs/page.md page build/bench/page.md
	@scripts/write-figures docs/page.md engine build/bench/engine.md

# The release artifacts in build/dist: the Debian package, the Linux
# tarball, the DOS package, the Windows zip and the browser page, with their
# SHA256SUMS.
dist: deps-dist build/release/build.ninja $(CROSS_TARGETS) dos windows web
	@cmake --build --preset release --target luvut >&2
	@scripts/make-dist

# The artifacts checked by their ecosystems' own tools, rebuilt from two
# fresh clones to show that they come out the same, and run.
check-dist: dist build/test/build.ninja
	@cmake --build --preset test --target luvut_dist_tests >&2
	@scripts/check-dist

# The README's two commands on fresh roots of Debian 13 and Debian 12, each
# as a new user types them (as root); what they measured is written into
# docs/hosts.md.
check-fresh: deps-dist
	@mkdir -p build
	@printf '| release | `make run` | then `make test` |\n| --- | --- | --- |\n' >build/fresh-roots.md
	@scripts/test-fresh-root trixie build/fresh-roots.md
	@scripts/test-fresh-root bookworm build/fresh-roots.md
	@scripts/write-figures docs/hosts.md fresh-roots build/fresh-roots.md
