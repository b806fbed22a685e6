# A thin front for the CMake presets. `make help` lists the commands.

JOBS ?= $(shell nproc)
PRESET ?= debug
FUZZ_SECONDS ?= 30

MAKEFLAGS += --no-print-directory
.DEFAULT_GOAL := help
.NOTPARALLEL:
.PHONY: help run test check build format tidy shots bench soak fuzz tsan packages clean

# $(call build,preset[,targets])
define build
	@test -f build/$1/build.ninja || cmake --preset $1 >&2
	@test -e compile_commands.json || ln -sf build/$1/compile_commands.json .
	@cmake --build --preset $1 --parallel $(JOBS) $(if $(strip $2),--target $2)
endef

# $(call test,preset): a test that fails runs once more, alone, and the log says which did.
define test
	$(call build,$1,$(AREA:%=%_tests) $(if $(filter-out base engine,$(AREA)),content))
	@ctest --preset $1 --parallel $(JOBS) $(if $(AREA),-L '^($(subst $() ,|,$(AREA)))$$') $(if $(ONLY),-R '$(ONLY)') || { \
		echo "These tests failed, and run once more, alone, to tell a fault from a test that lost a race with the machine:"; \
		ctest --preset $1 --rerun-failed --output-on-failure; }
endef

# The tests of the code that runs threads of its own: the connection and the server manager's thread, downloads and
# config packs, threaded operations and the main-thread dispatcher, the relay client and server, sound, the desktop
# device, the local server and the automated test link.
THREADED_TESTS := ConnectionTest PushedEvent Loop CoopNetwork SoundSystem SoundManager SettingsFile UserIdFile \
	DataFolder RelayClient Listening SoundOutput ClientConnection ServerWire ServerSession ServerKill ServerData \
	PackHost CoopRelay Relay FaultProxy Facade ConfigUpdate DownloadedConfigs AssetPacks BackgroundDownload StartUp \
	NetworkRelay Session SigningIn ReconnectingOverThreads TestLink
# ONLY picks the suites whose name holds it.
threaded_suites = $(if $(ONLY),$(foreach suite,$(THREADED_TESTS),$(if $(findstring $(ONLY),$(suite)),$(suite))),$(THREADED_TESTS))

# $(call require,file)
require = @test -f $1 || { echo "There is nothing to run yet: $1 does not exist." >&2; exit 1; }

# $(call each_source,command)
each_source = @find $(wildcard src tools tests bench fuzz) \( -name '*.h' -o -name '*.cpp' \) -print0 \
	| xargs -0 -r -n 32 -P $(JOBS) $1

help: ## Show this list
	@awk -F ':.*## ' '/^[a-z]+:.*## / { printf "  make %-9s %s\n", $$1, $$2 }' Makefile
	@echo
	@echo "  JOBS=3          limits the parallel jobs"
	@echo "  PRESET=release  picks the build for test and build: debug (the default), release, sanitize or tsan"
	@echo "  AREA=engine     builds and runs one test program: base, engine, platform, game, tools or play"
	@echo "  ONLY=name       picks tests, figures or fuzzers by name"
	@echo "  ARGS=...        is passed on by run, shots and soak"

run: packages ## Build and play, with a local server
	$(call build,release,programs)
	@scripts/run build/release/bin $(ARGS)

test: packages ## Build and run the tests
	$(call test,$(PRESET))

check: packages ## Check formatting and includes, then run the tests under the sanitizers
	$(call each_source,clang-format-19 --dry-run --Werror)
	@scripts/check-includes
	$(call test,sanitize)

build: packages ## Build everything, or TARGET=name
	$(call build,$(PRESET),$(TARGET))

format: packages ## Format the sources
	$(call each_source,clang-format-19 -i)

tidy: packages ## Run clang-tidy over the sources, or those whose path matches ONLY
	$(call build,debug,pch_common pch_tests)
	@run-clang-tidy-19 -quiet -j $(JOBS) -p build/debug '$(ONLY)'

shots: packages ## Walk through every screen and write pictures to build/shots/
	$(call require,tests/shots/main.cpp)
	$(call build,release,corvane-shots content)
	@mkdir -p build/shots
	@build/release/bin/corvane-shots --out build/shots $(ARGS)
	@echo "The pictures are in build/shots/."

bench: packages ## Measure, and print one "name value unit" line a figure
	$(call build,release,corvane-bench corvane corvane-pilot corvane-soak corvane-coop-pair content) >&2
	@build/release/bin/corvane-bench $(ONLY)

soak: packages ## Play for a long time under faults
	$(call require,tests/soak/main.cpp)
	$(call build,release,corvane-soak content)
	@build/release/bin/corvane-soak $(ARGS)

fuzz: packages ## Run each fuzzer for FUZZ_SECONDS
	$(call build,fuzz,fuzzers)
	@scripts/fuzz build/fuzz $(FUZZ_SECONDS) $(ONLY)

tsan: packages ## Run the tests of the threaded code under the thread sanitizer
	$(call build,tsan,game_tests platform_tests tools_tests play_tests content)
	@ctest --preset tsan --parallel $(JOBS) -R '^($(subst $() ,|,$(strip $(threaded_suites))))\.'

packages: ## Install what is missing of packages.txt
	@scripts/install-packages

clean: ## Remove the builds; the shared cache stays
	rm -rf build compile_commands.json
