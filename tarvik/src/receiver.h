// SPDX-License-Identifier: MIT
// The receive thread and the dispatch thread of a link.
#pragma once

namespace tarvik {

struct ZelLink;

// Both run for the life of the process, parking while the link is closed.
[[noreturn]] void runReceiveThread(ZelLink &link);
[[noreturn]] void runDispatchThread(ZelLink &link);

}  // namespace tarvik
