"""scripts/settings.py reads a settings file whole by the client's rule: the
edition's localPlaza keys win, a feature it gives replaces the shared one whole,
and an include that is not a plain file name beside the file, or that includes
again, is refused."""
import json
import os
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "scripts"))
import settings  # noqa: E402

SHARED = {"smsCode": "111111", "newAccount": {"wealth": 5},
          "features": {"mall": {"rows": [], "items": []}, "vip": {"levels": []}}}


class SettingsLoad(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.edition = os.path.join(self.dir.name, "edition")
        os.makedirs(os.path.join(self.edition, "sub"))
        self.put("edition/shared.json", SHARED)
        self.put("edition/sub/shared.json", {})
        self.put("outside.json", {})
        self.put("edition/again.json", {"include": "shared.json"})

    def tearDown(self):
        self.dir.cleanup()

    def put(self, name, value):
        with open(os.path.join(self.dir.name, name), "w", encoding="utf-8") as f:
            json.dump(value, f)

    def load(self, plaza):
        self.put("edition/set.json", {"appType": 3, "localPlaza": plaza})
        return settings.load(os.path.join(self.edition, "set.json"))

    def test_the_editions_keys_win_and_a_feature_is_replaced_whole(self):
        s = self.load({"include": "shared.json", "smsCode": "222222",
                       "features": {"mall": {"rows": []}, "mail": {"letters": []}}})
        self.assertEqual(s["localPlaza"], {"smsCode": "222222", "newAccount": {"wealth": 5},
                                           "features": {"mall": {"rows": []}, "vip": {"levels": []},
                                                        "mail": {"letters": []}}})
        self.assertEqual(s["appType"], 3)

    def test_an_include_out_of_the_folder_or_including_again_is_refused(self):
        for name in ["../outside.json", "sub/shared.json", os.path.join(self.edition, "shared.json"), "..", "", 5,
                     "again.json"]:
            with self.subTest(name=name), self.assertRaises(ValueError):
                self.load({"include": name})

    def test_the_shipped_editions_read_whole_and_share_their_common_features(self):
        folder = os.path.join(HERE, "..", "..", "res", "settings")
        normal, zeph = (settings.load(os.path.join(folder, e + ".json"))["localPlaza"] for e in ("normal", "zeph"))
        self.assertNotIn("include", zeph)
        self.assertIn("gameBox", zeph["features"])
        self.assertNotIn("gameBox", normal["features"])
        self.assertEqual(normal["features"]["mall"], zeph["features"]["mall"])


if __name__ == "__main__":
    unittest.main()
