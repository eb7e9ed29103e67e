#pragma once
// The one way the game turns the text of a JSON file into a value: preferences, bindings, settings,
// templates, scenes, animation data. Whatever the file holds, parsing never throws and never
// builds a value that later code cannot walk: printing a value, copying it and the readers all
// recurse into nested lists and objects, so nesting is bounded here, once, for all of them.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace bb {

// Far deeper than any data file of the game (the deepest scene nests 16 levels), shallow enough
// that every walk of a value stays a few kilobytes of stack.
constexpr int kJsonMaxDepth = 128;

// Failures are reported as everywhere (engine/platform/log.h): false, and one line in `error`
// when it is given. Nothing here logs: the content readers that call these do.

// Parses the whole of `text` into `out`. On failure `out` is left null and `error` says in one
// printable line, ready to follow "<file>: ", what is wrong and where: "not valid JSON: ...",
// "nested deeper than 128 levels at line 3", "holds a number too large to read: '1e400'" or
// "holds a NUL byte at line 2" (the parser would stop at one and drop the rest unread).
bool ParseJsonText(std::string_view text, nlohmann::json& out, std::string* error);
bool ParseJsonText(std::string_view text, nlohmann::ordered_json& out, std::string* error);

// The text of a file that holds JSON, read through the one open function (engine/platform/
// file_read.h) and parsed as above. False with `error` (when given) as one line that starts with `file` ("<file>:
// no such file", "<file>: it is a FIFO, not a regular file", "<file>: not valid JSON: ...").
bool ReadJsonFile(const std::string& file, nlohmann::json& out, std::string* error);

// The one reader of the game's content JSON (templates, scenes, animation clips and controllers,
// sprite and font sidecars): `relative` is the file under the content root (Application::
// dataPath()) and is what `error` names.
// `missing`, when given, is set when there is no file at all (some content is optional).
bool ReadContentJson(const std::string& relative, nlohmann::json& out, std::string* error, bool* missing = nullptr);

// The content root joined with `relative` ("content/Scenes/Home.json").
std::string ContentFile(const std::string& relative);

}  // namespace bb
