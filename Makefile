# Thin wrapper around CMake. `make run` and `make test` work on a fresh machine.
BUILD_DIR    ?= build
SAN_DIR      ?= build-sanitize
FUZZ_DIR     ?= build-fuzz
WERROR       ?= OFF
JOBS         ?= $(shell nproc)
CMAKE_FLAGS  ?=
PREFIX       ?= /usr/local
# A bounded fuzz run for `make test`; for a longer search, e.g. FUZZ_FLAGS=-max_total_time=600
FUZZ_FLAGS   ?= -runs=20000
FUZZ_TARGETS := field_splitter_fuzz line_editor_fuzz key_decoder_fuzz list_options_fuzz country_file_fuzz

.PHONY: all setup configure build run install package test check check-format check-includes \
  test-sanitize test-fuzz bench format clean

all: build

# Which Debian packages a goal needs (tools/setup.sh): building and running need the
# fewest, the package adds dpkg-dev, the tests theirs, the benchmarks the peers.
SETUP_SET    ?=
# The tests and benchmarks are built where their packages are, so that `make run` on a
# fresh machine builds only the program; the test goals always build them.
BUILD_TESTS   = $(shell tools/setup.sh --test --present && echo ON || echo OFF)

setup:
	@tools/setup.sh $(SETUP_SET)

configure: setup
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DBEAM_WERROR=$(WERROR) -DBEAM_TESTS=$(BUILD_TESTS) \
	  -DBEAM_BENCH=$(BUILD_TESTS) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@$(BUILD_DIR)/beam-headings

# The program, its man page, README and licence under PREFIX; DESTDIR stages them.
install: build
	@DESTDIR=$(DESTDIR) cmake --install $(BUILD_DIR) --prefix $(PREFIX)

# A Debian package in $(BUILD_DIR), its dependencies read from the binary.
package: SETUP_SET = --package
package: build
	@cmake --build $(BUILD_DIR) --target package

# The checks of the source, every test of the normal build (unit, spooler and
# end-to-end), then the unit tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer, and the fuzz targets.
test check check-format test-sanitize test-fuzz: SETUP_SET = --test
test: BUILD_TESTS = ON
test: check build test-sanitize test-fuzz
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# The source as .clang-format lays it out, and the include rules of the code map.
check: check-format check-includes

check-format: setup
	@find src tests bench fuzz \( -name '*.cpp' -o -name '*.h' \) -print0 | \
	  xargs -0 clang-format --dry-run -Werror

check-includes:
	@tools/check_includes.py

test-sanitize: setup
	@cmake -S . -B $(SAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBEAM_SANITIZE=ON \
	  -DBEAM_BENCH=OFF -DBEAM_WERROR=$(WERROR) $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(SAN_DIR) -j $(JOBS)
	@cd $(SAN_DIR) && ctest --output-on-failure -j $(JOBS) -L unit

# The fuzz targets need clang's libFuzzer. Each starts from its seed corpus in fuzz/
# and keeps what it finds in $(FUZZ_DIR)/corpus; a failing input is left in $(FUZZ_DIR).
test-fuzz: setup
	@cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DBEAM_FUZZ=ON \
	  -DBEAM_TESTS=OFF -DBEAM_BENCH=OFF -DBEAM_WERROR=$(WERROR) $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(FUZZ_DIR) -j $(JOBS) --target $(FUZZ_TARGETS)
	@for t in $(FUZZ_TARGETS); do \
	  mkdir -p $(FUZZ_DIR)/corpus/$$t && \
	  (cd $(FUZZ_DIR) && fuzz/$$t $(FUZZ_FLAGS) corpus/$$t $(CURDIR)/fuzz/corpus/$$t \
	    >$$t.log 2>&1) && echo "$$t: $$(tail -n 1 $(FUZZ_DIR)/$$t.log)" \
	  || { tail -n 40 $(FUZZ_DIR)/$$t.log; exit 1; }; \
	done

# Google Benchmark figures, then the whole program's --list beside the peers a user
# would run instead (GeographicLib's GeodSolve, PROJ's geod) over the same 787 pairs.
bench: SETUP_SET = --bench
bench: BUILD_TESTS = ON
bench: build
	@$(BUILD_DIR)/bench/beam_bench
	@bench/peers.sh $(BUILD_DIR)/beam-headings

format:
	@find src tests bench fuzz \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 clang-format -i

clean:
	@rm -rf $(BUILD_DIR) $(SAN_DIR) $(FUZZ_DIR)
