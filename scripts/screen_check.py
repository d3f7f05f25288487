"""The screen check's runs (scripts/screen_check is how it is started).

First every scene of the scene table (scripts/screens.py), each from its real
opener; then every registered screen no run has shown yet (the hall's screens
over the Zeph hall, the fishing lobby's over the normal edition's lobby),
opened by name with the input script's "open" step. Runs go in parallel, each
on its own virtual X server; each saves its frame and scene into the output
folder, and the rules (scripts/screen_rules.py) check each pair.
"""
import argparse
import concurrent.futures
import hashlib
import json
import os
import queue
import re
import shutil
import signal
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import screen_rules  # noqa: E402
import screens  # noqa: E402

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# Real seconds a run may take; the longest scene runs about a minute of client time.
RUN_TIMEOUT = 240


def rich_settings(work):
    """Both editions with an account that owns enough to fill every list:
    items in the bag, wealth in the bank, a bound number, VIP points; mail,
    friends, quests, ranks and records come with the shipped local plaza."""
    for edition in ("normal", "zeph"):
        s = json.load(open("%s/%s.json" % (work, edition), encoding="utf-8"))
        account = s["localPlaza"]["accounts"][0]
        account["phone"] = "13800138000"
        new = s["localPlaza"]["newAccount"]
        new.update({"wealth": 5200000, "gold": 1888, "bankWealth": 3000000,
                    "items": {"2": 3, "27": 1, "41030": 123, "41631": 2, "41651": 1, "41656": 1}})
        s["localPlaza"]["features"]["vip"]["startPoint"] = 200
        if edition == "normal":
            s["localPlaza"]["features"]["lobby"]["popoutConfig"]["isShowPopout"] = False
        json.dump(s, open("%s/%s-rich.json" % (work, edition), "w"), ensure_ascii=False)


def battle_dialogs(battle):
    """The battle's dialogs, each from its button on the battle's edge (the
    scene table already holds the hero gallery, the exit prompt, the monster
    book, the online gift and the card draw); in the Zeph edition as shipped,
    since the rich copy's bound number opens the 28-day sign-in over the
    hall, in the way of the room list."""
    buttons = {"bag": "btn_bag", "props": "btn_prop", "menu": "btn_exit", "recharge": "btn_recharge",
               "discount": "btn_discount_package", "lottery": "lottery_btn"}
    return [("battle-" + name, "zeph", 14, battle + [{"tap": button}, {"wait": 2}])
            for name, button in sorted(buttons.items())]


def edition_of(settings):
    return settings.split("-")[0]


class Runner:
    """Runs the client, each run on one of jobs virtual X servers. Each server
    picks a free display itself (-displayfd), so checks started at once on one
    machine never race for a display number."""

    def __init__(self, binary, work, out, jobs):
        self.binary, self.work, self.out = binary, work, out
        self.servers, self.displays = [], queue.Queue()
        for _ in range(jobs):
            read, write = os.pipe()
            server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1920x1080x24", "-nolisten", "tcp"],
                                      pass_fds=(write,), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                      stderr=subprocess.DEVNULL)
            os.close(write)
            with os.fdopen(read) as f:
                number = f.readline().strip()
            if not number:
                raise SystemExit("screen_check: Xvfb did not start")
            self.servers.append(server)
            self.displays.put(":" + number)

    def close(self):
        for server in self.servers:
            server.terminate()
            server.wait()

    def run(self, name, settings, seconds, steps):
        json.dump({"steps": steps}, open("%s/%s.input.json" % (self.work, name), "w"))
        for old in ("png", "json"):
            if os.path.exists("%s/%s.%s" % (self.out, name, old)):
                os.remove("%s/%s.%s" % (self.out, name, old))
        display = self.displays.get()
        try:
            data = "%s/data-%s" % (self.work, name)
            cmd = [self.binary, "--seconds", str(seconds), "--settings", "%s/%s.json" % (self.work, settings),
                   "--data", data, "--input", "%s/%s.input.json" % (self.work, name),
                   "--screenshot", "%s/%s.png" % (self.out, name), "--scene-json", "%s/%s.json" % (self.out, name)]
            # The frame is the window's on this X server, whatever driver the
            # caller's environment names (the suite runs with SDL's dummy one).
            env = dict(os.environ, DISPLAY=display, SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="dummy")
            try:
                p = subprocess.run(cmd, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                   text=True, errors="replace", timeout=RUN_TIMEOUT, env=env)
            except subprocess.TimeoutExpired:
                return name, settings, -1, ["the run did not end within %d s" % RUN_TIMEOUT], ""
        finally:
            self.displays.put(display)
        # A step that found no widget, or a start-up or frame that threw, ends the run early.
        failed = [l for l in p.stderr.splitlines() if re.match(r"gamecenter: .*failed", l)]
        if p.returncode and not failed:
            failed = ["the client ended with status %d" % p.returncode]
        return name, settings, p.returncode, failed, p.stderr


def check_scene(out, name, symbols):
    scene, png = "%s/%s.json" % (out, name), "%s/%s.png" % (out, name)
    if not (os.path.exists(scene) and os.path.exists(png)):
        return [("(scene)", "opened", "no frame or scene was saved")]
    try:
        return screen_rules.check_files(scene, png, symbols)
    except (OSError, ValueError) as e:  # a frame cut short (a full disk) is unreadable
        return [("(scene)", "opened", "the saved frame or scene is unreadable: %s" % e)]


def classes_in(out, name):
    try:
        scene = json.load(open("%s/%s.json" % (out, name), encoding="utf-8"))
    except (OSError, ValueError):
        return set(), {}
    return {n["class"] for n in scene["nodes"]}, scene.get("screens", {})


def gallery(out, opened, repo):
    """docs/screens/README.md: a small picture of every screen, by edition."""
    from PIL import Image
    folder = os.path.join(repo, "docs/screens/check")
    os.makedirs(folder, exist_ok=True)
    for f in os.listdir(folder):
        os.remove(os.path.join(folder, f))
    lines = ["# Every screen the screen check opens", "",
             "Written by `scripts/screen_check --gallery` (docs/screen-check.md): each screen as the check saw it,",
             "small; the full-size frames stay in the check's output folder.", ""]
    for edition in ("normal", "zeph"):
        names = sorted(n for n, s in opened.items() if edition_of(s) == edition)
        lines += ["## The %s edition (%d screens)" % ("normal" if edition == "normal" else "Zeph", len(names)), "",
                  "| | | |", "|---|---|---|"]
        cells = []
        for name in names:
            png = "%s/%s.png" % (out, name)
            if not os.path.exists(png):
                continue
            im = Image.open(png).convert("RGB")
            im.thumbnail((320, 180))
            im.save(os.path.join(folder, name + ".jpg"), quality=70)
            cells.append("![%s](check/%s.jpg)<br>%s" % (name, name, name))
        for i in range(0, len(cells), 3):
            row = cells[i:i + 3] + [""] * (3 - len(cells[i:i + 3]))
            lines.append("| " + " | ".join(row) + " |")
        lines.append("")
    open(os.path.join(repo, "docs/screens/README.md"), "w", encoding="utf-8").write("\n".join(lines))


def main():
    ap = argparse.ArgumentParser(description="Opens every screen of both editions and checks each.")
    ap.add_argument("--out", default=os.environ.get("GC_SCREEN_CHECK_OUT", os.path.join(tempfile.gettempdir(), "gc-screen-check")),
                    help="folder for the full-size frames and scenes (outside the repo)")
    ap.add_argument("--findings", help="also write the findings, by screen, to this file")
    ap.add_argument("--gallery", action="store_true", help="write docs/screens/README.md and its thumbnails")
    ap.add_argument("--jobs", type=int, default=max(1, min(8, (os.cpu_count() or 2) // 2)))
    ap.add_argument("scenes", nargs="*", help="only these scenes (default: every one)")
    args = ap.parse_args()
    binary = os.path.abspath(os.environ["GC_SHOT_BIN"])
    os.chdir(REPO)
    os.makedirs(args.out, exist_ok=True)
    out = os.path.abspath(args.out)
    work = tempfile.mkdtemp(prefix="gc-check.")
    table, steps = screens.scenes(work)
    rich_settings(work)
    runner = Runner(binary, work, out, args.jobs)
    # A stopped check still closes its X servers (the finally below).
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    table += battle_dialogs(steps["battle"])
    chosen = [s for s in table if not args.scenes or s[0] in args.scenes]
    results = {}
    try:
        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            for r in pool.map(lambda s: runner.run(*s), chosen):
                results[r[0]] = r
            # Every registered screen no run showed yet, opened by its name.
            seen = {"normal": set(), "zeph": set()}
            registered = {}
            for name, settings, *_ in results.values():
                classes, names = classes_in(out, name)
                seen[edition_of(settings)] |= classes
                for k, v in names.items():
                    registered.setdefault(k, set()).update(v)
            extra = []
            if not args.scenes:
                base = {"zeph": ("zeph-rich", steps["hall"]), "normal": ("normal-rich", steps["lobby"])}
                for edition, registry in (("zeph", "hall"), ("normal", "lobby")):
                    settings, reach = base[edition]
                    for screen in sorted(registered.get(registry, ())):
                        if screen not in seen[edition]:
                            # A registered name may be a path ("hall/.../LoginScene#switchAccount").
                            scene = "open-%s-%s" % (edition, re.sub(r"[^A-Za-z0-9_-]+", "-", screen))
                            extra.append((scene, settings, 9,
                                          reach + [{"open": screen}, {"wait": 2}]))
            for r in pool.map(lambda s: runner.run(*s), extra):
                results[r[0]] = r
            symbols = screen_rules.atlas_symbols(REPO)
            names = sorted(results)
            checked = dict(zip(names, pool.map(lambda n: check_scene(out, n, symbols), names)))
    finally:
        runner.close()
        shutil.rmtree(work, ignore_errors=True)

    report = []
    counts = {"normal": [0, 0], "zeph": [0, 0]}
    for name in names:
        _, settings, status, failed, stderr = results[name]
        findings = list(checked[name])
        for line in failed:
            findings.insert(0, ("(opener)", "opened", line.split("gamecenter: ", 1)[-1]))
        drawn = re.findall(r"(\d+) placeholders drawn", stderr)
        if drawn and drawn[-1] != "0" and not any(f[1] == "picture" for f in findings):
            findings.append(("(frame)", "picture", "%s placeholders drawn" % drawn[-1]))
        c = counts[edition_of(settings)]
        c[0] += 1
        c[1] += len(findings)
        if findings:
            report.append("== %s (%s)" % (name, settings))
            report += ["%s: %s: %s: %s" % (name, path, rule, what) for path, rule, what in findings]
    summary = ["screen_check: %s edition: %d screens opened, %d findings" % (e, c[0], c[1]) for e, c in counts.items()]
    text = "\n".join(report + summary) + "\n"
    sys.stdout.write(text)
    if args.findings:
        open(args.findings, "w", encoding="utf-8").write(text)
    if args.gallery:
        gallery(out, {n: results[n][1] for n in names}, REPO)
    return 1 if report else 0


if __name__ == "__main__":
    sys.exit(main())
