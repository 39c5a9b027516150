#pragma once
// The network module's tunables in one place, each with why it is what it is.
#include <cstddef>

namespace kiln::net_settings {

// Seconds to reach a server before a request fails: long enough for a phone
// on a slow mobile network to connect, short enough that a server that is
// gone is given up on while the player is still on the screen that asked.
constexpr double kConnectTimeout = 10.0;
// Seconds a connected server may send nothing before the request fails.
constexpr double kReadTimeout = 30.0;
// Seconds a whole request may take, however slowly it trickles in: a server
// that sends a byte now and then never holds the one worker for long.
constexpr double kTotalTimeout = 120.0;
// The largest answer kept (bytes); a longer one fails with no partial body.
// The promotion lists are a few kilobytes and their pictures well under a
// megabyte; a server sending more is broken or hostile.
constexpr size_t kMaxResponseBytes = 8u << 20;

}  // namespace kiln::net_settings
