#pragma once
// The local deployment's small web site: the pages the client's web views
// open (agreement, privacy, help per game, custody, real name, register,
// password reset, customer service, activities, the red-packet receipt),
// shipped as files under res/site/ and read once when the deployment starts.
//
// res/site/site.json says which addresses the site answers:
//   {"roots": {"site": "", "m": "", "password": "security/", ...},
//    "aliases": {"notice/userargeement.html": "Agreement/index.html", ...},
//    "notFound": "404.html"}
// An address "/<root>/<rest>" is the file <folder of root><rest>: repeated
// slashes count as one, a folder is its index.html, a name without one of the
// site's files gets ".html". Anything else is the notFound page with 404.
#include <map>
#include <memory>
#include <string>

#include "runtime/local/LocalWebService.h"

namespace runtime::local {

struct LocalBackend;

class LocalSite {
public:
    static constexpr const char* kFolder = "site";
    // A file larger than this is left out of the site.
    static constexpr size_t kMaxFileBytes = 256 * 1024;

    // The site from a folder holding site.json (an empty site, with one log
    // line, when the folder or its table is missing).
    static std::shared_ptr<LocalSite> load(const std::string& folder);

    // The answer for the path after a root ("Agreement//privacy.html").
    LocalWebService::Raw page(const std::string& root, const std::string& rest) const;
    // One of the site's files by its name in the site ("payout/done.html"); 404 when absent.
    LocalWebService::Raw file(const std::string& name) const;
    // The roots, as an alternation for a route's pattern ("site|m|password").
    std::string rootPattern() const;

private:
    std::map<std::string, std::string> _files;    // name in the site -> bytes
    std::map<std::string, std::string> _roots;    // first path segment -> folder in the site
    std::map<std::string, std::string> _aliases;  // name -> name
    std::string _notFound;
};

// Serves the site's roots; the deployment keeps the site in backend.site.
void installLocalSite(LocalBackend& backend);

}  // namespace runtime::local
