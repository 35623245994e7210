#!/usr/bin/env bash
# Fresh machine to installed plug-in: installs the dependencies, builds
# Corvalen.vst3 in Release and installs it into ~/.vst3.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

jobs=$(nproc)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build --target Corvalen_VST3 -j "$jobs"

bundle=build/plugin/Corvalen_artefacts/Release/VST3/Corvalen.vst3
mkdir -p "$HOME/.vst3"
rm -rf "$HOME/.vst3/Corvalen.vst3"
cp -r "$bundle" "$HOME/.vst3/"
echo "Installed $HOME/.vst3/Corvalen.vst3"
