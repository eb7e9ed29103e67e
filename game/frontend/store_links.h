#pragma once
// The addresses behind the rate, more-games and feedback buttons, read from the content's
// "Links.json" so that a packager changes them without touching code:
//   {"appId": ..., "publisherId": ..., "storeAppDetails": "https://...", "storeWebDetails": ...,
//    "storeDeveloperPage": ..., "feedbackAddress": "someone@example.org"}
// Identifiers are percent-encoded into the "id" query; a missing or bad file is a log line naming
// it, and the links it would have given then open nothing.
#include <string>

namespace bb {

struct StoreLinks {
  std::string appId;
  std::string publisherId;
  std::string storeAppDetails;     // the store app's details page of the game
  std::string storeWebDetails;     // the store's web page of the game
  std::string storeDeveloperPage;  // the store's page of the publisher's games
  std::string feedbackAddress;

  std::string RateLink() const;      // storeAppDetails?id=<appId>
  std::string StorePageLink() const;  // storeWebDetails?id=<appId>
  std::string MoreGamesLink() const;  // storeDeveloperPage?id=<publisherId>
  std::string FeedbackLink() const;   // mailto:<feedbackAddress>

  // The content's links, read once per content folder.
  static const StoreLinks& Get();
  static StoreLinks Read(const std::string& file);
  // Opens a link with the platform's link opener; an empty one logs that it is not configured.
  static void Open(const std::string& link, const char* what);
};

std::string PercentEncode(const std::string& text);

}  // namespace bb
