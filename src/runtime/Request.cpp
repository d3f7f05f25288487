/*
 * Renders a request as one readable line, choosing the form of each argument by its value type.
 */
#include "runtime/Request.h"

#include <nlohmann/json.hpp>

namespace runtime {

std::string Request::text() const {
    std::string out = name + "(";
    for (size_t i = 0; i < args.size(); ++i) {
        if (i) out += ", ";
        const core::Value& v = args[i];
        switch (v.type()) {
            case core::Value::Type::Nil: out += "nil"; break;
            // Dumping as JSON also escapes, so a comma or quote inside a text cannot pass for an
            // argument boundary.
            case core::Value::Type::Text: out += core::Json(v.toText()).dump(); break;
            case core::Value::Type::Json: out += v.json().dump(); break;
            case core::Value::Type::Object: out += v.object() ? "<object>" : "nil"; break;
            default: out += v.toText(); break;
        }
    }
    return out + ")";
}

}  // namespace runtime
