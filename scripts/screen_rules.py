"""The rules of the screen check (docs/screen-check.md), over one screen: the
scene as the client wrote it with --scene-json (every node the frame drew, in
drawing order) and the frame's pixels. check() gives one finding a fault:
(widget path, rule, what was measured).

The rules look only at what a player can see: a node is left out when a
later-drawn picture, fill or touch-taking widget at least twice its size
covers it (the screen under a dialog), or when its clip hides it whole.
"""
import json
import os

MARGIN = 1  # pixels of rounding a box may stick out by
INTERACTIVE = ("button", "check", "slider", "edit")
WIDGETS = INTERACTIVE + ("atlas", "text", "list", "image", "panel")
TEXTS = ("text", "atlas", "button", "edit")


def area(b):
    return max(0, b[2]) * max(0, b[3])


def intersect(a, b):
    x0, y0 = max(a[0], b[0]), max(a[1], b[1])
    x1, y1 = min(a[0] + a[2], b[0] + b[2]), min(a[1] + a[3], b[1] + b[3])
    return [x0, y0, max(0, x1 - x0), max(0, y1 - y0)]


def inside(a, b, margin=MARGIN):
    """How far box a sticks out of box b, the largest side; 0 when inside."""
    return max(0, b[0] - a[0] - margin, a[0] + a[2] - (b[0] + b[2]) - margin,
               b[1] - a[1] - margin, a[1] + a[3] - (b[1] + b[3]) - margin)


def contains(a, b):
    return inside(b, a, 0) == 0


def luminance(rgb):
    def lin(c):
        c = c / 255.0
        return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (lin(v) for v in rgb[:3])
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def over(colour, background):
    """A colour with alpha drawn over an opaque one."""
    a = colour[3] / 255.0
    return tuple(round(colour[i] * a + background[i] * (1 - a)) for i in range(3))


class Screen:
    def __init__(self, scene, pixels, symbols=None):
        self.window = scene["window"]
        self.nodes = scene["nodes"]
        self.pixels = pixels  # a PIL image in RGB, the window's size
        self.symbols = symbols or {}
        for i, n in enumerate(self.nodes):
            n["index"] = i
            n["shown"] = intersect(n["box"], n["clip"]) if "clip" in n else list(n["box"])
        self._covered = None

    def path(self, n):
        names = []
        while n is not None:
            names.append(n["name"] or n["class"])
            n = self.nodes[n["parent"]] if n["parent"] is not None else None
        return "/".join(reversed(names[:-1])) or names[-1]

    def ancestors(self, n):
        while n["parent"] is not None:
            n = self.nodes[n["parent"]]
            yield n

    def is_ancestor(self, a, n):
        return any(p is a for p in self.ancestors(n))

    def visible(self, n):
        # Wholly outside the window is out of sight (a drawer waiting to slide in); partly is a fault.
        on_window = area(intersect(n["shown"], [0, 0, self.window[0], self.window[1]])) > 0
        return on_window and n["opacity"] > 0 and not self.covered(n)

    def covered(self, n):
        if self._covered is None:
            covers = [c for c in self.nodes if (c["painted"] or c.get("touch")) and area(c["shown"]) > 0]
            self._covered = set()
            for m in self.nodes:
                if area(m["shown"]) == 0:
                    continue
                for c in covers:
                    if c["index"] > m["index"] and area(c["shown"]) >= 2 * area(m["shown"]) and \
                            contains(c["shown"], m["shown"]) and not self.is_ancestor(m, c) and \
                            not self.is_ancestor(c, m):
                        self._covered.add(m["index"])
                        break
        return n["index"] in self._covered

    def background(self, box, colour):
        """The colour most drawn in box that is not the text's own colour."""
        box = intersect(box, [0, 0, self.pixels.width, self.pixels.height])
        if area(box) == 0:
            return None
        crop = self.pixels.crop((box[0], box[1], box[0] + box[2], box[1] + box[3]))
        counts = {}
        for count, rgb in crop.getcolors(area(box)):
            if max(abs(rgb[i] - colour[i]) for i in range(3)) <= 48:
                continue
            key = tuple(v // 32 for v in rgb)
            total, sums = counts.get(key, (0, (0, 0, 0)))
            counts[key] = (total + count, tuple(sums[i] + rgb[i] * count for i in range(3)))
        if not counts:
            return tuple(colour[:3])  # nothing but the text's colour: it stands on itself
        total, sums = max(counts.values())
        return tuple(round(s / total) for s in sums)

    def backgrounds(self, box, colour):
        """What a line stands on: its box's background, and each half's (top,
        bottom), so a line across two bands (a title half on its ribbon, half
        on the panel) is measured on both."""
        x, y, w, h = box
        halves = [box, [x, y, w, h // 2], [x, y + h // 2, w, h - h // 2]]
        return [b for b in (self.background(part, colour) for part in halves) if b is not None]


def check(screen):
    found = []
    say = lambda n, rule, what: found.append((screen.path(n), rule, what))
    W, H = screen.window
    win = [0, 0, W, H]
    shown = [n for n in screen.nodes if screen.visible(n)]

    for n in shown:
        role = n["role"]
        if role in INTERACTIVE or role in TEXTS or (role in WIDGETS and n["painted"]):
            # A backdrop as large as the window fills it; anything smaller lies inside it.
            out = inside(n["shown"], win)
            if out and n["box"][2] < W and n["box"][3] < H:
                say(n, "window", "box %s sticks out of the %dx%d window by %d px" % (n["shown"], W, H, out))
            frame = next((a for a in screen.ancestors(n) if a["painted"] and a["role"] in ("image", "panel", "node")
                          and W * H / 8 <= area(a["box"]) < 0.9 * W * H), None)
            if frame is not None:
                out = inside(n["shown"], frame["box"])
                if out:
                    say(n, "frame", "box %s sticks out of its frame %s (%s) by %d px"
                        % (n["shown"], screen.path(frame), frame["box"], out))

    for n in shown:
        if n["role"] in INTERACTIVE or (n["role"] in WIDGETS and n["painted"]):
            cut = clipped(screen, n, n["box"])
            if cut:
                say(n, "clip", "box %s %s" % (n["box"], cut))

    buttons = [n for n in shown if n["role"] in INTERACTIVE and n.get("touch", True)]
    painted = [p for p in screen.nodes if p["painted"] and area(p["shown"]) > 0]
    for i, a in enumerate(buttons):
        for b in buttons[i + 1:]:
            common = intersect(a["shown"], b["shown"])
            # A panel drawn between the two over all they share hides the lower
            # one there (a pop-up's own panel over the screen under it): the
            # player sees no two controls on one spot.
            hidden = any(a["index"] < p["index"] < b["index"] and contains(p["shown"], common)
                         and not screen.is_ancestor(p, a) and not screen.is_ancestor(a, p) for p in painted)
            if common[2] > MARGIN and common[3] > MARGIN and not hidden and \
                    not screen.is_ancestor(a, b) and not screen.is_ancestor(b, a):
                say(b, "overlap", "box %s overlaps %s %s by %dx%d px"
                    % (b["shown"], screen.path(a), a["shown"], common[2], common[3]))

    for n in shown:
        for t in n.get("texts", []):
            tb = t["box"]
            # The line's em box: its advance across, its font size about the line's middle.
            em = [tb[0], tb[1] + (tb[3] - t["pixels"]) // 2, tb[2], t["pixels"]]
            if area(intersect(em, n["shown"])) == 0 and "clip" in n:
                continue  # scrolled or clipped out of sight
            out = inside(em, n["box"])
            if out and n["role"] != "edit":
                say(n, "text-box", "%s %s runs out of its box %s by %d px" % (json.dumps(t["text"], ensure_ascii=False), em, n["box"], out))
            cut = clipped(screen, n, em)
            if cut:
                say(n, "clip", "%s %s %s" % (json.dumps(t["text"], ensure_ascii=False), em, cut))
            if t["colour"][3] == 0 or not t["text"].strip():
                continue
            if n["opacity"] < 255 and (n.get("moving") or any(a.get("moving") for a in screen.ancestors(n))):
                continue  # fading in or out: judged once it stands
            seen = intersect(em, n["shown"])
            need = 3.0 if t["pixels"] >= 24 else 4.5
            # An empty edit box's hint is judged by what will stand in its place:
            # the text the player types, in the box's colour. The hint's own colour
            # is the design's and only says the box is empty.
            reads = n.get("typedColour", t["colour"])
            for back in screen.backgrounds(seen, t["colour"]):
                if t["outline"][3] > 0:
                    back = over(t["outline"], back)
                fore = over(reads, back)
                ratio = contrast(fore, back)
                if ratio < need:
                    say(n, "contrast", "%s colour %s on %s: %.2f:1, needs %.1f:1"
                        % (json.dumps(t["text"], ensure_ascii=False), list(fore), list(back), ratio, need))
                    break

    for n in shown:
        # The label sits in the middle of the whole button: a button whose middle a
        # scrolling list has cut off shows too little of itself to be judged.
        if n["role"] == "button" and n["shown"][2] >= 8 and n["shown"][3] >= 8 and contains(n["shown"], middle(n["box"])) \
                and not marked(screen, n["shown"]):
            say(n, "label", "button %s shows neither a label nor an icon" % (n["shown"],))
        if n["role"] in ("text", "atlas") and n.get("string", "") == "":
            say(n, "empty", "a visible text with nothing in it, box %s" % (n["box"],))
        if n["role"] == "list":
            rows = [m for m in screen.nodes if m["index"] > n["index"] and screen.is_ancestor(n, m) and area(m["shown"]) > 0]
            words = [m for m in shown if any(t["text"].strip() for t in m.get("texts", [])) and area(intersect(m["shown"], n["shown"])) > 0]
            if not rows and not words:
                say(n, "empty", "a list with no rows and no text, box %s" % (n["shown"],))
        if n["role"] == "atlas":
            bad = atlas_fault(screen, n)
            if bad:
                say(n, "atlas", bad)
        for f in n.get("missing", []):
            say(n, "picture", "picture %s is missing, drawn as a placeholder" % f)
    return found


def clipped(screen, n, box):
    """How a clip cuts the box, or None. A list cuts its rows at the end it
    scrolls towards, never at its start; what moves (a marquee) runs through
    its clip."""
    if "clip" not in n:
        return None
    clip = n["clip"]
    by = screen.nodes[n["clipBy"]] if n.get("clipBy") is not None else None
    if n.get("moving") or any(a.get("moving") for a in screen.ancestors(n) if by is None or a["index"] > by["index"]):
        return None
    cut = [clip[0] - box[0], clip[1] - box[1], box[0] + box[2] - clip[0] - clip[2], box[1] + box[3] - clip[1] - clip[3]]
    if by is not None and by.get("scroll"):
        if by["scroll"] & 1:
            cut[3] = 0
        if by["scroll"] & 2:
            cut[2] = 0
    if max(cut) <= MARGIN:
        return None
    return "is cut by the clip %s of %s by %d px" % (clip, screen.path(by) if by else "?", max(cut))


def middle(box):
    """The middle of a box, where a button's label or icon lies."""
    w, h = box[2], box[3]
    return [box[0] + w // 5, box[1] + h // 4, w - 2 * (w // 5), h - 2 * (h // 4)]


def marked(screen, box):
    """Something drawn in the middle of the box: a label or an icon makes sharp
    steps there, where a bare button face is smooth (a gradient, a band)."""
    mid = intersect(middle(box), [0, 0, screen.pixels.width, screen.pixels.height])
    if area(mid) == 0:
        return True
    crop = screen.pixels.crop((mid[0], mid[1], mid[0] + mid[2], mid[1] + mid[3])).convert("L")
    px = crop.load()
    rows, cols = set(), set()
    for y in range(crop.height):
        for x in range(crop.width):
            if (x and abs(px[x, y] - px[x - 1, y]) > 40) or (y and abs(px[x, y] - px[x, y - 1]) > 40):
                rows.add(y)
                cols.add(x)
    # A band's edge across a face is one or two rows of steps; a word, a sign or a picture spreads both ways.
    return len(rows) >= 3 and len(cols) >= 3


def atlas_fault(screen, n):
    """A digit atlas pictures its cells from its start character on; its
    signs (scripts/art/pictures.json) say what each cell other than a digit
    stands for. Shown must be only digits and what the symbols stand for."""
    atlas, text = n.get("atlas") or {}, n.get("string", "")
    start, cells = ord(atlas.get("start", "0")), atlas.get("cells")
    for ch in text:
        if cells is not None and not start <= ord(ch) < start + cells:
            return "%s: %r is not in the atlas %s (%d cells from %r)" % (json.dumps(text), ch, atlas.get("file"), cells, chr(start))
    symbols = screen.symbols.get(atlas.get("file"), {})
    shown = "".join(t["text"] for t in n.get("texts", []))
    for ch in shown:
        if ch.isdigit() or ch == " ":
            continue
        if symbols.get(ch, ch) != ch or ch not in symbols.values():
            return "%s shows %r, a placeholder character (its atlas %s pictures it as %r)" % (
                json.dumps(shown, ensure_ascii=False), ch, atlas.get("file"), symbols.get(ch, "nothing declared"))
    return None


def atlas_symbols(repo):
    """What the special cells of each digit atlas picture, from the art table."""
    table = json.load(open(os.path.join(repo, "scripts/art/pictures.json"), encoding="utf-8"))
    return {p["file"]: p["signs"] for p in table.get("pictures", []) if p.get("role") == "digits" and "signs" in p}


def check_files(scene_file, png_file, symbols):
    from PIL import Image
    scene = json.load(open(scene_file, encoding="utf-8"))
    pixels = Image.open(png_file).convert("RGB")
    return check(Screen(scene, pixels, symbols))
