JOBS ?= $(shell nproc)
TEST_DIR := build/test
RELEASE_DIR := build/release
BENCH_DIR := build/bench
# ccache, where a developer has it, shares compiled objects between checkouts of the tree.
LAUNCHER := $(if $(shell command -v ccache),-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# Ninja (scripts/install-deps installs it) keeps every core busy and logs each step's time, which
# scripts/build-profile reads. A build folder made by another generator is made afresh, as CMake
# cannot change the generator of a folder.
GENERATOR := -G Ninja
CONFIGURE = if [ -f $(1)/CMakeCache.txt ] && ! grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$$' $(1)/CMakeCache.txt; then \
	rm -rf $(1); fi; cmake -S . -B $(1) $(GENERATOR) $(LAUNCHER)
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1

.PHONY: test run deps build-test build-release bench screenshots clean

deps:
	@scripts/install-deps

# Line tables only (-g1): the sanitizers' reports keep their files and lines, and the build takes
# about a quarter less time than with full debugging information.
build-test: deps
	$(call CONFIGURE,$(TEST_DIR)) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DORVANE_SANITIZE=ON
	cmake --build $(TEST_DIR) -j$(JOBS)

# The ODBC layer's tests use a private PostgreSQL server; it is stopped whatever the tests do,
# and the exit code is ctest's. ORVANE_REQUIRE_TOOLS=1 makes a test whose tool is missing (Java,
# Derby, H2, PostgreSQL, the SQLite ODBC driver) fail instead of skipping: the full run checks
# everything or fails.
test: build-test
	@pg='$(CURDIR)/scripts/start-test-postgres'; \
	trap '"$$pg" stop' EXIT; trap 'exit 130' INT TERM; \
	pg_env=$$("$$pg" start) && eval "$$pg_env" && \
	cd $(TEST_DIR) && ORVANE_REQUIRE_TOOLS=1 ctest --output-on-failure -j$(JOBS)

build-release: deps
	$(call CONFIGURE,$(RELEASE_DIR)) -DCMAKE_BUILD_TYPE=Release -DORVANE_TESTS=OFF
	cmake --build $(RELEASE_DIR) -j$(JOBS)

# The demo: the sample database through Orvane_Cons into a SQL Server and a DB2 script under
# build/demo, the DB2 script loaded into Derby and its tables counted (scripts/run-demo).
run: build-release
	@scripts/run-demo $(RELEASE_DIR)

# Every program under bench/, optimised and without sanitizers (in a folder of its own, since some
# use the tests' support library), with the private PostgreSQL server running. Their output is
# kept in $(BENCH_DIR)/bench.log and ends with the table of every goal (scripts/bench-table);
# the exit code is that of the programs, not of the goals.
bench: deps
	$(call CONFIGURE,$(BENCH_DIR)) -DCMAKE_BUILD_TYPE=Release
	@pg='$(CURDIR)/scripts/start-test-postgres'; \
	trap '"$$pg" stop' EXIT; trap 'exit 130' INT TERM; \
	rm -f $(BENCH_DIR)/bench.log $(BENCH_DIR)/bench.status; \
	pg_env=$$("$$pg" start) && eval "$$pg_env" || exit 1; \
	{ cmake --build $(BENCH_DIR) --target run_benches -j$(JOBS) 2>&1; echo $$? > $(BENCH_DIR)/bench.status; } \
		| tee $(BENCH_DIR)/bench.log; \
	scripts/bench-table $(BENCH_DIR)/bench.log; \
	exit $$(cat $(BENCH_DIR)/bench.status)

clean:
	rm -rf build

# Every window under Xvfb, one PNG each in build/screenshots: the sample read through the SQLite
# ODBC driver into a DB2 script, a runner that only pretends, each step with each of its pages and
# the windows shown over them; look at each one whenever a window changes.
screenshots: build-release
	cmake --build $(RELEASE_DIR) --target OrvaneScreenshots -j$(JOBS)
	mkdir -p build/screenshots
	xvfb-run -a -s "-screen 0 1280x900x24" $(RELEASE_DIR)/bin/OrvaneScreenshots build/screenshots \
	  $(RELEASE_DIR)/sample/shop.sqlite
