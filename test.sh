#!/usr/bin/env bash
# Builds what the tests need and runs every test with ctest, windows under Xvfb:
#   1. the engine, editor and bundle tests on a Release build;
#   2. the fuzzers and the window-lifetime tests under ASan and UBSan (clang);
#   3. a host saving and restoring the state on its own thread, under
#      ThreadSanitizer (clang);
#   4. the Windows x64 module, cross-built with MinGW-w64 and run under Wine.
source "$(dirname "$0")/scripts/common.sh"

install_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"

# Tests never touch the real profile; ctest runs under this throwaway home too.
export HOME="$(mktemp -d)"
trap 'rm -rf "$HOME"' EXIT

in_xvfb()
{
    xvfb-run -a -s "-screen 0 2560x1440x24" "$@"
}

release="$CALDRIM_ROOT/build/test"
echo "== Release: plug-in, host, tests and benchmarks in $release"
configure_and_build "$release" -DCMAKE_BUILD_TYPE=Release
(cd "$release" && in_xvfb ctest --output-on-failure --parallel "$JOBS")

sanitized="$CALDRIM_ROOT/build/fuzz"
echo "== Sanitized: fuzzers and window-lifetime tests in $sanitized"
CC=clang CXX=clang++ configure "$sanitized" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCALDRIM_FUZZ=ON -DCALDRIM_TESTS=ON -DCALDRIM_PLUGIN=OFF -DCALDRIM_HOST=OFF -DCALDRIM_BENCH=OFF
build "$sanitized" state_fuzzer preset_fuzzer editor_tests
(cd "$sanitized" && in_xvfb ctest --output-on-failure -R '^(state_fuzzer|preset_fuzzer)|^EditorLifetime\.')

threads="$CALDRIM_ROOT/build/tsan"
echo "== ThreadSanitizer: state saved and restored on a host thread in $threads"
CC=clang CXX=clang++ configure "$threads" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCALDRIM_TSAN=ON -DCALDRIM_TESTS=ON -DCALDRIM_PLUGIN=OFF -DCALDRIM_HOST=OFF -DCALDRIM_BENCH=OFF
build "$threads" host_thread_tests
# Any report fails the run, whichever code it names.
(cd "$threads" && TSAN_OPTIONS="halt_on_error=1 exitcode=66" in_xvfb ctest --output-on-failure -R '^HostThreads\.')

echo "== Windows x64 under Wine"
"$CALDRIM_ROOT/scripts/test-windows.sh" "$release"
