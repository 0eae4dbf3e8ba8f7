# Thin wrapper around CMake. `make run` and `make test` work on a fresh machine.
BUILD_DIR    ?= build
SAN_DIR      ?= build-sanitize
WERROR       ?= OFF
JOBS         ?= $(shell nproc)
CMAKE_FLAGS  ?=
PREFIX       ?= /usr/local

.PHONY: all setup configure build run install package test test-unit test-sanitize bench fuzz format clean

all: build

setup:
	@tools/setup.sh

configure: setup
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DBEAM_WERROR=$(WERROR) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@$(BUILD_DIR)/beam-headings

# The program, its man page, README and licence under PREFIX; DESTDIR stages them.
install: build
	@DESTDIR=$(DESTDIR) cmake --install $(BUILD_DIR) --prefix $(PREFIX)

# A Debian package in $(BUILD_DIR), its dependencies read from the binary.
package: build
	@cmake --build $(BUILD_DIR) --target package

# Every test of the normal build (unit, spooler and end-to-end), then the unit tests
# again under AddressSanitizer and UndefinedBehaviorSanitizer.
test: build test-sanitize
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

test-sanitize: setup
	@cmake -S . -B $(SAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBEAM_SANITIZE=ON \
	  -DBEAM_BENCH=OFF -DBEAM_WERROR=$(WERROR) $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(SAN_DIR) -j $(JOBS)
	@cd $(SAN_DIR) && ctest --output-on-failure -j $(JOBS) -L unit

bench: build
	@$(BUILD_DIR)/bench/beam_bench

format:
	@find src tests bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	@rm -rf $(BUILD_DIR) $(SAN_DIR)
