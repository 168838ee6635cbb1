# make run  - install what is missing, build, start the simulator on the bundled samples
# make test - install what is missing, build, run every test offscreen
# make test-sanitize - the same tests under the address and undefined-behaviour sanitizers
# make bench - build and run the benchmarks (they print ratios, they never fail)
# make check-format - fail on any source file that clang-format would change
# make tidy - clang-tidy's checks (.clang-tidy) over the program and the tools

JOBS ?= $(shell nproc)
BUILD := build/default

SOURCES = find src tools tests bench -name '*.cpp' -o -name '*.h'

.PHONY: all deps configure build run test test-sanitize bench format check-format tidy clean

all: build

deps:
	bash scripts/install-deps.sh

configure: deps
	cmake --preset default

build: configure
	cmake --build --preset default -j $(JOBS)

run: build
	bash scripts/run-samples.sh $(BUILD)/src/app/fareboard

test: build
	ctest --preset default -j $(JOBS)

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
	git ls-files 'src/*.cpp' 'tools/*.cpp' | xargs -n 4 -P $(JOBS) clang-tidy -p $(BUILD) --quiet

clean:
	rm -rf build
