#!/usr/bin/env bash
# One end-to-end road, as a tester runs the built client on the embedded local
# deployment (no server):
#   main_road.sh ROAD GAMECENTER RESDIR WORKDIR
# ROAD names tests/app/e2e/roads/ROAD.sh; the steps and checks it uses are in lib.sh.
# Exit 0: passed, anything else: failed.
set -uo pipefail
mode=$1 bin=$2 res=$3 work=$4
here=$(cd "$(dirname "$0")" && pwd)
[ -f "$here/roads/$mode.sh" ] || { echo "unknown road $mode"; exit 2; }
rm -rf "$work" && mkdir -p "$work/data"
cd "$work"
# shellcheck source=lib.sh
source "$here/lib.sh"
# shellcheck disable=SC1090
source "$here/roads/$mode.sh"
echo "PASS: $mode"
