#pragma once
// The current call stack as text, innermost call first, one frame a line, for
// the messages that must show how a fault was reached. Function names show
// where the program exports its symbols (the client and the tests do).
#include <string>

namespace core {

std::string callTrace();

}  // namespace core
