# The two set-up commands: `make run` starts the kiosk, `make test` runs the tests.
# Each installs and builds what it needs.
PRESET ?= debug
JOBS ?= $(shell nproc)

.PHONY: deps configure build test run asan bench fuzz format lint clean

deps:
	@tools/deps.sh

configure: deps
	cmake --preset $(PRESET) >/dev/null

build: configure
	cmake --build --preset $(PRESET) -j $(JOBS)

test: build
	ctest --preset $(PRESET) -j $(JOBS)

# Builds the kiosk and starts it full screen. It needs a display: without one it says how to run
# it under Xvfb instead.
KIOSK_BIN = build/$(PRESET)/apps/qorva_kiosk/qorva_kiosk
run: configure
	cmake --build --preset $(PRESET) -j $(JOBS) --target qorva_kiosk
	@if [ "$$(uname)" != Darwin ] && [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
		echo "No display: the kiosk runs full screen on a desktop session."; \
		echo "Here, run it under Xvfb (a virtual 1080x1920 portrait screen):"; \
		echo "  xvfb-run -a -s '-screen 0 1080x1920x24' env QT_QPA_PLATFORM=xcb $(KIOSK_BIN)"; \
		exit 2; \
	fi
	$(KIOSK_BIN)

asan:
	$(MAKE) PRESET=asan build
	ctest --preset asan -j $(JOBS)

# libFuzzer targets, built with clang in their own directory and run FUZZ_SECONDS each. Inputs
# may grow to FUZZ_MAX_LEN bytes, enough for JSON nested deep inside a text field.
FUZZ_SECONDS ?= 60
FUZZ_MAX_LEN ?= 65536
FUZZ_DIR ?= build/fuzz
FUZZ_TARGETS = fuzz_snapshot fuzz_events fuzz_beacon fuzz_pairing_payload fuzz_lease_token fuzz_json_front_ends
FUZZ_FLAGS = -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-sanitize-recover=undefined \
	-fno-omit-frame-pointer -Wno-unknown-warning-option

fuzz: deps
	cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DCMAKE_CXX_COMPILER=clang++ -DQORVA_BUILD_TESTS=OFF -DQORVA_BUILD_FUZZ=ON \
		"-DCMAKE_CXX_FLAGS=$(FUZZ_FLAGS)" >/dev/null
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target $(FUZZ_TARGETS)
	@for t in $(FUZZ_TARGETS); do \
		mkdir -p $(FUZZ_DIR)/corpus/$$t $(FUZZ_DIR)/findings/$$t || exit 1; \
		echo "== $$t ($(FUZZ_SECONDS) s)"; \
		QT_QPA_PLATFORM=offscreen $(FUZZ_DIR)/fuzz/$$t -max_total_time=$(FUZZ_SECONDS) -max_len=$(FUZZ_MAX_LEN) -timeout=10 -rss_limit_mb=4096 \
			-dict=fuzz/qorva.dict -artifact_prefix=$(FUZZ_DIR)/findings/$$t/ -print_final_stats=1 \
			$(FUZZ_DIR)/corpus/$$t fuzz/corpus/$$t || exit 1; \
	done

# Benchmarks in an optimised build of their own; not part of `make test` or CI.
BENCH_DIR ?= build/bench
bench: deps
	cmake --preset release -B $(BENCH_DIR) -DQORVA_BUILD_BENCH=ON -DQORVA_BUILD_TESTS=OFF >/dev/null
	cmake --build $(BENCH_DIR) -j $(JOBS) --target qorva_bench
	$(BENCH_DIR)/bench/qorva_bench

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

# clang-format and qmlformat checks on every C++ and QML file, qmllint on every QML module.
lint: configure
	@PRESET=$(PRESET) tools/lint.sh

clean:
	rm -rf build
