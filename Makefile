# The two set-up commands: `make run` starts the kiosk, `make test` runs the tests.
# Each installs and builds what it needs.
PRESET ?= debug
JOBS ?= $(shell nproc)

.PHONY: deps configure build test run asan bench format clean

deps:
	@tools/deps.sh

configure: deps
	cmake --preset $(PRESET) >/dev/null

build: configure
	cmake --build --preset $(PRESET) -j $(JOBS)

test: build
	ctest --preset $(PRESET) -j $(JOBS)

asan:
	$(MAKE) PRESET=asan build
	ctest --preset asan -j $(JOBS)

# Benchmarks in an optimised build of their own; not part of `make test` or CI.
BENCH_DIR ?= build/bench
bench: deps
	cmake --preset release -B $(BENCH_DIR) -DQORVA_BUILD_BENCH=ON -DQORVA_BUILD_TESTS=OFF >/dev/null
	cmake --build $(BENCH_DIR) -j $(JOBS) --target qorva_bench
	$(BENCH_DIR)/bench/qorva_bench

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build
