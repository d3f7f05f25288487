// App URLs and key-value strings from outside (links in notices and web
// pages): any text splits into keys and values, percent-decoding undoes
// percent-encoding, and the app-URL handler acts on what it recognises with
// no runtime bound, never a crash.
#include "FuzzSupport.h"
#include "hall/common/GameClientLibUtil.h"
#include "hall/uibehave_3/controller/VexoClientLogic.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::scratch();
    const std::string input(fuzz::text(data, size));
    hall::GameClientLibUtil util;
    for (const auto& [key, value] : util.parseKeyValueString(input)) fuzz::check(key.find('&') == std::string::npos);
    fuzz::check(util.decodeUrl(util.encodeUrl(input)) == input);
    util.decodeUrl(input);

    static hall::VexoClientLogic logic;
    logic.processAppUrl(input);
    return 0;
}
