BUILD ?= build
JOBS ?= $(shell nproc)
# More options for the first configuration of $(BUILD), e.g. another compiler.
CMAKE_FLAGS ?=

.PHONY: setup configure build test test-clang tsan asan run bench screenshots clean

setup:
	@scripts/setup.sh

configure: setup
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@cd $(BUILD) && ctest --output-on-failure --no-tests=error -j $(JOBS)

# The whole project and its tests built with clang, as a Mac builds it; unoptimised, which builds in half
# the time.
test-clang:
	@$(MAKE) --no-print-directory test BUILD=build-clang \
	  CMAKE_FLAGS="-DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug"

# The sanitizer runs (docs/sanitizers.md).
tsan: setup
	@JOBS=$(JOBS) scripts/sanitizer-run.sh thread

asan: setup
	@JOBS=$(JOBS) scripts/sanitizer-run.sh address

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

# Every picture to build/screenshots, then the same in German and in the pseudo-locale into
# build/screenshots/de and build/screenshots/pseudo; the README's own are refreshed from the English ones
# (all but the Linux desktop's, which the gallery does not take).
screenshots: build
	@$(BUILD)/bin/tuckbay-gallery --locale en --out $(BUILD)/screenshots
	@for locale in de pseudo; do $(BUILD)/bin/tuckbay-gallery --locale $$locale --out $(BUILD)/screenshots/$$locale; done
	@for picture in docs/screenshots/*.png; do \
	  shot=$(BUILD)/screenshots/$$(basename $$picture); if [ -f $$shot ]; then cp $$shot $$picture; fi; \
	done

clean:
	rm -rf $(BUILD)
