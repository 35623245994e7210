#!/usr/bin/env bash
# Builds the Windows x64 Corvalen.vst3 and its test programs (build-windows.sh)
# and proves them under Wine: the DLL's exports, imports and symbols; the unit
# and host-side tests under wine64; the hosted Windows bundle against the hosted
# Linux bundle of build/ on the same inputs. Every Wine program runs with a
# fresh WINEPREFIX and a scratch HOME (Wine links the prefix's Documents to
# $HOME/Documents) on a virtual X display (Wine has no window driver without one).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

stage_start=$SECONDS
stage() # name: prints the time the previous stage took, then the next stage's name
{
    [ -z "${stage_name:-}" ] || echo "-- $stage_name: $((SECONDS - stage_start)) s"
    stage_name=$1
    stage_start=$SECONDS
    [ -z "$1" ] || echo "== Windows: $1"
}

out=$root/build-windows
mkdir -p "$out"

# The cross build's compiler output (the framework's own warnings under MinGW's
# GCC) goes to a log, shown when the build fails.
stage "cross build"
if ! scripts/build-windows.sh > "$out/build.log" 2>&1; then
    tail -n 100 "$out/build.log"
    echo "the Windows build failed (log: $out/build.log)"
    exit 1
fi
tail -n 1 "$out/build.log"
bundle=$out/plugin/Corvalen_artefacts/Release/VST3/Corvalen.vst3
dll=$bundle/Contents/x86_64-win/Corvalen.vst3
objdump=x86_64-w64-mingw32-objdump

stage "exports, imports and symbols of the DLL"
"$objdump" -p "$dll" > "$out/dll-headers.txt"
exports=$(awk '/\[Ordinal\/Name Pointer\] Table/ {on = 1; next} on && /^\t\[/ {print $NF; next} on {exit}' \
          "$out/dll-headers.txt" | sort | tr '\n' ' ')
if [ "$exports" != "ExitDll GetPluginFactory InitDll " ]; then
    echo "the DLL exports \"$exports\", not ExitDll GetPluginFactory InitDll"
    exit 1
fi
# The C++ runtime, libgcc and winpthread are linked in: only Windows' own DLLs may be imported.
system_dlls=(advapi32.dll comdlg32.dll dxgi.dll gdi32.dll imm32.dll kernel32.dll msvcrt.dll ole32.dll
             oleaut32.dll shell32.dll shlwapi.dll user32.dll version.dll wininet.dll winmm.dll ws2_32.dll
             wsock32.dll rpcrt4.dll opengl32.dll dwrite.dll d2d1.dll comctl32.dll)
imports=$(awk '/DLL Name:/ {print tolower($3)}' "$out/dll-headers.txt" | sort -u)
for name in $imports; do
    case " ${system_dlls[*]} " in
        *" $name "*) ;;
        *) echo "the DLL imports $name, which is not a Windows system DLL"; exit 1 ;;
    esac
done
if "$objdump" -h "$dll" | grep -q '\.debug_'; then
    echo "the shipped DLL carries debug sections"
    exit 1
fi
if [ "$("$objdump" -t "$dll" | grep -c '^\[')" -ne 0 ]; then
    echo "the shipped DLL carries a symbol table"
    exit 1
fi
echo "exports: $exports"
echo "imports: $(echo $imports)"

# One Wine program: a fresh WINEPREFIX and HOME (with a Documents folder, which
# the prefix's Documents then links to), on its own virtual X display.
# Runs in the build folder; leaves the scratch folder in $scratch for the caller.
wine_run() # log program args...
{
    local log=$1
    shift
    scratch=$(mktemp -d "${TMPDIR:-/tmp}/corvalen-wine-XXXXXX")
    scratches+=("$scratch")
    mkdir -p "$scratch/home/Documents"
    if ! (cd "$out" && HOME=$scratch/home WINEPREFIX=$scratch/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" \
            timeout "${CORVALEN_WINE_TIMEOUT:-900}" xvfb-run -a -s "-screen 0 1920x1080x24" \
            /usr/lib/wine/wine64 "$@" > "$log" 2>&1); then
        tail -n 80 "$log"
        echo "failed under Wine: $* (log: $log)"
        return 1
    fi
    grep -E '^\[  (PASSED|SKIPPED|FAILED) ' "$log" || tail -n 3 "$log"
}
scratches=()
trap 'rm -rf "${scratches[@]}"' EXIT

# Wine 8 has no IDXGIOutput::WaitForVBlank, and JUCE on Windows waits for a
# vblank before it acts on repaint(): the tests that wait for a repaint are
# left out here, and only here.
repaint_timing=FilmStripDisplay.repaintsInItsWindowWhenTheKnobMoves
repaint_timing+=:FilmStripDisplay.withoutFramesOrImagePaintsNothingButStillRepaintsOnChange
repaint_timing+=:FilmStripComponent.onceGivenAStripRepaintsItsWindowAt30Hz
repaint_timing+=:FadeinPopupSliderInWindow.bubbleShowsTheSliderTextAndRepaintsOnEveryValueChange

# The golden render fingerprints are of the Linux build's bits: Windows' C
# runtime atan differs in the last bit, so the Windows renders are held to the
# Linux ones within a tolerance below instead, and the golden test is left out here.
linux_bits=GoldenRender.*

for program in ${CORVALEN_WINE_TESTS-processor/ProcessorTests editor/EditorTests host/HostTests}; do
    stage "$(basename "$program") under Wine"
    filter=()
    case $program in
        editor/EditorTests) filter=(--gtest_filter="-$repaint_timing") ;;
        host/HostTests) filter=(--gtest_filter="-$linux_bits") ;;
    esac
    wine_run "$out/$(basename "$program").log" "tests/$program.exe" "${filter[@]}"
done

stage "the Windows bundle against the Linux bundle"
# The Linux side: the Release build in build/ (scripts/test.sh has just built it).
[ -f build/build.ninja ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build build --target corvalen_describe -j "${CORVALEN_JOBS:-$(nproc)}" > /dev/null
compare=$out/compare
rm -rf "$compare"
mkdir -p "$compare"
cases=$root/tests/platforms/render-cases.txt
linux_home=$(mktemp -d)
scratches+=("$linux_home")
HOME=$linux_home build/tools/render/corvalen_describe --out "$compare/linux" --cases "$cases" > "$compare/linux.log"
# Wine shows the build machine's root as Z:.
winpath() { echo "Z:$(realpath "$1" | tr / '\\')"; }
wine_run "$compare/windows.log" tools/render/corvalen_describe.exe \
    --out "$(winpath "$compare")\\windows" --cases "$(winpath "$cases")" --editor
python3 scripts/compare-platforms.py "$compare/linux" "$compare/windows" 1e-5 "$root/tests/platforms/render-tolerances.txt"

stage "the Windows locations of presets and editor settings"
# The run above loaded the plug-in and opened its editor once in a fresh profile.
documents=$scratch/home/Documents
presets=$documents/Veltrane/Presets/Corvalen
settings=$scratch/prefix/drive_c/ProgramData/Corvalen/Corvalen.settings
[ "$(readlink -f "$scratch/prefix/drive_c/users/$(id -un)/Documents")" = "$(readlink -f "$documents")" ] \
    || { echo "the Wine profile's Documents is not $documents"; exit 1; }
[ -f "$presets/Default.rcp" ] || { echo "no Default.rcp in $presets"; ls -R "$documents"; exit 1; }
[ -f "$settings" ] || { echo "no editor settings file at $settings"; find "$scratch/prefix/drive_c" -iname '*corvalen*'; exit 1; }
grep -q sizeRatio "$settings" || { echo "the settings file holds no sizeRatio"; cat "$settings"; exit 1; }
others=$(find "$scratch/prefix/drive_c" -iname '*.settings' ! -path "$settings")
[ -z "$others" ] || { echo "other settings files: $others"; exit 1; }
echo "presets: Documents\\Veltrane\\Presets\\Corvalen\\Default.rcp"
echo "editor settings: C:\\ProgramData\\Corvalen\\Corvalen.settings"

stage ""
echo "Windows checks passed in $SECONDS s"
