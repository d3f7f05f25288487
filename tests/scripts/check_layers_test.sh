#!/usr/bin/env bash
# scripts/check_layers on small trees: one file including one header, and
# whether the check lets it pass or names the file and line.
set -uo pipefail
check=$(cd "$(dirname "$0")/../.." && pwd)/scripts/check_layers
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

failures=0
n=0
# from-file | included header | expected ("ok" or the text the failure must show)
while IFS='|' read -r from header expected; do
  [[ -z $from || $from == \#* ]] && continue
  root=$scratch/case$((++n))
  mkdir -p "$root/src/$(dirname "$from")" "$root/src/$(dirname "$header")"
  touch "$root/src/$header"
  printf '#include <vector>\n#include "%s"\n' "$header" >"$root/src/$from"
  out=$(bash "$check" "$root" 2>&1)
  rc=$?
  if [[ $expected == ok ]]; then
    [[ $rc -eq 0 ]] || { echo "FAIL $from -> $header: expected to pass, got: $out"; failures=$((failures + 1)); }
  elif [[ $rc -eq 0 || $out != *"$expected"* ]]; then
    echo "FAIL $from -> $header: expected failure with '$expected', got (rc $rc): $out"
    failures=$((failures + 1))
  fi
done <<'CASES'
hall/uibehave_3/mgrs/A.cpp|hall/uibehave_3/ui/prompts/ToastLayer.h|src/hall/uibehave_3/mgrs/A.cpp:2: hall_core may not include
hall/common/A.h|hall/uibehave_3/ui/zeph/LoginScene.h|src/hall/common/A.h:2:
hall/uibehave_3/ui/A.cpp|hall/uibehave_3/mgrs/HallEventMgr.h|ok
marlinor/Common/A.cpp|marlinor/Game/views/Config/X.h|marlinor_common may not include
marlinor/Common/A.cpp|hall/uibehave_3/ui/prompts/ToastLayer.h|marlinor_common may not include
marlinor/Hall/A.cpp|marlinor/Game/views/scene/GameScene.h|marlinor_lobby may not include
marlinor/Game/views/A.cpp|marlinor/Hall/BtnTask.h|ok
marlinor/Game/A.cpp|hall/uibehave_3/ui/prompts/ToastLayer.h|marlinor_game may not include
runtime/A.cpp|engine/desktop/Window.h|runtime may not include
engine/A.cpp|runtime/Runtime.h|engine may not include
app/A.cpp|marlinor/Game/views/scene/GameScene.h|ok
hall/A.cpp|core/Log.h|src/hall/A.cpp: in no layer
CASES
exit $((failures > 0))
