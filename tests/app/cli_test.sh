#!/usr/bin/env bash
# Runs the built client as a tester would and checks what it leaves behind.
#   cli_test.sh MODE GAMECENTER WORKDIR
# Exit 0: passed, 77: skipped (a tool is missing), anything else: failed.
set -uo pipefail
mode=$1 bin=$2 work=$3
rm -rf "$work" && mkdir -p "$work/data"
cd "$work"
fail() { echo "FAIL: $*"; echo "--- stdout"; cat out.txt 2>/dev/null; echo "--- stderr"; cat err.txt 2>/dev/null; exit 1; }

case $mode in
  headless-dump)
    # No display at all: the dump is the running scene's tree, one node a line.
    env -u DISPLAY -u WAYLAND_DISPLAY "$bin" --headless --fast --seconds 5 --dump-scene --data data >out.txt 2>err.txt
    rc=$?
    [ $rc -eq 0 ] || fail "exit code $rc"
    head -n1 out.txt | grep -Eq '^[A-Za-z_][A-Za-z0-9_]* ".*" (visible|hidden)' || fail "no scene tree on stdout"
    grep -q "stopped after 5.00 s of client time" err.txt || fail "did not run 5 s of client time"
    ;;
  no-display)
    # Without --headless and without a display the client runs headless by
    # itself, quietly: no display library complains first.
    env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER "$bin" --fast --seconds 1 --dump-scene \
      --data data >out.txt 2>err.txt
    rc=$?
    [ $rc -eq 0 ] || fail "exit code $rc"
    grep -q "running headless" err.txt || fail "did not fall back to headless"
    grep -v "^\[" err.txt | grep -q . && fail "lines that are not the client's own log"
    [ -s out.txt ] || fail "no scene tree"
    # A screenshot asked for with no display to take it from is refused at once.
    env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER "$bin" --seconds 60 --screenshot s.png \
      --data data >out.txt 2>err.txt
    rc=$?
    [ $rc -eq 2 ] || fail "--screenshot with no display: exit code $rc"
    grep -q "stopped after" err.txt && fail "--screenshot with no display ran the session first"
    ;;
  failed-step)
    echo '{"steps": [{"wait": 0.2}, {"tap": "no_such_widget"}]}' >script.json
    "$bin" --headless --fast --seconds 10 --input script.json --data data >out.txt 2>err.txt
    rc=$?
    [ $rc -ne 0 ] || fail "a failed step exited 0"
    grep -q 'step 2 (tap "no_such_widget") failed' err.txt || fail "the failed step was not named"
    ;;
  xvfb-screenshot)
    command -v xvfb-run >/dev/null || { echo "xvfb-run is not installed: skipped"; exit 77; }
    # A real X display, whatever the suite's SDL_VIDEODRIVER says. The X and GL
    # client libraries keep a few allocations to the end of the process, which
    # is no fault of ours, so leak checking is off for this one run.
    SDL_VIDEODRIVER=x11 ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" \
      xvfb-run -a -s "-screen 0 1600x900x24" "$bin" --seconds 2 --screenshot out.png --data data >out.txt 2>err.txt
    rc=$?
    [ $rc -eq 0 ] || fail "exit code $rc"
    grep -q "window on x11" err.txt || fail "no window was opened"
    grep -q "^ALSA lib" err.txt && fail "the sound library printed its probes of a missing card"
    [ -s out.png ] || fail "no screenshot written"
    [ "$(head -c 8 out.png | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "out.png is not a PNG"
    # The picture has the window's shape: the design resolution's 1364:768.
    w=$(( 16#$(od -An -tx1 -j16 -N4 out.png | tr -d ' \n') ))
    h=$(( 16#$(od -An -tx1 -j20 -N4 out.png | tr -d ' \n') ))
    [ "$h" -gt 0 ] && [ $(( w * 768 / h )) -ge 1360 ] && [ $(( w * 768 / h )) -le 1368 ] || fail "screenshot is ${w}x${h}"
    ;;
  xvfb-scene-json)
    command -v xvfb-run >/dev/null || { echo "xvfb-run is not installed: skipped"; exit 77; }
    # The login scene with a dialog opened by its registered name, its frame and scene saved together.
    echo '{"steps": [{"wait": 0.5}, {"open": "GuestGuideLayer"}, {"wait": 0.5}]}' >script.json
    SDL_VIDEODRIVER=x11 ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" \
      xvfb-run -a -s "-screen 0 1920x1080x24" "$bin" --seconds 2 --input script.json --screenshot out.png \
      --scene-json scene.json --data data >out.txt 2>err.txt
    rc=$?
    [ $rc -eq 0 ] || fail "exit code $rc"
    python3 - <<'PY' || fail "scene.json is not the frame's scene"
import json
s = json.load(open("scene.json"))
assert s["window"] == [1364, 768], s["window"]
nodes = s["nodes"]
assert "GuestGuideLayer" in s["screens"]["hall"]
assert any(n["class"] == "GuestGuideLayer" for n in nodes), "the opened dialog is not in the scene"
texts = [t for n in nodes for t in n.get("texts", [])]
assert texts and all(len(t["box"]) == 4 and len(t["colour"]) == 4 and t["pixels"] > 0 for t in texts)
assert all(n["parent"] is None or n["parent"] < len(nodes) for n in nodes)
assert any(n["role"] == "button" and n.get("touch") for n in nodes)
PY
    "$bin" --headless --seconds 1 --scene-json scene.json --data data >out.txt 2>err.txt
    [ $? -eq 2 ] || fail "--scene-json without --screenshot was not refused"
    ;;
  *) echo "unknown mode $mode"; exit 2 ;;
esac
echo "ok: $mode"
