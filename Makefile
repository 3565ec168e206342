# Thin wrapper around CMake and CTest; see README.md.
BUILD_DIR ?= build
ARGS ?=
PREFIX ?= /usr/local
DESTDIR ?=
# The packager's build: Release with Debian's compiler flags, warnings not fatal, no tests.
PACKAGE_DIR := $(BUILD_DIR)/package

# Every Debian package the project needs to build, test and benchmark it.
PACKAGES := g++ make cmake ninja-build ccache pkg-config git clang-format \
	qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgl-dev \
	libjpeg62-turbo-dev libxml2-dev libgtest-dev libgmock-dev desktop-file-utils \
	fonts-dejavu-core adwaita-icon-theme time coreutils python3 midicsv dash busybox par2 libgf-complete-dev \
	libssl-dev zlib1g-dev rhash strace xfsprogs appstream groff-base man-db bash-completion libglib2.0-bin file \
	genisoimage zsh fish nlohmann-json3-dev wine64 \
	dbus-daemon
# Only `make package` needs these; the packages it brings are left out of everyday builds.
PACKAGE_TOOLS := dpkg-dev lintian
# Only `make look-tools` installs these: a virtual display, a window manager, input and screenshots
# for looking at the window by hand. No test uses them.
LOOK_TOOLS := xvfb xauth xdotool imagemagick openbox
# Only `make fuzz` needs these: clang and its libFuzzer and sanitizer runtimes.
FUZZ_TOOLS := clang libclang-rt-14-dev

# The sanitizer builds: ASan and UBSan for the whole suite, TSan for the threaded engine and tool.
SANITIZE_DIR := build-sanitize
TSAN_DIR := build-tsan
# GCC's maybe-uninitialized analysis misfires on the sanitizers' instrumented code, so it stays
# off in these two builds; the everyday build keeps it.
SANITIZER_WARNINGS := -Wno-maybe-uninitialized
ASAN_FLAGS := -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer $(SANITIZER_WARNINGS)
# The fuzzing harnesses: clang, the libraries with coverage for libFuzzer, ASan and UBSan.
FUZZ_DIR := build-fuzz
FUZZ_SECONDS ?= 20
FUZZ_FLAGS := -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer

.PHONY: deps look-tools build run test sanitize tsan fuzz bench format clean install package

deps:
	@missing=""; \
	for p in $(PACKAGES); do \
		dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
		if [ "$$(id -u)" != 0 ]; then \
			echo "Missing packages. Run as root:"; \
			echo "  apt-get update && apt-get install -y$$missing"; \
			exit 1; \
		fi; \
		apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends$$missing; \
	fi

look-tools: PACKAGES += $(LOOK_TOOLS)
look-tools: deps

# Our own builds treat warnings as errors, also in a build folder configured before the option.
build: deps
	@grep -q '^PARCELON_WERROR:BOOL=ON' $(BUILD_DIR)/CMakeCache.txt 2>/dev/null || \
		cmake -S . -B $(BUILD_DIR) -G Ninja -DPARCELON_WERROR=ON
	cmake --build $(BUILD_DIR) --parallel

install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD_DIR) --prefix "$(PREFIX)"

package: PACKAGES += $(PACKAGE_TOOLS)
package: deps
	CXXFLAGS="$$(dpkg-buildflags --get CXXFLAGS) $$(dpkg-buildflags --get CPPFLAGS)" \
	LDFLAGS="$$(dpkg-buildflags --get LDFLAGS)" \
		cmake -S . -B $(PACKAGE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DPARCELON_TESTS=OFF
	cmake --build $(PACKAGE_DIR) --parallel
	rm -f $(BUILD_DIR)/brimvale-parcelon_*.deb
	cd $(PACKAGE_DIR) && cpack -B "$(abspath $(BUILD_DIR))"
	lintian --fail-on error $(BUILD_DIR)/brimvale-parcelon_*.deb

run: build
	$(BUILD_DIR)/bparcelon $(ARGS)

# Tests never see the real user's settings, desktop or display: $(call in_test_home,COMMAND).
define in_test_home
tmp=$$(mktemp -d); \
mkdir -p $$tmp/config $$tmp/data $$tmp/cache $$tmp/runtime; chmod 700 $$tmp/runtime; \
HOME=$$tmp XDG_CONFIG_HOME=$$tmp/config XDG_DATA_HOME=$$tmp/data XDG_CACHE_HOME=$$tmp/cache \
XDG_RUNTIME_DIR=$$tmp/runtime QT_QPA_PLATFORM=offscreen $(1); \
rc=$$?; rm -rf $$tmp; exit $$rc
endef

test: build
	@$(call in_test_home,ctest --test-dir $(BUILD_DIR) --output-on-failure --parallel 2)

# The whole suite built with ASan and UBSan; the first report ends the test that made it. Leak
# checks stay off: they cannot run under strace, which some tests drive the program with. The
# safety harnesses stay out: they fail each system call in turn, the sanitizers' own among them.
sanitize: deps
	@grep -q '^PARCELON_WERROR:BOOL=ON' $(SANITIZE_DIR)/CMakeCache.txt 2>/dev/null || \
		cmake -S . -B $(SANITIZE_DIR) -G Ninja -DPARCELON_WERROR=ON "-DCMAKE_CXX_FLAGS=$(ASAN_FLAGS)"
	cmake --build $(SANITIZE_DIR) --parallel
	@$(call in_test_home,UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ASAN_OPTIONS=detect_leaks=0 \
		ctest --test-dir $(SANITIZE_DIR) --output-on-failure --parallel 2 --exclude-regex "^safety_")

# The engine's and parcelon's tests built with TSan: the copier, the digests' threads, stop
# signals. The window's tests stay out: Debian's Qt is not built for TSan, so its own
# cross-thread hand-offs would be reported. The tool's tests start it on a terminal with forkpty
# from a test program that has threads already; the child only execs, so that fork is allowed.
tsan: deps
	@grep -q '^PARCELON_WERROR:BOOL=ON' $(TSAN_DIR)/CMakeCache.txt 2>/dev/null || \
		cmake -S . -B $(TSAN_DIR) -G Ninja -DPARCELON_WERROR=ON "-DCMAKE_CXX_FLAGS=-fsanitize=thread $(SANITIZER_WARNINGS)"
	cmake --build $(TSAN_DIR) --parallel --target test_engine test_cli parcelon
	@$(call in_test_home,TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:die_after_fork=0 \
		sh -c '$(TSAN_DIR)/tests/test_engine && $(TSAN_DIR)/tests/test_cli')

# Each harness of tests/fuzz runs FUZZ_SECONDS from its seed corpus; any finding fails. Warnings
# stay warnings here: clang's differ from the compiler of the everyday build.
fuzz: PACKAGES += $(FUZZ_TOOLS)
fuzz: deps
	@grep -q '^PARCELON_FUZZ:BOOL=ON' $(FUZZ_DIR)/CMakeCache.txt 2>/dev/null || \
		cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
			-DPARCELON_FUZZ=ON -DPARCELON_TESTS=OFF "-DCMAKE_CXX_FLAGS=$(FUZZ_FLAGS)"
	cmake --build $(FUZZ_DIR) --parallel --target fuzzers
	@$(call in_test_home,tests/fuzz/run-fuzzers.sh $(FUZZ_DIR) $(FUZZ_SECONDS))

bench: build
	@if [ -x bench/run.sh ]; then bench/run.sh $(BUILD_DIR); else echo "no benchmarks yet"; fi

format:
	git ls-files --cached --others --exclude-standard '*.cpp' '*.h' | xargs -r clang-format -i

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(TSAN_DIR) $(FUZZ_DIR)
