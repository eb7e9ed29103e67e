// Links.json, the store and publisher links the front end opens: read through the game's one JSON
// reader, with whatever a broken build or a hand edit puts there.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "game/frontend/store_links.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (bb::fuzz::QuietLog(), true);
  (void)quiet;
  const std::string path =
      bb::fuzz::WriteScratch("links/Links.json", std::string_view(reinterpret_cast<const char*>(data), size));
  const bb::StoreLinks links = bb::StoreLinks::Read(path);
  (void)links.RateLink();
  (void)links.StorePageLink();
  (void)links.MoreGamesLink();
  (void)links.FeedbackLink();
  return 0;
}
