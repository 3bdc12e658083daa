# Fresh machine: `make run` plays the game, `make test` builds and runs every test.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
ifdef CI
CMAKE_FLAGS += -DKL_WERROR=ON
endif

.PHONY: deps build release run serve test bench fuzz-server clean

deps:
	@bash scripts/install-deps.sh

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

release: deps
	cmake -S . -B $(BUILD)-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF $(CMAKE_FLAGS)
	cmake --build $(BUILD)-release -j $(JOBS) --target kiraloom

run: release
	$(BUILD)-release/kiraloom

# The account server for online play on this machine; its database lives in
# the user's data directory.
SERVE_PORT ?= 8765
serve: deps
	cmake -S . -B $(BUILD)-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF $(CMAKE_FLAGS)
	cmake --build $(BUILD)-release -j $(JOBS) --target kiraloom-server
	$(BUILD)-release/kiraloom-server --port $(SERVE_PORT)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B $(BUILD)-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKL_BENCH=ON -DBUILD_TESTING=OFF
	cmake --build $(BUILD)-bench -j $(JOBS)
	@for b in $(BUILD)-bench/bench/bench_*; do echo "== $$b"; $$b; done

# The account server's fuzz targets, FUZZ_SECONDS each, from their seed corpora.
FUZZ_SECONDS ?= 20
fuzz-server: deps
	CC=clang CXX=clang++ cmake -S . -B $(BUILD)-fuzz-server -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF -DKL_FUZZ_SERVER=ON
	cmake --build $(BUILD)-fuzz-server -j $(JOBS) --target fuzz_server_request fuzz_protocol_answer
	@for t in fuzz_server_request fuzz_protocol_answer; do \
	  mkdir -p $(BUILD)-fuzz-server/corpus/$$t; \
	  echo "== $$t"; \
	  $(BUILD)-fuzz-server/$$t -max_total_time=$(FUZZ_SECONDS) -max_len=32768 \
	    $(BUILD)-fuzz-server/corpus/$$t fuzz/corpus/$$t || exit 1; \
	done

clean:
	rm -rf $(BUILD) $(BUILD)-release $(BUILD)-bench $(BUILD)-fuzz-server
