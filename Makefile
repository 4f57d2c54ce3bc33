# Set-up, build and test in one step each. See README.md.
BUILD     ?= build
SANITIZE_BUILD ?= build-sanitize
PACKAGE_BUILD ?= build-package
PREFIX    ?= /usr/local
JOBS      ?= $(shell nproc)
# Benchmarks are built only for `make bench` (or BENCH=ON).
BENCH     ?= OFF

# Debian packages, one group a line.
PACKAGES  := cmake make ninja-build g++ qt6-base-dev libgl-dev librsvg2-bin
PACKAGES  += libgtest-dev libgmock-dev libbenchmark-dev locales
PACKAGES  += xvfb xauth x11-utils imagemagick xdotool libx11-dev libxcb1-dev fonts-liberation2 fonts-comic-neue
PACKAGES  += desktop-file-utils appstream at-spi2-core dbus-x11 python3-pyatspi
PACKAGES  += dpkg-dev lintian clang-format
# Qt's own texts (context menus, dialogs) in German; Qt Linguist's tools, which compile the
# program's translations (data/translations) into it.
PACKAGES  += qt6-translations-l10n qt6-l10n-tools qt6-tools-dev
# The manual pages, checked as man renders them.
PACKAGES  += man-db
# The diagram window: Qt Charts (which needs Qt OpenGL's headers) and SVG export.
PACKAGES  += qt6-charts-dev libqt6opengl6-dev qt6-svg-dev
# The diagram's exports as other programs read them: rsvg-convert (librsvg2-bin, above)
# draws the SVG, pdftotext reads the printed PDF.
PACKAGES  += poppler-utils

# No "Entering directory" lines from the make that cmake --build runs.
MAKEFLAGS += --no-print-directory

# A new build tree is generated for Ninja, which compiles a target's sources while the
# libraries it links are still being compiled (make waits for each library); a tree
# generated before keeps the generator it has.
generator = $(if $(wildcard $(1)/CMakeCache.txt),,-G Ninja)

.PHONY: all deps configure build run test test-sanitize bench package install clean format

all: build

# Installs only what is missing, so a second call costs a few dpkg queries.
deps:
	@missing=""; \
	for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" -ne 0 ]; then \
	    echo "Missing Debian packages:$$missing"; \
	    echo "Install them as root: sudo apt-get install$$missing"; exit 1; \
	  fi; \
	  echo "Installing:$$missing"; \
	  apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $$missing >/dev/null; \
	fi; \
	if ! locale -a 2>/dev/null | grep -qix 'de_DE.utf8'; then \
	  if [ "$$(id -u)" -ne 0 ]; then echo "Generate the locale de_DE.UTF-8 as root: localedef -i de_DE -f UTF-8 de_DE.UTF-8"; exit 1; fi; \
	  echo "Generating the locale de_DE.UTF-8 (the program's own)"; \
	  localedef -i de_DE -f UTF-8 de_DE.UTF-8; \
	fi

configure: deps
	@cmake -S . -B $(BUILD) $(call generator,$(BUILD)) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELQUOR_BENCH=$(BENCH) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Only the program: the test suites are built by `make test`.
run: configure
	@cmake --build $(BUILD) -j $(JOBS) --target velquor
	./$(BUILD)/src/velquor

test: build
	@scripts/check-format.sh
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The suite again, built with AddressSanitizer and UndefinedBehaviorSanitizer: every test
# that runs the build's compiled code (the package, the translations and the desktop files'
# checks run in `make test` only). Any report fails the process that made it: ASan and UBSan
# stop at the first finding, and LeakSanitizer checks every test process at its exit, also
# the test listing that runs during the build. tests/sanitize/lsan.supp holds the only leaks
# let through, each traced to a system library. The monkey test explores a new seed each
# time; its seed and figures are printed at the end.
test-sanitize: export ASAN_OPTIONS := detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1
test-sanitize: export UBSAN_OPTIONS := print_stacktrace=1:halt_on_error=1
test-sanitize: export LSAN_OPTIONS := suppressions=$(CURDIR)/tests/sanitize/lsan.supp:print_suppressions=0
test-sanitize: deps
	@cmake -S . -B $(SANITIZE_BUILD) $(call generator,$(SANITIZE_BUILD)) -DCMAKE_BUILD_TYPE=Debug -DVELQUOR_SANITIZE=ON >/dev/null
	@cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && { QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS); \
	  status=$$?; grep -h '^\[monkey\]' Testing/Temporary/LastTest.log || true; exit $$status; }

bench: BENCH := ON
bench: build
	bench/run_all.sh $(BUILD)

# The Debian package, from a release build of the program alone, stripped; it lands in
# $(PACKAGE_BUILD)/. Install it with: sudo apt install ./$(PACKAGE_BUILD)/velquor_*.deb
package: deps
	@cmake -S . -B $(PACKAGE_BUILD) $(call generator,$(PACKAGE_BUILD)) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
	@cmake --build $(PACKAGE_BUILD) -j $(JOBS)
	@cd $(PACKAGE_BUILD) && { cpack -G DEB >cpack.log || { cat cpack.log; exit 1; }; }
	@ls $(PACKAGE_BUILD)/velquor_*.deb

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(PACKAGE_BUILD)

# Formats every C++ source with clang-format (.clang-format); `make test` checks it.
format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i
