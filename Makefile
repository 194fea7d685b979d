# Front door of the build.  `make run` opens the window, `make test` runs
# every test; both install what is missing first.
BUILD      ?= build
ASAN_BUILD ?= build-sanitize
JOBS       ?= $(shell nproc)
# Where `make run` starts the program: scripts and exports land here, next
# to the settings file Kav_ini.txt.
OTVOD4_WORKDIR ?= $(HOME)/otvod4

.PHONY: all deps configure build test test-sanitize bench run install clean format-check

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

bench: build
	$(BUILD)/bench/otvod4-bench
	$(BUILD)/bench/otvod4-layout-bench
	bash bench/cli_process.sh $(BUILD)
	bash bench/batch.sh $(BUILD)
	bash bench/window_start.sh $(BUILD)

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
	rm -rf $(BUILD) $(ASAN_BUILD)
