#include "hall/common/ScreenRegistry.h"

namespace hall {

ScreenRegistry& screenRegistry() {
    static ScreenRegistry registry;
    return registry;
}

core::RefPtr<engine::Scene> createScene(std::string_view name) {
    return core::dynamicRef<engine::Scene>(screenRegistry().create(name));
}

}  // namespace hall
