# make run   builds the suite, stages its program directory and starts it here
# make test  builds everything and runs every test
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
STAGE := $(BUILD)/stage

.PHONY: all deps test-deps configure build run test clean

all: build

deps:
	@bash scripts/install-deps.sh

test-deps:
	@bash scripts/install-deps.sh --test

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@cd $(STAGE) && if [ -x ./VELA-1 ]; then exec ./VELA-1; else exec ./VELA-2; fi

test: test-deps build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD)
