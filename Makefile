# Front door of the build.  `make run` opens the window, `make test` runs
# every test; both install what is missing first.
BUILD      ?= build
ASAN_BUILD ?= build-sanitize
RELEASE_BUILD ?= build-release
PKG_BUILD  ?= build-package
FUZZ_BUILD ?= build-fuzz
JOBS       ?= $(shell nproc)
# Where `make run` starts the program: scripts and exports land here, next
# to the settings file Kav_ini.txt.
OTVOD4_WORKDIR ?= $(HOME)/otvod4

# `make fuzz` runs each libFuzzer target this many seconds.
FUZZ_SECONDS ?= 60
FUZZ_CXX     ?= clang++-14
# fuzz/<name>_fuzzer.cpp with its seeds in fuzz/corpus/<name>/.
FUZZ_TARGETS ?= number_text fixed_text settings_file execute layout sheet_plan options batch

# `make lint` checks the program's own sources (not the tests, benchmarks
# or fuzz targets) against .clang-tidy; the number formatting, whose
# digit loops are long by nature, is left out.
CLANG_TIDY ?= clang-tidy-14
LINT_DIRS  ?= common calc script layout export app cli
LINT_SKIP  ?= common/fixed_text.cpp common/number_text.cpp

.PHONY: all deps configure build test test-release test-sanitize test-package package bench fuzz run install clean format-check lint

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

# The same tests in a Release build with clang, every warning an error: the
# other compiler and the optimiser's own warnings.
test-release: deps
	cmake -S . -B $(RELEASE_BUILD) -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++-14 \
	  -DCMAKE_C_COMPILER=clang-14 -DOTVOD4_BUILD_BENCH=OFF -DOTVOD4_WERROR=ON
	cmake --build $(RELEASE_BUILD) -j $(JOBS)
	cd $(RELEASE_BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The same tests, built with AddressSanitizer and UndefinedBehaviorSanitizer,
# every warning an error.
test-sanitize: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DOTVOD4_SANITIZE=ON -DOTVOD4_BUILD_BENCH=OFF \
	  -DOTVOD4_WERROR=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && QT_QPA_PLATFORM=offscreen \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS)

# The core, the DXF/SVG exporters, the command line's library and the fuzz
# targets alone, built with clang in their own folder.
# New inputs gather in $(FUZZ_BUILD)/corpus/, findings in $(FUZZ_BUILD)/findings/;
# the committed seeds are only read.  Any finding fails the run.
fuzz: deps
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=$(FUZZ_CXX) \
	  -DOTVOD4_BUILD_FUZZ=ON -DOTVOD4_BUILD_APP=OFF -DOTVOD4_BUILD_EXPORT=OFF -DOTVOD4_BUILD_CLI=ON \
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
	QT_QPA_PLATFORM=offscreen $(BUILD)/bench/otvod4-window-bench
	bash bench/cli_process.sh $(BUILD)
	bash bench/batch.sh $(BUILD)
	bash bench/pipe_stock_plan.sh $(BUILD)
	bash bench/pdf_pages.sh $(BUILD)
	bash bench/window_start.sh $(BUILD)

run: build
	@mkdir -p "$(OTVOD4_WORKDIR)"
	@[ -e "$(OTVOD4_WORKDIR)/Kav_ini.txt" ] || cp data/Kav_ini.txt "$(OTVOD4_WORKDIR)/Kav_ini.txt"
	@echo "Working folder: $(OTVOD4_WORKDIR)"
	cd "$(OTVOD4_WORKDIR)" && "$(CURDIR)/$(BUILD)/app/otvod4"

install: build
	cmake --install $(BUILD)

# The Debian package otvod4_VERSION_amd64.deb, built for the prefix /usr in
# its own build folder, without the tests and benchmarks.
package: deps
	cmake -S . -B $(PKG_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
	  -DOTVOD4_BUILD_TESTS=OFF -DOTVOD4_BUILD_BENCH=OFF
	cmake --build $(PKG_BUILD) -j $(JOBS)
	cd $(PKG_BUILD) && cpack -G DEB
	@ls $(PKG_BUILD)/otvod4_*.deb

# Checks the package with lintian, unpacks it into a scratch root and starts
# the installed window there as a new user, under Xvfb.
test-package: package
	bash tools/test_package.sh $(PKG_BUILD)

format-check:
	clang-format --dry-run -Werror $$(git ls-files '*.cpp' '*.h')

# Prints every function over the size and complexity limits of .clang-tidy
# and fails when there is one.  Builds first: the window's sources include
# files the build generates.
lint: build
	bash tools/lint.sh $(BUILD) $(JOBS) $(CLANG_TIDY) $(LINT_DIRS) -- $(LINT_SKIP)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(PKG_BUILD) $(FUZZ_BUILD)
