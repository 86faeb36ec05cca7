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

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build
