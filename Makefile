# make run   builds the nine programs, stages their program directory and starts the suite here
# make test  builds everything and runs every test
# make deb   builds the Debian package $(BUILD)/vela_VERSION_ARCH.deb
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
STAGE := $(BUILD)/stage
# The build tree's own makefiles are not worth a line each.
MAKEFLAGS += --no-print-directory

.PHONY: all deps test-deps deb-deps configure build programs run test deb clean

all: build

deps:
	@bash scripts/install-deps.sh

test-deps:
	@bash scripts/install-deps.sh --test

deb-deps:
	@bash scripts/install-deps.sh --deb

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Only what make run starts: the programs and the staged program directory.
# The compiler's output is shown only when something fails.
programs: configure
	@echo "Building the programs (the first time takes a while)..."
	@cmake --build $(BUILD) --target stage -j $(JOBS) >$(BUILD)/programs.log 2>&1 \
	  || { cat $(BUILD)/programs.log; exit 1; }

run: programs
	@cd $(STAGE) && if [ -x ./VELA-1 ]; then exec ./VELA-1; else exec ./VELA-2; fi

test: test-deps build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The charts of vela built in (a missing cairo stops the build);
# scripts/check-deb.sh tries the package on this machine.
deb: deb-deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELA_CAIRO=ON >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)
	@rm -f $(BUILD)/vela_*.deb
	@cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD)
