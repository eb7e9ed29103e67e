# The two everyday commands are `make run` and `make test`; both install what is missing first.
# JOBS: how many compilers run at once (every core by default; JOBS=4 on a shared machine).
JOBS  ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
ARGS ?=

.PHONY: all deps build game run test test-asan bench bench-play fuzz install rehash replays levels check-tiled clean \
        web-deps web serve-web test-web

all: build

deps:
	@scripts/deps.sh

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release

# Everything: the game, its tools, tests and benchmarks.
build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

# The game alone and what it links.
game: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target brickbound

run: game
	$(BUILD)/app/brickbound --data content $(ARGS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# Line tables only (-g1): the sanitizers' reports name file and line, and the objects and the
# test runner (every suite linked into one program) stay a fraction of their full-debug size.
$(ASAN_BUILD)/build.ninja:
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRICKBOUND_SANITIZE=ON \
	  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"

# Only what the tests run (the tools and benchmarks are built, and so compiled, by `make test`).
test-asan: deps $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD) -j $(JOBS) --target checks
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

# Each benchmark five times, reported as mean, median, min and max (BENCH_ARGS=--benchmark_filter=...
# picks some; BENCH=bench_level picks one program).
BENCH ?= bench_*
BENCH_ARGS ?=
bench: build
	@for b in $(BUILD)/bench/$(BENCH); do echo "== $$b"; $$b --benchmark_counters_tabular=true \
	  --benchmark_repetitions=5 --benchmark_report_aggregates_only=true $(BENCH_ARGS) || exit 1; done

# What a frame costs in a window without a GPU, per renderer (Xvfb, 20 s of Level 1).
bench-play: build
	@scripts/bench_play.sh $(BUILD)/app/brickbound

# After a change to the levels or to play: new replays for the levels whose stored one no longer
# clears (says which it had to find), then their hashes.
replays: build
	scripts/replays.sh $(BUILD) $(JOBS)

# After a change to tools/levelgen/plans.txt or the generator: the level files, content/levels.md
# and the pictures of each world, checked.
levels: build
	$(BUILD)/tools/levelgen content
	$(BUILD)/tools/levelcheck --all content
	$(BUILD)/tools/levelshots content

# Every level as the map editor draws it (needs Debian's tiled package; not a build dependency).
check-tiled:
	scripts/check-tiled.sh content $(BUILD)/tiled-pictures

# After a change meant to alter play: store the replays' new state hashes (says which changed).
rehash: build
	scripts/rehash-replays.sh $(BUILD)

# Installs the built game under PREFIX (bin/, share/brickbound/, desktop entry, icons, man page).
PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# Each libFuzzer target for FUZZ_SECONDS (clang, ASan, UBSan); FUZZ_TARGETS picks some.
FUZZ_SECONDS ?= 60
FUZZ_TARGETS ?=
fuzz: deps
	JOBS=$(JOBS) scripts/fuzz.sh $(FUZZ_SECONDS) $(FUZZ_TARGETS)

# The browser version (emscripten; its libraries from Debian's sources, cached in WEB_BUILD/deps).
WEB_BUILD ?= build-web
WEB_PORT ?= 8800
web-deps:
	@scripts/deps.sh deps/debian-packages-web.txt

web: web-deps
	packaging/web/build.sh $(WEB_BUILD) $(JOBS)

# Serves the built page on this machine only: http://127.0.0.1:$(WEB_PORT)/
serve-web: web
	packaging/web/serve.py $(WEB_BUILD) $(WEB_PORT)

# The page in headless chromium: home screen, level panel by touch, a replay against the desktop
# build's result, progress kept across a reload, nothing fetched from elsewhere.
test-web: web build
	scripts/web-test.sh $(WEB_BUILD) $(BUILD)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) build-fuzz $(WEB_BUILD)
