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
	  echo "No display: a short tour of Tuckbay on a virtual one, with a picture of each step:"; \
	  data=$$(mktemp -d); \
	  xvfb-run -a -s "-screen 0 1600x1000x24" $(BUILD)/bin/tuckbay --data-dir $$data --tour $(BUILD)/tour; \
	  status=$$?; rm -rf $$data; exit $$status; \
	fi

bench: build
	@for b in $(BUILD)/bin/*_bench; do $$b; done

# Every picture to build/screenshots, and the README's own refreshed from them.
screenshots: build
	@$(BUILD)/bin/tuckbay-gallery --out $(BUILD)/screenshots
	@for picture in docs/screenshots/*.png; do cp $(BUILD)/screenshots/$$(basename $$picture) $$picture; done

clean:
	rm -rf $(BUILD)
