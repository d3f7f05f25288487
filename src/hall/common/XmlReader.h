#pragma once
// The XML reader of the hall (pugixml): parses a file found on the search
// paths. The notice list is read through the one instance, theXml.
#include <memory>
#include <string_view>

namespace pugi {
class xml_document;
}

namespace hall {

class XmlReader {
public:
    // The parsed file; an empty document (one log line) when it is missing,
    // empty or not well-formed XML.
    std::unique_ptr<pugi::xml_document> loadFile(std::string_view path) const;
};

// Bound by the hall start-up for the life of the process.
extern XmlReader* theXml;

}  // namespace hall
