// App URLs and key-value strings from outside (links in notices and web
// pages): any text splits into keys and values, and percent-decoding undoes
// percent-encoding. (The URL handler's actions, which need the client as its
// start-up leaves it, are fuzz_app_actions'.)
#include "FuzzSupport.h"
#include "hall/common/GameClientLibUtil.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::scratch();
    const std::string input(fuzz::text(data, size));
    hall::GameClientLibUtil util;
    for (const auto& [key, value] : util.parseKeyValueString(input)) fuzz::check(key.find('&') == std::string::npos);
    fuzz::check(util.decodeUrl(util.encodeUrl(input)) == input);
    util.decodeUrl(input);
    return 0;
}
