#pragma once
// The text of the error box shown for an error that escapes a command.
#include <string>
#include <string_view>

namespace otvod4 {

// The message with a full stop appended, unless it is empty or its last
// byte's code is at most that of the full stop (46): "x." stays "x.",
// "overflow" becomes "overflow.".
std::string ErrorBoxText(std::string_view message);

}  // namespace otvod4
