# make run  - install what is missing, build the program (not the tests), start it on the
#             bundled samples
# make test - install what is missing, build, run every test offscreen, then each reader's
#             fuzz target briefly where clang's libFuzzer is there (FUZZ_TEST_SECONDS each)
# make test-sanitize - the same tests under the address and undefined-behaviour sanitizers
# make bench - build and run the benchmarks (they print ratios, they never fail)
# make check-format - fail on any source file that clang-format would change
# make tidy - clang-tidy's checks (.clang-tidy) over the program and the tools
# make fuzz - build the fuzz targets (JOBS jobs), fuzz each reader for FUZZ_SECONDS (FUZZ_JOBS at
#             a time), its corpus kept in build/fuzz/corpus; failed inputs land in
#             build/fuzz/findings
# make test-long - the long runs (CTest label "long"), which make test leaves out
# make install PREFIX=… - build and install the program, its samples, menu entry and icons
#             under PREFIX (default /usr/local)
# make deb - build the Debian package into build/default/package/

JOBS ?= $(shell nproc)
BUILD := build/default
FUZZ_BUILD := build/fuzz
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 1
FUZZ_TEST_SECONDS ?= 4
PREFIX ?= /usr/local

SOURCES = find src tools tests bench fuzz -name '*.cpp' -o -name '*.h'

.PHONY: all deps configure build run test test-sanitize test-long fuzz bench format check-format tidy install deb clean

all: build

deps:
	bash scripts/install-deps.sh

configure: deps
	cmake --preset default

build: configure
	cmake --build --preset default -j $(JOBS)

run: configure
	cmake --build --preset default -j $(JOBS) --target program
	bash scripts/run-samples.sh $(BUILD)/src/app/fareboard

test: build
	ctest --preset default -j $(JOBS)
	bash scripts/run-fuzz.sh --if-available --fresh --build-jobs $(JOBS) $(FUZZ_BUILD) $(FUZZ_TEST_SECONDS)

test-long: build
	ctest --test-dir $(BUILD) -L long --output-on-failure

fuzz: deps
	bash scripts/run-fuzz.sh --build-jobs $(JOBS) $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_JOBS)

test-sanitize: deps
	cmake --preset sanitize
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

bench: build
	bash scripts/run-benchmarks.sh $(BUILD)/bench

format:
	$(SOURCES) | xargs clang-format -i

check-format: deps
	$(SOURCES) | xargs clang-format --dry-run -Werror

tidy: build
	git ls-files 'src/*.cpp' 'tools/*.cpp' 'fuzz/*.cpp' ':!fuzz/FuzzMain.cpp' | xargs -n 4 -P $(JOBS) clang-tidy -p $(BUILD) --quiet

install: build
	cmake --install $(BUILD) --prefix "$(PREFIX)"

deb: build
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf build
