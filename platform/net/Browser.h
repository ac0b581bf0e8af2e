#pragma once

#include <string>
#include <string_view>

namespace platform::net {

// Opens a web address in the desktop's browser through its opener program, started directly
// with the address as its one argument: no shell ever reads the address. Only http and https
// addresses are opened (isWebAddress); anything else is refused with a trace. False when
// refused or when the opener cannot be started. Returns without waiting for the opener.
bool openInBrowser(std::string_view address);

// The opener program, looked up on PATH ("xdg-open"); tests put a program of their own here.
void setBrowserOpener(std::string program);
// Back to "xdg-open".
void resetBrowserOpener();

} // namespace platform::net
