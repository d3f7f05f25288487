// Every picture a shipped layout or table names is in res/, as a file or as
// a frame of a shipped atlas, so that no screen draws a missing picture. A
// layout or table that names a new picture fails here until scripts/gen_art
// has drawn it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// The size is compared first because the subtraction is unsigned and would wrap for a string
// shorter than the tail.
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Case-sensitive and limited to these two endings; a name with another ending is not treated as a
// picture by the walks that ask here.
bool isPicture(const std::string& s) { return endsWith(s, ".png") || endsWith(s, ".jpg"); }

// Parsing runs with exceptions turned off, so bad text gives a discarded value, returned as
// nullopt. A file that can't be opened reads as empty text and ends the same way.
std::optional<Json> readJson(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    Json doc = Json::parse(text.str(), nullptr, false);
    if (doc.is_discarded()) return std::nullopt;
    return doc;
}

// The keys of a layout node whose text is a picture.
const std::set<std::string> kPictureKeys = {"texture",       "normal",      "pressed",        "disabled",
                                            "backGroundImage", "background", "backgroundSelected", "cross",
                                            "backgroundDisabled", "crossDisabled", "bar", "progress", "ball",
                                            "charMap"};

// Works in two passes. The constructor loads every JSON file under the root and gathers the atlas
// frames; missing then picks a check for each document by its name and content.
class PictureWalk {
public:
    // Frames are collected after all files are loaded, because directory order is unspecified and
    // a layout may come before the atlas it uses.
    explicit PictureWalk(fs::path root) : _root(std::move(root)) {
        for (const auto& e : fs::recursive_directory_iterator(_root)) {
            // extension() gives just the last part, so "sheet.plist.json" passes as ".json". The
            // longer endings are told apart later with endsWith.
            if (!e.is_regular_file() || e.path().extension() != ".json") continue;
            // Forward slashes on every platform, so that messages and the paths built from them
            // look the same everywhere.
            const std::string rel = fs::relative(e.path(), _root).generic_string();
            if (auto doc = readJson(e.path())) _docs.emplace_back(rel, std::move(*doc));
            else _bad.push_back(rel + " is not JSON");
        }
        // Frames of every atlas (a description with "frames").
        for (const auto& [rel, doc] : _docs)
            if (endsWith(rel, ".plist.json") && doc.is_object() && doc.contains("frames") && doc["frames"].is_object())
                for (const auto& [name, frame] : doc["frames"].items()) _frames.insert(name);
    }

    // One line per named picture that res/ lacks: the naming file, the picture, the widget.
    std::vector<std::string> missing() const {
        // Starts from the unreadable files, so a broken JSON file fails the test instead of going
        // unchecked.
        std::vector<std::string> out = _bad;
        for (const auto& [rel, doc] : _docs) {
            // The order of the branches matters: a document with a "root" counts as a layout
            // whatever its file name, and what fits no earlier branch is walked as a table.
            if (endsWith(rel, ".csb.json") || endsWith(rel, ".ccbi.json") || (doc.is_object() && doc.contains("root")))
                walkLayout(rel, doc, out);
            else if (endsWith(rel, ".plist.json") && doc.is_object() && doc.contains("frames"))
                checkBeside(rel, doc, "texture", out);
            else if (endsWith(rel, ".anim.json") && doc.is_object() && doc.contains("sheet"))
                checkBeside(rel, doc["sheet"], "file", out);
            else
                walkTable(rel, doc, "", out);
        }
        return out;
    }

private:
    // A folder of that name does not count. The path is taken relative to the root.
    bool present(const std::string& picture) const { return fs::is_regular_file(_root / picture); }

    void walkLayout(const std::string& rel, const Json& node, std::vector<std::string>& out) const {
        if (node.is_array()) {
            for (const auto& v : node) walkLayout(rel, v, out);
            return;
        }
        if (!node.is_object()) return;
        // Read afresh for each object, so it covers the picture keys of this widget and not those
        // of its children.
        const bool frames = node.value("textureType", "") == "plist";
        for (const auto& [key, v] : node.items()) {
            if (v.is_object() || v.is_array()) {
                walkLayout(rel, v, out);
            } else if (v.is_string() && kPictureKeys.count(key) && isPicture(v.get<std::string>())) {
                const std::string picture = v.get<std::string>();
                // Just one place is searched: a widget that uses atlas frames is not satisfied by
                // a file of that name, nor the other way round.
                if (frames ? _frames.count(picture) == 0 : !present(picture))
                    out.push_back(rel + " names " + picture + " (widget \"" + node.value("name", "") + "\", " + key +
                                  ")");
            }
        }
    }

    // A table names pictures by their path under res/, in any field.
    void walkTable(const std::string& rel, const Json& v, const std::string& key, std::vector<std::string>& out) const {
        // The key handed down is the nearest field name. Array items keep the array's own, so
        // {"pics": ["a.jpg"]} is reported under "pics".
        if (v.is_object()) {
            for (const auto& [k, item] : v.items()) walkTable(rel, item, k, out);
        } else if (v.is_array()) {
            for (const auto& item : v) walkTable(rel, item, key, out);
        } else if (v.is_string()) {
            const std::string s = v.get<std::string>();
            // A string with "://" is a web address and not a path under the root. A table doesn't
            // say whether it means a file or a frame, so either will do.
            if (isPicture(s) && s.find("://") == std::string::npos && !present(s) && !_frames.count(s))
                out.push_back(rel + " names " + s + " (field \"" + key + "\")");
        }
    }

    // Atlases and skeleton data name their picture beside themselves.
    void checkBeside(const std::string& rel, const Json& doc, const char* key, std::vector<std::string>& out) const {
        // A description without this key, or with something other than text in it, names no
        // picture and adds nothing.
        if (!doc.is_object() || !doc.contains(key) || !doc[key].is_string()) return;
        // "fish.png" named in skel/fish/fish.anim.json becomes skel/fish/fish.png.
        const std::string picture = (fs::path(rel).parent_path() / doc[key].get<std::string>()).generic_string();
        if (!present(picture)) out.push_back(rel + " names " + picture + " (\"" + key + "\")");
    }

    fs::path _root;
    std::vector<std::pair<std::string, Json>> _docs;
    // Frame names of all atlases in one set, so a frame is found whichever atlas holds it.
    std::set<std::string> _frames;
    std::vector<std::string> _bad;
};

std::string lines(const std::vector<std::string>& v) {
    std::string out;
    for (const auto& s : v) out += "  " + s + "\n";
    return out;
}

TEST(ShippedPictures, EveryPictureALayoutOrTableNamesIsShipped) {
    const auto missing = PictureWalk(GC_RES_DIR).missing();
    EXPECT_TRUE(missing.empty()) << missing.size() << " named pictures are not in res/ (run scripts/gen_art):\n"
                                 << lines(missing);
}

// The walk itself: a small tree with one of each way to name a picture.
TEST(ShippedPictures, TheWalkNamesTheFileAndTheWidgetOfEachMissingPicture) {
    const fs::path root = fs::temp_directory_path() / ("gc-pictures-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::remove_all(root);
    // Makes the parent folders first, as a file stream does not create them. The stream is a
    // temporary, so the file is written out and closed before the next statement.
    auto write = [&root](const std::string& rel, const std::string& text) {
        fs::create_directories((root / rel).parent_path());
        std::ofstream(root / rel) << text;
    };
    // The content is not a real image; the walk looks for the file and doesn't open it.
    write("images/here.png", "png");
    write("atlas/sheet.png", "png");
    write("atlas/sheet.plist.json", R"({"texture": "sheet.png", "frames": {"frame_a.png": {"rect": [0, 0, 4, 4]}}})");
    // Two of the names resolve, here.png as a file and frame_a.png as a frame, and gone.png and
    // frame_b.png do not. The caption ends in ".png" too, but "text" is not a picture key.
    write("ui/screen.csb.json", R"({"root": {"kind": "Layout", "children": [
        {"kind": "Button", "name": "ok_btn", "normal": "images/here.png", "pressed": "images/gone.png"},
        {"kind": "ImageView", "name": "icon", "texture": "frame_a.png", "textureType": "plist"},
        {"kind": "ImageView", "name": "badge", "texture": "frame_b.png", "textureType": "plist"},
        {"kind": "Text", "name": "caption", "text": "not_a_picture.png"}]}})");
    write("config/table.json", R"({"rows": [{"image": "images/here.png"}, {"icon": "images/lost.jpg"},
        {"url": "https://example.invalid/x.png"}]})");
    write("skel/fish/fish.anim.json", R"({"sheet": {"file": "fish.png", "frame": [4, 4], "rows": {}}})");

    const auto missing = PictureWalk(root).missing();
    // Compared as a set because the order of the messages follows the order in which the directory
    // was read.
    const std::set<std::string> got(missing.begin(), missing.end());
    EXPECT_EQ(got, (std::set<std::string>{
                       "ui/screen.csb.json names images/gone.png (widget \"ok_btn\", pressed)",
                       "ui/screen.csb.json names frame_b.png (widget \"badge\", texture)",
                       "config/table.json names images/lost.jpg (field \"icon\")",
                       "skel/fish/fish.anim.json names skel/fish/fish.png (\"file\")",
                   }))
        << lines(missing);
    fs::remove_all(root);
}

}  // namespace
