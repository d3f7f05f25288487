"""The screen check's rules over a small sound dialog and that dialog made
wrong on purpose, one fault a case. The frame is drawn here from the fixture
(each painted node's fill, each text in its colour), so the pixel rules read
real pixels."""
import copy
import json
import os
import sys
import unittest

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "scripts"))
import screen_rules  # noqa: E402

FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"


def draw(scene):
    im = Image.new("RGB", tuple(scene["window"]), (0, 0, 0))
    for n in scene["nodes"]:
        x, y, w, h = n["box"]
        if "fill" in n:
            layer = Image.new("RGB", (w, h), tuple(n["fill"]))
            im.paste(Image.blend(im.crop((x, y, x + w, y + h)), layer, n["opacity"] / 255.0), (x, y))
        for t in n.get("texts", []):
            font = ImageFont.truetype(FONT, t["pixels"])
            g = ImageDraw.Draw(im)
            stroke = 2 if t["outline"][3] else 0
            g.text((t["box"][0], t["box"][1]), t["text"], font=font, fill=tuple(t["colour"][:3]),
                   stroke_width=stroke, stroke_fill=tuple(t["outline"][:3]))
    return im


def node(scene, name):
    return next(n for n in scene["nodes"] if n["name"] == name)


def findings(scene, symbols=None):
    return screen_rules.check(screen_rules.Screen(copy.deepcopy(scene), draw(scene), symbols))


class ScreenRules(unittest.TestCase):
    def setUp(self):
        self.sound = json.load(open(os.path.join(HERE, "screen_check", "dialog.json"), encoding="utf-8"))

    def test_a_sound_dialog_has_no_findings(self):
        self.assertEqual(findings(self.sound), [])

    def test_each_fault_is_found_by_its_rule(self):
        def moved_title(s):
            node(s, "title")["texts"][0]["box"] = [582, 110, 160, 36]

        def pale_title(s):
            node(s, "title")["texts"][0]["colour"] = [255, 240, 200, 255]

        def pale_title_half_on_a_ribbon(s):
            # Readable on the purple ribbon above, not on the cream below: it stands on both.
            ribbon = {"class": "ImageView", "name": "ribbon", "role": "image", "parent": 4, "box": [282, 134, 800, 38],
                      "opacity": 255, "painted": True, "touch": False, "enabled": True, "fill": [60, 40, 100]}
            s["nodes"].insert(5, ribbon)
            for n in s["nodes"][6:]:
                n["parent"] = n["parent"] + 1 if n["parent"] >= 5 else n["parent"]
            node(s, "title")["texts"][0]["colour"] = [255, 236, 180, 255]

        def placeholder_in_atlas(s):
            score = node(s, "score")
            score["string"] = score["texts"][0]["text"] = ":120"

        def outside_the_atlas(s):
            score = node(s, "score")
            score["string"] = score["texts"][0]["text"] = "12/0"

        def overlapping_buttons(s):
            node(s, "btn_cancel")["box"] = [552, 520, 180, 64]
            node(s, "btn_cancel")["texts"][0]["box"] = [602, 534, 80, 36]

        def button_past_the_frame(s):
            node(s, "btn_ok")["box"] = [452, 600, 180, 64]
            node(s, "btn_ok")["texts"][0]["box"] = [502, 614, 80, 36]

        def bare_button(s):
            node(s, "btn_ok")["texts"] = []
            node(s, "btn_ok")["string"] = ""

        def empty_title(s):
            node(s, "title")["texts"] = []
            node(s, "title")["string"] = ""

        def missing_picture(s):
            node(s, "bg")["missing"] = ["images/bank/bg.png"]

        cases = [
            (moved_title, "text-box", "title"),
            (pale_title, "contrast", "title"),
            (pale_title_half_on_a_ribbon, "contrast", "title"),
            (placeholder_in_atlas, "atlas", "score"),
            (outside_the_atlas, "atlas", "score"),
            (overlapping_buttons, "overlap", "btn_cancel"),
            (button_past_the_frame, "frame", "btn_ok"),
            (bare_button, "label", "btn_ok"),
            (empty_title, "empty", "title"),
            (missing_picture, "picture", "bg"),
        ]
        for make, rule, widget in cases:
            with self.subTest(make.__name__):
                scene = copy.deepcopy(self.sound)
                make(scene)
                found = findings(scene)
                self.assertIn(rule, [r for _, r, _ in found], found)
                self.assertTrue(all(path.endswith(widget) for path, r, _ in found if r == rule), found)

    def test_a_drawer_wholly_outside_the_window_is_out_of_sight(self):
        scene = copy.deepcopy(self.sound)
        drawer = {"class": "ImageView", "name": "drawer", "role": "image", "parent": 0, "box": [1500, 200, 200, 100],
                  "opacity": 255, "painted": True, "touch": False, "enabled": True, "fill": [30, 60, 90]}
        scene["nodes"].append(drawer)
        self.assertEqual(findings(scene), [])
        drawer["box"] = [1300, 200, 200, 100]  # half in: cut by the window's edge
        self.assertEqual([(p, r) for p, r, _ in findings(scene)], [("drawer", "window")])

    def test_a_button_scrolled_half_out_of_its_list_is_not_judged_bare(self):
        scene = copy.deepcopy(self.sound)
        ok = node(scene, "btn_ok")
        ok["texts"], ok["string"] = [], ""
        ok["clip"], ok["clipBy"] = [452, 520, 180, 8], 0  # its top edge in sight, its middle cut off
        self.assertNotIn("label", [r for _, r, _ in findings(scene)])
        ok["clip"] = [452, 520, 180, 48]  # its middle in sight: a bare face
        self.assertIn(("root/bg/btn_ok", "label"), [(p, r) for p, r, _ in findings(scene)])

    def test_atlas_symbols_say_what_a_cell_pictures(self):
        scene = copy.deepcopy(self.sound)
        score = node(scene, "score")
        score["string"] = score["texts"][0]["text"] = "12:30"
        # A colon that pictures a colon is a colon; one that pictures 万 shown raw is a placeholder.
        self.assertEqual(findings(scene, {"images/num.png": {":": ":"}}), [])
        self.assertEqual([r for _, r, _ in findings(scene, {"images/num.png": {":": "万"}})], ["atlas"])
        # Drawn as what it stands for, the symbol is right.
        score["texts"][0]["text"] = "12万30"
        self.assertEqual(findings(scene, {"images/num.png": {":": "万"}}), [])

    def test_a_popup_panel_hides_the_button_it_lies_on(self):
        scene = copy.deepcopy(self.sound)
        # A pop-up over the dialog's lower edge: its own panel, then its button, over btn_ok.
        panel = {"class": "ImageView", "name": "popup", "role": "image", "parent": 0, "box": [400, 500, 300, 120],
                 "opacity": 255, "painted": True, "touch": False, "enabled": True, "fill": [30, 60, 90]}
        button = dict(copy.deepcopy(node(scene, "btn_ok")), name="popup_btn", parent=9, box=[420, 540, 120, 60])
        button["texts"][0]["box"] = [440, 555, 80, 30]
        scene["nodes"] += [panel, button]
        self.assertNotIn("overlap", [r for _, r, _ in findings(scene)])
        # Without its panel the pop-up's button lies on btn_ok itself.
        panel["painted"] = False
        panel.pop("fill")
        self.assertIn(("popup/popup_btn", "overlap"), [(p, r) for p, r, _ in findings(scene)])

    def test_an_empty_edit_box_is_judged_by_the_colour_typed_text_takes(self):
        scene = copy.deepcopy(self.sound)
        # The login forms' pale hint on a cream field: what the player reads there is the black typed text.
        box = {"class": "EditBox", "name": "pwd_box", "role": "edit", "parent": 4, "box": [582, 380, 200, 44],
               "opacity": 255, "painted": True, "touch": True, "enabled": True, "fill": [249, 244, 234],
               "typedColour": [0, 0, 0, 255],
               "texts": [{"text": "请输入密码", "box": [590, 384, 150, 36], "colour": [202, 163, 124, 255],
                          "pixels": 24, "outline": [0, 0, 0, 0]}]}
        scene["nodes"].append(box)
        self.assertEqual(findings(scene), [])
        box["typedColour"] = [230, 220, 200, 255]  # typed text as pale as the field
        self.assertEqual([(p, r) for p, r, _ in findings(scene)], [("root/bg/pwd_box", "contrast")])
        del box["typedColour"]  # a filled box: its text is judged in its own colour
        self.assertEqual([(p, r) for p, r, _ in findings(scene)], [("root/bg/pwd_box", "contrast")])

    def test_a_text_fading_in_is_judged_once_it_stands(self):
        scene = copy.deepcopy(self.sound)
        title = node(scene, "title")
        title["texts"][0]["colour"] = [200, 180, 150, 255]  # half faded into the cream
        title["opacity"] = 100
        node(scene, "bg")["moving"] = True  # the dialog's fade under way
        self.assertEqual(findings(scene), [])
        del node(scene, "bg")["moving"]  # left half faded: pale for good
        self.assertIn(("root/bg/title", "contrast"), [(p, r) for p, r, _ in findings(scene)])

    def test_text_under_a_dialog_is_left_out(self):
        scene = copy.deepcopy(self.sound)
        # The lobby's button lies under the dim layer: pale, bare or overlapping, it is not on the screen.
        node(scene, "lobby_btn")["texts"][0]["colour"] = [60, 60, 60, 255]
        node(scene, "lobby_btn")["box"] = [460, 530, 120, 60]
        self.assertEqual(findings(scene), [])


if __name__ == "__main__":
    unittest.main()
