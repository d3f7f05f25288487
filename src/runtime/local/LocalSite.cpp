/*
 * Serves a small static web site from memory. Loading reads site.json and the folder's files once
 * into maps; later requests are answered from those maps, so an edited file shows only after
 * another load. A request's root and remaining path go through page, which tidies them into a file
 * name, and then file, which resolves aliases and falls back to the not-found page. Without roots
 * no route is installed.
 */
#include "runtime/local/LocalSite.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "core/Log.h"
#include "engine/platform/FileUtils.h"
#include "runtime/local/LocalFeature.h"

namespace runtime::local {

namespace fs = std::filesystem;

namespace {

// Compares endings with case, so "a.PNG" gets the general binary type.
const char* contentTypeOf(const std::string& name) {
    struct Kind {
        const char* ending;
        const char* type;
    };
    static constexpr Kind kinds[] = {
        {".html", "text/html; charset=utf-8"}, {".css", "text/css; charset=utf-8"},
        {".png", "image/png"},                 {".jpg", "image/jpeg"},
        {".txt", "text/plain; charset=utf-8"},
    };
    for (const auto& k : kinds) {
        const std::string_view e(k.ending);
        // The size test comes first because the subtraction is unsigned and would wrap for a name
        // shorter than the ending.
        if (name.size() >= e.size() && name.compare(name.size() - e.size(), e.size(), e) == 0) return k.type;
    }
    return "application/octet-stream";
}

// Binary mode keeps images intact on Windows. A file that cannot be opened yields an empty string,
// which load relies on for a missing site table.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// "a//b/./c/" as "a/b/c/"; nothing for a path that climbs out ("..").
std::optional<std::string> tidy(const std::string& path) {
    std::string out;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string part = path.substr(start, end - start);
        // Refuses the whole path, even one like "a/../b" that would stay inside; a name such as
        // "..a" is still allowed.
        if (part == "..") return std::nullopt;
        if (!part.empty() && part != ".") {
            if (!out.empty()) out += '/';
            out += part;
        }
        start = end + 1;
    }
    // page needs the closing slash to tell a folder from a file. A bare "/" becomes empty, which
    // stands for the root's own folder.
    if (!path.empty() && path.back() == '/' && !out.empty()) out += '/';
    return out;
}

}  // namespace

// Never returns null: without a table the site is empty, and installLocalSite then adds no route.
std::shared_ptr<LocalSite> LocalSite::load(const std::string& folder) {
    auto site = std::make_shared<LocalSite>();
    std::error_code ec;
    const fs::path root(folder);
    // Parsing with exceptions off turns bad or empty text into a discarded value, which is not an
    // object and is caught below.
    const core::Json table = core::Json::parse(readFile(root / "site.json"), nullptr, false);
    // An empty folder has to be refused even if a table was read, since the path would then point
    // into the working directory.
    if (folder.empty() || !table.is_object()) {
        GC_WARN("local site: no site table in '{}'; the site answers nothing", folder);
        return site;
    }
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->file_size(ec) > kMaxFileBytes) continue;
        // Names use forward slashes on each platform, because they are matched against URL paths.
        const std::string name = fs::relative(it->path(), root, ec).generic_string();
        if (name == "site.json") continue;
        site->_files[name] = readFile(it->path());
    }
    for (const auto& [key, value] : core::member(table, "roots").items())
        if (value.is_string()) site->_roots[key] = value.get<std::string>();
    for (const auto& [key, value] : core::member(table, "aliases").items())
        if (value.is_string()) site->_aliases[key] = value.get<std::string>();
    site->_notFound = core::jsonText(core::member(table, "notFound"));
    return site;
}

// An alias wins over a file of the same name and is followed once, not through further aliases.
// The content type comes from the file found, not from the name asked for.
LocalWebService::Raw LocalSite::file(const std::string& name) const {
    auto alias = _aliases.find(name);
    auto it = _files.find(alias == _aliases.end() ? name : alias->second);
    if (it != _files.end()) return {200, it->second, contentTypeOf(it->first)};
    auto missing = _files.find(_notFound);
    return {404, missing == _files.end() ? std::string() : missing->second, "text/html; charset=utf-8"};
}

// The root's folder is joined to the path as it stands, so a non-empty one must end in a slash:
// "docs/" with "/guide" gives "docs/guide", then "docs/guide.html" if only that exists.
LocalWebService::Raw LocalSite::page(const std::string& root, const std::string& rest) const {
    auto folder = _roots.find(root);
    const auto path = tidy(rest);
    // Passing an empty name on to file gives these requests the same answer as other misses.
    if (folder == _roots.end() || !path) return file("");
    std::string name = folder->second + *path;
    if (name.empty() || name.back() == '/') name += "index.html";
    auto known = [this](const std::string& n) { return _files.count(n) || _aliases.count(n); };
    if (!known(name) && known(name + ".html")) name += ".html";
    return file(name);
}

std::string LocalSite::rootPattern() const {
    std::string out;
    for (const auto& [root, folder] : _roots) {
        if (!out.empty()) out += '|';
        out += root;
    }
    return out;
}

void installLocalSite(LocalBackend& backend) {
    backend.site = LocalSite::load(engine::FileUtils::getInstance()->fullPathForFilename(LocalSite::kFolder));
    const std::string roots = backend.site->rootPattern();
    // An empty group in the pattern would match "/" itself.
    if (roots.empty()) return;
    using W = LocalWebService;
    // The roots are names of the site's own table, never a pattern from outside.
    backend.web.serveRaw(W::Get, "/(" + roots + ")(/.*)?", W::Public, [site = backend.site](const W::Call& c) {
        // The second group is optional: a request for the root alone has no rest and ends at its
        // index.html.
        return site->page(c.captures[0], c.captures.size() > 1 ? c.captures[1] : std::string());
    });
}

}  // namespace runtime::local
