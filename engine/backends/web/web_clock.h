#pragma once
// The page's monotonic clock (performance.now), in seconds.
namespace bb::WebClock {

double NowSeconds();

}  // namespace bb::WebClock
