/*
 * Turns the entries of Links.json into the links that the buttons open. Get picks the file of the
 * current content folder and has Read parse it; the link methods then build a string from the
 * fields, where an empty string means there is no link. Open turns that empty result into a
 * warning instead of a call to the platform.
 */
#include "game/frontend/store_links.h"

#include <cctype>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/resources.h"
#include "engine/platform/application.h"
#include "engine/platform/json_text.h"
#include "engine/platform/log.h"

namespace bb {
namespace {

bool IsMailLink(const std::string& link) {
  constexpr std::string_view kScheme = "mailto:";
  if (link.size() < kScheme.size()) return false;
  // Case is ignored, so "MAILTO:" matches too. The cast keeps negative char values away from
  // tolower, where they are undefined.
  for (size_t i = 0; i < kScheme.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(link[i])) != kScheme[i]) return false;
  return true;
}

std::string WithId(const std::string& page, const std::string& id) {
  // A mail address takes no app id: "?id=" would become a header of the mail.
  if (IsMailLink(page)) return page;
  if (page.empty() || id.empty()) return "";
  // A page that already has a query is extended with "&": "page?x=1" and the id "a b" give
  // "page?x=1&id=a%20b".
  return page + (page.find('?') == std::string::npos ? "?" : "&") + "id=" + PercentEncode(id);
}

}  // namespace

std::string PercentEncode(const std::string& text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // Works byte by byte: a space (0x20) becomes "%20", and a UTF-8 letter gets one escape per byte.
  // The variable must be unsigned, or bytes from 0x80 up could index before the start of hex.
  for (unsigned char c : text) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
        c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

std::string StoreLinks::RateLink() const { return WithId(storeAppDetails, appId); }
std::string StoreLinks::StorePageLink() const { return WithId(storeWebDetails, appId); }
std::string StoreLinks::MoreGamesLink() const { return WithId(storeDeveloperPage, publisherId); }
std::string StoreLinks::FeedbackLink() const {
  // An address with a '?' or spaces would add headers or break the link: refuse it.
  if (feedbackAddress.empty() || feedbackAddress.find_first_of("?& \t\r\n") != std::string::npos) return "";
  return "mailto:" + feedbackAddress;
}

StoreLinks StoreLinks::Read(const std::string& file) {
  StoreLinks links;
  nlohmann::json j;
  std::string error;
  if (!ReadJsonFile(file, j, &error)) {
    Log::Error(error + "; the rate, more-games and feedback buttons open nothing");
    return links;
  }
  if (!j.is_object()) {
    Log::Error(file + ": expected a JSON object, found " + j.type_name() +
               "; the rate, more-games and feedback buttons open nothing");
    return links;
  }
  // A missing key silently leaves its field empty; a value of the wrong type is logged and the
  // remaining keys are still read.
  auto read = [&](const char* key, std::string& into) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (it->is_string())
      into = it->get<std::string>();
    else
      Log::Error(file + ": \"" + key + "\" must be a string");
  };
  read("appId", links.appId);
  read("publisherId", links.publisherId);
  read("storeAppDetails", links.storeAppDetails);
  read("storeWebDetails", links.storeWebDetails);
  read("storeDeveloperPage", links.storeDeveloperPage);
  read("feedbackAddress", links.feedbackAddress);
  return links;
}

const StoreLinks& StoreLinks::Get() {
  static std::string readFrom;
  static StoreLinks links;
  std::string file = Resources::ContentPath("Links.json");
  // The path is remembered even after a failed read, so the error is not logged again, nor an
  // edited file reread, while the path stays the same.
  if (file != readFrom) {
    links = Read(file);
    readFrom = file;
  }
  return links;
}

void StoreLinks::Open(const std::string& link, const char* what) {
  if (link.empty()) {
    Log::Warning(std::string("no ") + what + " link is configured in Links.json");
    return;
  }
  Application::OpenURL(link);
}

}  // namespace bb
