/*
 * Resolves a path, reads the file as text and parses it with pugixml; failures give an empty
 * document, never a null pointer.
 */
#include "hall/common/XmlReader.h"

#include <pugixml.hpp>
#include <string>

#include "core/Log.h"
#include "engine/platform/FileUtils.h"

namespace hall {

XmlReader* theXml = nullptr;

std::unique_ptr<pugi::xml_document> XmlReader::loadFile(std::string_view path) const {
    auto doc = std::make_unique<pugi::xml_document>();
    const engine::FileUtils& files = engine::theFileUtils();
    std::string full = files.fullPathForFilename(path);
    std::string text = full.empty() ? std::string() : files.getStringFromFile(full);
    if (text.empty()) {
        GC_WARN("{} open field", full.empty() ? std::string(path) : full);
        return doc;
    }
    // load_buffer parses its own copy, so the document outlives text.
    pugi::xml_parse_result result = doc->load_buffer(text.data(), text.size());
    if (!result) {
        GC_WARN("{} is not valid XML ({}), read as empty", full, result.description());
        // pugixml keeps the nodes parsed before an error; reset drops that partial tree.
        doc->reset();
    }
    return doc;
}

}  // namespace hall
