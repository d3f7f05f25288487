#pragma once
// One game message, either direction: the frame's main and sub code (0 and 0
// for every battle message) and the game sub-opcode, with the body bytes that a
// ByteArchive writes or reads.
#include <cstdint>
#include <vector>

#include "core/Ref.h"

namespace runtime {

class ClientPacket : public core::Ref {
public:
    ClientPacket(uint16_t mainCode, uint16_t subCode, uint16_t opcode)
        : _mainCode(mainCode), _subCode(subCode), _opcode(opcode) {}

    uint16_t GetSubOpcode() const { return _opcode; }
    uint16_t mainCode() const { return _mainCode; }
    uint16_t subCode() const { return _subCode; }

    const std::vector<uint8_t>& body() const { return _body; }
    std::vector<uint8_t>& body() { return _body; }

private:
    uint16_t _mainCode;
    uint16_t _subCode;
    uint16_t _opcode;
    std::vector<uint8_t> _body;
};

}  // namespace runtime
