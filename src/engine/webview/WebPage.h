#pragma once
// One web page laid out by litehtml and drawn as engine nodes, so that the
// desktop renderer draws it like any other screen and a headless run can read
// its texts from the tree: each line of text is a Text node, backgrounds and
// borders are colour layers, pictures are picture sprites, and each link is a
// transparent widget over its text named "link" with the address it opens.
//
// The page is made in two steps: parse (which tells the pictures the page
// wants), then, once the pictures it could fetch are given, draw at a width.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Ref.h"
#include "engine/image/Image.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Node.h"

namespace engine::ui {

class WebPage {
public:
    // A link: the address it opens (already made whole against the page's
    // address) and its box in page pixels, top-left origin.
    struct Link {
        std::string url;
        Rect box;
    };

    WebPage(const std::string& html, std::string url);
    ~WebPage();
    WebPage(const WebPage&) = delete;
    WebPage& operator=(const WebPage&) = delete;

    // The pictures the page names, as whole addresses, in page order.
    const std::vector<std::string>& pictures() const { return _pictureUrls; }
    // A fetched picture (a picture never given draws as nothing).
    void setPicture(const std::string& url, core::RefPtr<Image> image);

    // Lays the page out at width and draws it into a new node of the page's
    // size (at least minHeight high), whose origin is its bottom-left corner.
    // A tap on a link gives its address to onLink.
    using LinkHandler = std::function<void(const std::string& url)>;
    core::RefPtr<Node> draw(double width, double minHeight, const LinkHandler& onLink);

    // After draw: the page's title, its links, and its text, one line a
    // drawn line of text.
    const std::string& title() const { return _title; }
    const std::vector<Link>& links() const { return _links; }
    std::string text() const;

    // ref made whole against base ("" for an empty ref or one that is only a fragment).
    static std::string resolve(const std::string& base, const std::string& ref);

private:
    class Container;
    friend class Container;

    std::string _url;
    std::string _title;
    std::vector<std::string> _pictureUrls;
    std::map<std::string, core::RefPtr<Image>> _images;
    std::vector<Link> _links;
    std::vector<std::string> _lines;
    std::unique_ptr<Container> _container;  // outlives the document it draws
};

}  // namespace engine::ui
