// Rich text markup (player and server texts) and the hall's XML files over
// any text: the first byte picks which. Markup that does not parse gives no
// rich text (logged), any text (up to a NUL byte) escaped for markup always gives one; an XML
// file that does not parse is an empty document.
#include <pugixml.hpp>

#include "FuzzSupport.h"
#include "engine/ui/RichText.h"
#include "hall/common/XmlReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::scratch();
    std::string_view input = fuzz::text(data, size);
    if (fuzz::pick(input, 2) == 0) {
        engine::ui::RichText::createWithXML(input);
        const std::string_view shown = input.substr(0, input.find('\0'));
        fuzz::check(engine::ui::RichText::createWithXML(engine::ui::RichText::escapeMarkup(shown)) != nullptr);
    } else {
        fuzz::put("notice.xml", input);
        auto doc = hall::XmlReader().loadFile("notice.xml");
        fuzz::check(doc != nullptr);
    }
    return 0;
}
