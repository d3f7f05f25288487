"""Reads a deployment settings file whole, as the client does: when its "localPlaza" names an
include (a plain file name in the settings file's own folder), the shared local plaza settings
there are merged in. The edition's keys win; under "features", a feature the edition gives
replaces the shared one whole. A copy written elsewhere is the merged whole, so it loads anywhere."""
import json
import os

# The local plaza settings both shipped editions include.
SHARED = "local-plaza.json"


def include_path(settings_path, name):
    """The included file beside the settings file; a name that is not a plain file name is refused."""
    if not isinstance(name, str) or not name or "/" in name or "\\" in name or name in (".", ".."):
        raise ValueError("%s: \"localPlaza\".include needs a plain file name in the settings' folder" % settings_path)
    return os.path.join(os.path.dirname(os.path.abspath(settings_path)), name)


def merge_plaza(shared, own):
    merged = dict(shared)
    for key, value in own.items():
        if key == "include":
            continue
        if key == "features" and isinstance(value, dict) and isinstance(merged.get(key), dict):
            merged[key] = {**merged[key], **value}
        else:
            merged[key] = value
    return merged


def load(path):
    """The settings of the file at path, its include merged in (no include key left)."""
    with open(path, encoding="utf-8") as f:
        s = json.load(f)
    plaza = s.get("localPlaza")
    if isinstance(plaza, dict) and "include" in plaza:
        with open(include_path(path, plaza["include"]), encoding="utf-8") as f:
            shared = json.load(f)
        if not isinstance(shared, dict) or "include" in shared:
            raise ValueError("%s: the included %s is an object without an include" % (path, plaza["include"]))
        s["localPlaza"] = merge_plaza(shared, plaza)
    return s


def _format(v, indent):
    pad = "  " * indent
    if isinstance(v, dict) and v:
        items = ",\n".join("%s  %s: %s" % (pad, json.dumps(k, ensure_ascii=False), _format(x, indent + 1))
                           for k, x in v.items())
        return "{\n%s\n%s}" % (items, pad)
    if isinstance(v, list) and v and any(isinstance(x, (dict, list)) for x in v):
        items = ",\n".join("%s  %s" % (pad, _format(x, indent + 1)) for x in v)
        return "[\n%s\n%s]" % (items, pad)
    return json.dumps(v, ensure_ascii=False, separators=(", ", ": "))


def write(path, s):
    """Writes settings as the shipped files are laid out: two spaces a level, lists of plain values on one line."""
    with open(path, "w", encoding="utf-8") as f:
        f.write(_format(s, 0) + "\n")
