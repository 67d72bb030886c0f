BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: setup configure build test run bench screenshots clean

setup:
	@scripts/setup.sh

configure: setup
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@cd $(BUILD) && ctest --output-on-failure --no-tests=error -j $(JOBS)

run: build
	@if [ -n "$$DISPLAY" ]; then \
	  $(BUILD)/bin/tuckbay --controls; \
	else \
	  echo "No display: the simulated desktop plays scenarios/default.json and prints what happened."; \
	  $(BUILD)/bin/tuckbay-sim --summary scenarios/default.json; \
	fi

bench: build
	@for b in $(BUILD)/bin/*_bench; do $$b; done

screenshots: build
	@$(BUILD)/bin/tuckbay-gallery --out $(BUILD)/screenshots

clean:
	rm -rf $(BUILD)
