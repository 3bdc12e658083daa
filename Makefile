# Fresh machine: `make run` plays the game, `make test` builds and runs every test.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
ifdef CI
CMAKE_FLAGS += -DKL_WERROR=ON
endif

.PHONY: deps build release run serve test test-sanitize bench fuzz clean

deps:
	@bash scripts/install-deps.sh

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

release: deps
	cmake -S . -B $(BUILD)-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF $(CMAKE_FLAGS)
	cmake --build $(BUILD)-release -j $(JOBS) --target kiraloom

# After `make build` or `make test` the game is built in $(BUILD)/ already: that
# tree is brought up to date and played; otherwise a release tree is made.
run: deps
	@if [ -f $(BUILD)/build.ninja ]; then \
		cmake --build $(BUILD) -j $(JOBS) --target kiraloom && $(BUILD)/kiraloom; \
	else \
		$(MAKE) --no-print-directory release && $(BUILD)-release/kiraloom; \
	fi

# The account server for online play on this machine; its database lives in
# the user's data directory.
SERVE_PORT ?= 8765
serve: deps
	cmake -S . -B $(BUILD)-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF $(CMAKE_FLAGS)
	cmake --build $(BUILD)-release -j $(JOBS) --target kiraloom-server
	$(BUILD)-release/kiraloom-server --port $(SERVE_PORT)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The whole suite under AddressSanitizer and UndefinedBehaviorSanitizer; any
# report ends the run with a failure. Warnings are the plain build's to check:
# the instrumentation makes the compiler warn falsely inside the standard
# library, so this build does not stop on them.
SANITIZE_FLAGS := -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer
test-sanitize: deps
	cmake -S . -B $(BUILD)-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKL_BENCH=OFF \
		-DCMAKE_CXX_FLAGS="$(SANITIZE_FLAGS)" -DCMAKE_EXE_LINKER_FLAGS="$(SANITIZE_FLAGS)" $(CMAKE_FLAGS) \
		-DKL_WERROR=OFF
	cmake --build $(BUILD)-asan -j $(JOBS)
	cd $(BUILD)-asan && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1 \
		UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B $(BUILD)-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKL_BENCH=ON -DBUILD_TESTING=OFF
	cmake --build $(BUILD)-bench -j $(JOBS)
	@for b in $(BUILD)-bench/bench/bench_*; do \
		case $$b in */bench_window) continue;; esac; echo "== $$b"; $$b; done
	@echo "== $(BUILD)-bench/bench/bench_window (under xvfb-run, SDL's software renderer)"
	@xvfb-run -a -s "-screen 0 1280x720x24" $(BUILD)-bench/bench/bench_window

# libFuzzer targets under ASan and UBSan, each run for FUZZ_SECONDS.
FUZZ_SECONDS ?= 20
fuzz: deps
	cmake -S . -B $(BUILD)-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DKL_FUZZ=ON -DBUILD_TESTING=OFF
	cmake --build $(BUILD)-fuzz -j $(JOBS) --target fuzz_all
	bash fuzz/run.sh $(BUILD)-fuzz $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) $(BUILD)-release $(BUILD)-bench $(BUILD)-asan $(BUILD)-fuzz
