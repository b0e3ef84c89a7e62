# Kelvra: the README's two commands are `make run` and `make test`.
SHELL := /bin/bash
BUILD ?= build
BUILD_ASAN ?= build-asan
BUILD_FUZZ ?= build-fuzz
BUILD_PORTABLE ?= build-portable
JOBS ?= $(shell nproc)
MACHINE ?= intel-t2-mbp16
KELVRA_DEPLOYMENT ?= dev

.PHONY: deps build build-asan test test-cpp test-asan check-portable fuzz fuzz-ci bench run web clean

deps:
	@bash scripts/install-deps.sh

build: deps web
	@bash scripts/lib/cmake-configure.sh $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVRA_DEPLOYMENT=$(KELVRA_DEPLOYMENT)
	@cmake --build $(BUILD) -j$(JOBS)

build-asan: deps
	@BUILD_ASAN=$(BUILD_ASAN) JOBS=$(JOBS) bash scripts/build-asan.sh

# Every test: C++ unit and golden tests, the shell, front-end and end-to-end tests, then the
# ASan/UBSan build and tests and bounded fuzzing (scripts/sanitizer-suites.sh).
test: build
	@BUILD=$(BUILD) BUILD_ASAN=$(BUILD_ASAN) JOBS=$(JOBS) bash scripts/run-tests.sh

test-cpp: build
	@cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

test-asan: build-asan
	@cd $(BUILD_ASAN) && ctest --output-on-failure -j$(JOBS)

# The core and its unit tests compiled with clang and libc++ (the toolchain of macOS).
check-portable: deps
	@BUILD_PORTABLE=$(BUILD_PORTABLE) JOBS=$(JOBS) bash scripts/check-portable.sh

fuzz: deps
	@bash scripts/fuzz.sh $(or $(FUZZ_SECONDS),60)

bench: build
	@bash scripts/bench.sh

run: build
	@bash scripts/run-station.sh $(MACHINE)

# The front end, built into web/dist (the shell embeds it) from config/deployment.$(KELVRA_DEPLOYMENT).json.
web: deps
	@cd web && KELVRA_DEPLOYMENT=$(KELVRA_DEPLOYMENT) npm run build --silent

clean:
	rm -rf $(BUILD) $(BUILD_ASAN) $(BUILD_FUZZ) $(BUILD_PORTABLE)
