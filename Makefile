# Front door of the build.  `make run` opens the window, `make test` runs
# every test; both install what is missing first.
BUILD      ?= build
ASAN_BUILD ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
JOBS       ?= $(shell nproc)
# Where `make run` starts the program: scripts and exports land here, next
# to the settings file Kav_ini.txt.
OTVOD4_WORKDIR ?= $(HOME)/otvod4

# `make fuzz` runs each libFuzzer target this many seconds.
FUZZ_SECONDS ?= 60
FUZZ_CXX     ?= clang++-14
# fuzz/<name>_fuzzer.cpp with its seeds in fuzz/corpus/<name>/.  The layout
# and DXF/SVG target joins this list.
FUZZ_TARGETS ?= number_text fixed_text settings_file execute

.PHONY: all deps configure build test test-sanitize bench fuzz run install clean format-check

all: build

deps:
	@bash tools/install-deps.sh

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

configure: deps $(BUILD)/CMakeCache.txt

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The same tests, built with AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DOTVOD4_SANITIZE=ON -DOTVOD4_BUILD_BENCH=OFF
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && QT_QPA_PLATFORM=offscreen \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS)

# The core, the DXF/SVG exporters and the fuzz targets alone, built with
# clang in their own folder.
# New inputs gather in $(FUZZ_BUILD)/corpus/, findings in $(FUZZ_BUILD)/findings/;
# the committed seeds are only read.  Any finding fails the run.
fuzz: deps
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=$(FUZZ_CXX) \
	  -DOTVOD4_BUILD_FUZZ=ON -DOTVOD4_BUILD_APP=OFF -DOTVOD4_BUILD_EXPORT=OFF -DOTVOD4_BUILD_CLI=OFF \
	  -DOTVOD4_BUILD_TESTS=OFF -DOTVOD4_BUILD_BENCH=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	@set -e; for t in $(FUZZ_TARGETS); do \
	  mkdir -p $(FUZZ_BUILD)/corpus/$$t $(FUZZ_BUILD)/findings; \
	  echo "fuzz_$$t: $(FUZZ_SECONDS) s"; \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  $(FUZZ_BUILD)/fuzz/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=2048 \
	    -print_final_stats=1 -artifact_prefix=$(FUZZ_BUILD)/findings/$$t- \
	    $(FUZZ_BUILD)/corpus/$$t fuzz/corpus/$$t; \
	done

bench: build
	$(BUILD)/bench/otvod4-bench
	$(BUILD)/bench/otvod4-layout-bench
	bash bench/cli_process.sh $(BUILD)
	bash bench/batch.sh $(BUILD)

run: build
	@mkdir -p "$(OTVOD4_WORKDIR)"
	@[ -e "$(OTVOD4_WORKDIR)/Kav_ini.txt" ] || cp data/Kav_ini.txt "$(OTVOD4_WORKDIR)/Kav_ini.txt"
	@echo "Working folder: $(OTVOD4_WORKDIR)"
	cd "$(OTVOD4_WORKDIR)" && "$(CURDIR)/$(BUILD)/app/otvod4"

install: build
	cmake --install $(BUILD)

format-check:
	clang-format --dry-run -Werror $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
