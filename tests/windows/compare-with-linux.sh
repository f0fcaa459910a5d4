#!/usr/bin/env bash
# Runs the Linux and the Windows build of the headless host side by side, each
# on its own build of the plug-in, and compares what they report. ctest passes
# the programs and folders in the environment (CMakeLists.txt beside this file).
#
#   compare-with-linux.sh info
#   compare-with-linux.sh render NAME [render options...]
#   compare-with-linux.sh restored NAME [render options...]
#   compare-with-linux.sh screenshot
set -euo pipefail

linux_bundle="$(ls -d "$LINUX_BUILD"/Caldrim_artefacts/*/VST3/Caldrim.vst3 | head -1)"
linux_host="$LINUX_BUILD/tools/caldrim-host"
mkdir -p "$WORK"

# Wine maps the Unix root to drive Z:; Windows programs end their lines with
# a carriage return.
run_windows()
{
    "$WINE_RUN" "$@" | tr -d '\r'
}

editor_size()
{
    sed -n 's/^saved the \([0-9]* x [0-9]*\) editor.*/\1/p'
}

case "$1" in
    info)
        "$linux_host" info "$linux_bundle" >"$WORK/linux-info.txt"
        run_windows "$WINDOWS_HOST" info "Z:$WINDOWS_BUNDLE" >"$WORK/windows-info.txt"
        diff -u "$WORK/linux-info.txt" "$WORK/windows-info.txt"
        grep -qx "parameters  19" "$WORK/windows-info.txt"
        echo "Both hosts report the same description and 19 parameters."
        ;;
    render | restored)
        mode="$1"
        name="$2"
        shift 2
        linux_options=("$@")
        windows_options=("$@")
        if [ "$mode" = restored ]; then
            # The Windows plug-in is set only by the state the Linux one stored.
            linux_options+=(--save-state "$WORK/$name-state.bin")
            windows_options=(--load-state "Z:$WORK/$name-state.bin")
        fi
        # Both render the one input file, so only the plug-ins can differ.
        "$linux_host" render "$linux_bundle" --test-signal "$WORK/$name-linux.wav" \
            --write-input "$WORK/$name-input.wav" "${linux_options[@]}" >/dev/null
        run_windows "$WINDOWS_HOST" render "Z:$WINDOWS_BUNDLE" \
            "Z:$WORK/$name-input.wav" "Z:$WORK/$name-windows.wav" "${windows_options[@]}" >/dev/null
        run_windows "$WAV_DIFFERENCE" "Z:$WORK/$name-linux.wav" "Z:$WORK/$name-windows.wav" "$TOLERANCE" \
            | tee "$WORK/$name-difference.txt"
        ;;
    screenshot)
        linux="$("$linux_host" screenshot "$linux_bundle" "$WORK/linux-editor.png")"
        windows="$(run_windows "$WINDOWS_HOST" screenshot "Z:$WINDOWS_BUNDLE" "Z:$SCREENSHOT")"
        echo "$windows"
        [ -s "$SCREENSHOT" ]
        [ "$(editor_size <<<"$windows")" = "$(editor_size <<<"$linux")" ]
        ;;
    *)
        echo "usage: compare-with-linux.sh info | render NAME [options...] | restored NAME [options...] | screenshot" >&2
        exit 2
        ;;
esac
