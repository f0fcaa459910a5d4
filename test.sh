#!/usr/bin/env bash
# Builds everything the tests need and runs every test with ctest; tests that
# open windows run under Xvfb.
source "$(dirname "$0")/scripts/common.sh"

install_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"

build="$CALDRIM_ROOT/build/test"
echo "Building the plug-in, the host and the tests in $build"
configure_and_build "$build" -DCMAKE_BUILD_TYPE=Release

cd "$build"
xvfb-run -a -s "-screen 0 1920x1080x24" ctest --output-on-failure --parallel "$JOBS"
