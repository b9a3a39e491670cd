#pragma once

// The global error handler.
//
//   G::TRACKBACK("texture missing");            // logs dashes, the message, a stack trace, dashes
//   bool ok = G::runGuarded([] { startUp(); }); // an exception is reported through TRACKBACK
//                                               // and ends the guarded call where it was thrown

#include <functional>
#include <string_view>

namespace G {

void TRACKBACK(std::string_view message);

// Runs `fn`; an exception escaping it is logged through TRACKBACK and false is returned.
bool runGuarded(const std::function<void()>& fn);

}  // namespace G
