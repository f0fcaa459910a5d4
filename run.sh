#!/usr/bin/env bash
# Builds Caldrim.vst3 (Release), installs it into ~/.vst3 and renders a short
# test signal through the installed plug-in with the headless host.
source "$(dirname "$0")/scripts/common.sh"

install_packages "${BUILD_PACKAGES[@]}"

build="$CALDRIM_ROOT/build/release"
echo "Building Release in $build"
configure_and_build "$build" -DCMAKE_BUILD_TYPE=Release -DCALDRIM_TESTS=OFF -DCALDRIM_BENCH=OFF

mkdir -p "$HOME/.vst3"
rm -rf "$HOME/.vst3/Caldrim.vst3"
cp -r "$build/Caldrim_artefacts/Release/VST3/Caldrim.vst3" "$HOME/.vst3/"
echo "Installed $HOME/.vst3/Caldrim.vst3"

host="$build/tools/caldrim-host"
echo
echo "== What a host sees"
"$host" info "$HOME/.vst3/Caldrim.vst3"
echo
echo "== A decaying 110 Hz + 1 kHz tone through the installed plug-in"
"$host" render "$HOME/.vst3/Caldrim.vst3" --test-signal "$build/caldrim-demo-out.wav" --write-input "$build/caldrim-demo-in.wav"
echo "wrote $build/caldrim-demo-in.wav and $build/caldrim-demo-out.wav"
