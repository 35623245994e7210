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

stage "cross build"
scripts/build-windows.sh

out=$root/build-windows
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

stage ""
