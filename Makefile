# QUILLDEX — the two everyday commands are `make run` and `make test`.
BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc)
CMAKE_FLAGS ?=
# make test (and so CI) builds with warnings as errors.
TEST_FLAGS = -DQDX_WERROR=ON

.PHONY: all deps program build run test test-asan format format-check bench fuzz clean

all: build

deps:
	@bash tools/install-deps.sh

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

# The program and the two libraries it loads: all that `make run` needs.
program: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target quilldex stocklib legacyrd

# Everything, tests included.
build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

run: program
	@cfg="$${XDG_CONFIG_HOME:-$$HOME/.config}/quilldex"; if [ -z "$(ARGS)" ] && [ ! -e "$$cfg/QUILLDEX.INI" ]; then for f in SAMPLE.ADR SAMPLE.VDY; do [ -e "$$HOME/$$f" ] || cp "samples/$$f" "$$HOME/$$f"; done; mkdir -p "$$cfg"; for f in samples/config/*; do [ -e "$$cfg/$${f##*/}" ] || cp "$$f" "$$cfg/"; done; echo "First run: opening the sample address book $$HOME/SAMPLE.ADR"; exec ./$(BUILD)/quilldex "$$HOME/SAMPLE.ADR"; else exec ./$(BUILD)/quilldex $(ARGS); fi

test: deps format-check
	cmake -S . -B $(BUILD) -G Ninja $(TEST_FLAGS) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) --timeout 300
	$(MAKE) --no-print-directory test-asan

# Every test once more under AddressSanitizer and UndefinedBehaviorSanitizer, the windows' tests
# included (offscreen); tools/lsan.supp names the only leaks that are not ours.
test-asan: deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja $(TEST_FLAGS) -DQDX_SANITIZE=ON -DQDX_CORE_ONLY=OFF -DCMAKE_BUILD_TYPE=Debug
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan.supp:print_suppressions=0 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS) --timeout 600

# Our own sources in the project's clang-format style.
FORMAT_FILES = git ls-files '*.cpp' '*.h'

format: deps
	@$(FORMAT_FILES) | xargs clang-format -i

format-check: deps
	@$(FORMAT_FILES) | xargs clang-format --dry-run -Werror 2>/dev/null || { echo "Sources are not formatted: run 'make format' (files: $$($(FORMAT_FILES) | xargs clang-format --dry-run 2>&1 | grep ': warning' | cut -d: -f1 | sort -u | tr '\n' ' '))"; exit 1; }

bench: deps
	@bash tools/install-deps.sh python3
	cmake -S . -B build-bench -G Ninja -DQDX_BENCH=ON -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)
	cmake --build build-bench -j $(JOBS) --target benches
	@for b in build-bench/bench/*_bench; do [ -x "$$b" ] && "$$b"; done

fuzz:
	@bash tools/install-deps.sh clang libclang-rt-14-dev
	CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DQDX_FUZZ=ON -DQDX_CORE_ONLY=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build build-fuzz -j $(JOBS)
	@for f in build-fuzz/fuzz/*_fuzz; do [ -x "$$f" ] && "$$f" -max_total_time=$${FUZZ_SECONDS:-60} fuzz/corpus/$$(basename $$f _fuzz); done

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) build-bench build-fuzz
