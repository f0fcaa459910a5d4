#!/usr/bin/env bash
# Cross-builds the 64-bit Windows Caldrim.vst3 and the headless host with
# MinGW-w64 into build/windows and tests them under Wine: the module's version
# resource, entry points and imports, and the Windows host's description,
# renders and editor screenshot against those of the Linux build.
#
#   scripts/test-windows.sh [LINUX_BUILD_DIR]
#
# LINUX_BUILD_DIR is a Linux build folder configured with CALDRIM_HOST=ON (as
# test.sh's is); only its caldrim-host and plug-in are brought up to date.
# Without it, a Linux build is made in build/windows-linuxref.
source "$(dirname "$0")/common.sh"

WINDOWS_PACKAGES=(
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    mingw-w64-x86-64-dev libz-mingw-w64-dev
    dpkg-dev googletest
    wine wine64 xvfb xauth
)
install_packages "${BUILD_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}"

windows_build="$CALDRIM_ROOT/build/windows"

if [ $# -gt 0 ]; then
    linux_build="$(cd "$1" && pwd)"
    echo "Bringing the Linux host and plug-in in $linux_build up to date"
    log="$windows_build/linux-build.log"
    mkdir -p "$windows_build"
    if ! cmake --build "$linux_build" --parallel "$JOBS" --target Caldrim_VST3 caldrim-host >"$log" 2>&1; then
        tail -20 "$log" >&2
        echo "Building caldrim-host and Caldrim_VST3 in $linux_build failed; the whole log is $log" >&2
        exit 1
    fi
else
    linux_build="$CALDRIM_ROOT/build/windows-linuxref"
    echo "Building the Linux host and plug-in in $linux_build"
    configure_and_build "$linux_build" -DCMAKE_BUILD_TYPE=Release \
        -DCALDRIM_TESTS=OFF -DCALDRIM_BENCH=OFF -DCALDRIM_HOST=ON
fi

echo "Cross-building the Windows plug-in, host and tests in $windows_build"
build_start=$SECONDS
"$CALDRIM_ROOT/scripts/windows-deps.sh" "$windows_build/deps"
configure_and_build "$windows_build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$CALDRIM_ROOT/cmake/mingw-w64-x86_64.cmake" \
    -DCALDRIM_WINDOWS_DEPS="$windows_build/deps/prefix" \
    -DCALDRIM_LINUX_BUILD="$linux_build" \
    -DCALDRIM_TESTS=OFF -DCALDRIM_BENCH=OFF -DCALDRIM_HOST=ON
build_seconds=$((SECONDS - build_start))

echo "Testing under Wine"
comparison="$windows_build/linux-comparison"
rm -f "$comparison"/*-difference.txt "$windows_build/windows-editor.png"
cd "$windows_build"
status=0
xvfb-run -a -s "-screen 0 1920x1080x24" ctest --output-on-failure --parallel "$JOBS" || status=$?

largest="$(cat "$comparison"/*-difference.txt 2>/dev/null \
    | sed -n 's/^max difference \([^ ]*\) .*/\1/p' | sort -g | tail -1)"

echo
echo "Windows x64 summary"
printf "  cross-build time:  %d min %02d s (dependencies, plug-in, host and tests; %s jobs)\n" \
    $((build_seconds / 60)) $((build_seconds % 60)) "$JOBS"
echo "  module:            $windows_build/Caldrim_artefacts/Release/VST3/Caldrim.vst3/Contents/x86_64-win/Caldrim.vst3"
echo "  largest Linux/Windows sample difference: ${largest:-not measured}"
if [ -f "$windows_build/windows-editor.png" ]; then
    echo "  editor screenshot: $windows_build/windows-editor.png"
fi
exit "$status"
