#pragma once
// The USB snapshot that the USB monitor broadcasts. Not a page command.
#include <string>

namespace app::invoke::commands {

// The envelope text of the port-level USB devices (code 200), or the error envelope
// with "get_usb_info: " and the error's text (code 500); the empty text when encoding
// failed.
std::string get_usb_info();

}  // namespace app::invoke::commands
