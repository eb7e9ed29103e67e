#pragma once
// The one way the game turns the text of a JSON file into a value: preferences, bindings, settings,
// templates, scenes, animation data. Whatever the file holds, parsing never throws and never
// builds a value that later code cannot walk: printing a value, copying it and the readers all
// recurse into nested lists and objects, so nesting is bounded here, once, for all of them.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace bb {

// Far deeper than any data file of the game (the deepest scene nests 16 levels), shallow enough
// that every walk of a value stays a few kilobytes of stack.
constexpr int kJsonMaxDepth = 128;

// Parses the whole of `text` into `out`. On failure `out` is left null and `error` says in one
// printable line, ready to follow "<file>: ", what is wrong and where: "not valid JSON: ...",
// "nested deeper than 128 levels at line 3" or "holds a number too large to read: '1e400'".
bool ParseJsonText(std::string_view text, nlohmann::json& out, std::string& error);
bool ParseJsonText(std::string_view text, nlohmann::ordered_json& out, std::string& error);

// A data file of the player's that holds one JSON object (preferences, settings). Missing: no file
// yet. Unusable: the path is not a regular file, which is never moved or replaced. Damaged: it
// cannot be read or is not `what` (a description: "a JSON object of ..."); `problem` says how.
// `text`, when given, receives the file's bytes as read.
enum class JsonFileResult { Ok, Missing, Unusable, Damaged };
JsonFileResult ReadJsonObjectFile(const std::string& path, const std::string& what, nlohmann::json& out,
                                  std::string& problem, std::string* text = nullptr);

}  // namespace bb
