#include "game/level/level_file_reader.h"

#include <climits>

#include <pugixml.hpp>

namespace bb {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r' || c == '\n'; }

// File lines from 1, counted forwards only: offsets are asked for in document order.
class LineCounter {
 public:
  explicit LineCounter(std::string_view text) : _text(text) {}
  int LineAt(size_t offset) {
    if (offset > _text.size()) offset = _text.size();
    if (offset < _pos) {  // never expected; recount rather than answer wrongly
      _pos = 0;
      _line = 1;
    }
    for (; _pos < offset; ++_pos) {
      char c = _text[_pos];
      if (c == '\n' || (c == '\r' && (_pos + 1 >= _text.size() || _text[_pos + 1] != '\n'))) ++_line;
    }
    return _line;
  }

 private:
  std::string_view _text;
  size_t _pos = 0;
  int _line = 1;
};

// From just after a tag's name to its closing '>', stepping over quoted attribute values.
size_t TagEnd(std::string_view t, size_t p) {
  char quote = 0;
  for (; p < t.size(); ++p) {
    char c = t[p];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      return p;
    }
  }
  return std::string_view::npos;
}

// The '<' of the end tag that closes an element whose content starts at `p`. The document has
// already been found well-formed, so counting start and end tags is enough.
size_t MatchingEndTag(std::string_view t, size_t p) {
  constexpr size_t npos = std::string_view::npos;
  int depth = 1;
  while ((p = t.find('<', p)) != npos) {
    auto skipTo = [&](std::string_view close, size_t from) {
      size_t e = t.find(close, from);
      return e == npos ? npos : e + close.size();
    };
    if (t.compare(p, 4, "<!--") == 0) {
      p = skipTo("-->", p + 4);
    } else if (t.compare(p, 9, "<![CDATA[") == 0) {
      p = skipTo("]]>", p + 9);
    } else if (t.compare(p, 2, "<?") == 0) {
      p = skipTo("?>", p + 2);
    } else if (t.compare(p, 2, "<!") == 0) {
      p = skipTo(">", p + 2);
    } else if (t.compare(p, 2, "</") == 0) {
      if (--depth == 0) return p;
      p = skipTo(">", p + 2);
    } else {
      size_t e = TagEnd(t, p + 1);
      if (e == npos) return npos;
      if (t[e - 1] != '/') ++depth;
      p = e + 1;
    }
    if (p == npos) return npos;
  }
  return npos;
}

std::string Quoted(std::string_view s) {
  constexpr size_t kMax = 40;
  std::string q = "\"";
  q += s.size() > kMax ? std::string(s.substr(0, kMax)) + "..." : std::string(s);
  q += "\"";
  return q;
}

// A required integer attribute; reports and returns nothing when it is missing or not an integer.
std::optional<int> RequiredInt(const pugi::xml_node& node, const char* attr, int line, LevelFileHandler& handler,
                               const char* consequence) {
  pugi::xml_attribute a = node.attribute(attr);
  if (!a) {
    handler.Problem(line, std::string("<") + node.name() + "> has no \"" + attr + "\"; " + consequence);
    return std::nullopt;
  }
  std::optional<int> v = ParseLevelInt(a.value());
  if (!v)
    handler.Problem(line, std::string("<") + node.name() + "> \"" + attr + "\" is not an integer (" +
                              Quoted(a.value()) + "); " + consequence);
  return v;
}

// The map editor writes a flipped or turned tile as its gid with flag bits 29 to 31 set, which is
// never a gid here (or not even a 32-bit int). Such items are skipped like other unusable ones,
// but named for what they are, since the picture in the editor shows a tile there.
constexpr unsigned long long kFlipBits = 0xE0000000ull;

std::optional<unsigned long long> FlippedGid(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  if (s.empty() || s.size() > 10) return std::nullopt;
  unsigned long long v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + static_cast<unsigned long long>(c - '0');
  }
  if (v > 0xFFFFFFFFull || (v & kFlipBits) == 0) return std::nullopt;
  return v;
}

std::string FlippedText(unsigned long long flagged) {
  return std::to_string(flagged) + " is gid " + std::to_string(flagged & ~kFlipBits) +
         " flipped or turned in the editor, which levels do not use";
}

class Reader {
 public:
  Reader(std::string_view text, LevelFileHandler& handler) : _text(text), _lines(text), _handler(handler) {}

  void Run(const pugi::xml_document& doc) {
    pugi::xml_node node = doc.first_child();
    while (node) {
      bool descend = true;
      if (node.type() == pugi::node_element) descend = Visit(node);
      if (descend && node.first_child()) {
        node = node.first_child();
        continue;
      }
      while (node && !node.next_sibling()) node = node.parent();
      if (node) node = node.next_sibling();
    }
  }

 private:
  int LineOf(const pugi::xml_node& node) {
    ptrdiff_t off = node.offset_debug();
    return _lines.LineAt(off < 0 ? 0 : static_cast<size_t>(off));
  }

  // False when the element's content has been consumed.
  bool Visit(const pugi::xml_node& node) {
    std::string_view name = node.name();
    if (name == "map") {
      int line = LineOf(node);
      std::optional<int> w = RequiredInt(node, "width", line, _handler, "the width is not stored");
      std::optional<int> h = RequiredInt(node, "height", line, _handler, "the height is not stored");
      if (h) {
        _height = *h;
        _heightKnown = true;
      }
      if (w) _width = *w;
      _handler.MapSize(w, h);
    } else if (name == "object") {
      int line = LineOf(node);
      std::optional<int> x = RequiredInt(node, "x", line, _handler, "object skipped");
      std::optional<int> y = RequiredInt(node, "y", line, _handler, "object skipped");
      std::optional<int> gid;
      if (std::optional<unsigned long long> flipped = FlippedGid(node.attribute("gid").value()))
        _handler.Problem(line, "<object> \"gid\" " + FlippedText(*flipped) + "; object skipped");
      else
        gid = RequiredInt(node, "gid", line, _handler, "object skipped");
      if (x && y && gid) {
        pugi::xml_attribute n = node.attribute("name");
        std::optional<std::string_view> objectName;
        if (n) objectName = std::string_view(n.value());
        WarnOutsideMap(*x, *y, line);
        _handler.Place(*x, *y, *gid, objectName, line);
      }
    } else if (name == "layer") {
      std::string_view layerName = node.attribute("name").value();
      if (layerName != "Tile Layer 1" && layerName != "Tile Layer 2") {
        // Skipped as the format says, but a renamed layer is easy to miss in the editor.
        _handler.Problem(LineOf(node), "layer " + Quoted(layerName) +
                                           " skipped: only \"Tile Layer 1\" and \"Tile Layer 2\" are read");
        return true;
      }
      ReadLayer(node, layerName);
      return false;
    }
    return true;
  }

  // Objects stand in tiles with y up (cells span x 0..width-1, y -1..height-2); the editor shows
  // pixels with y down, so an object far outside the map is the usual sign of pixel units. It is
  // placed all the same: the format is what it is.
  void WarnOutsideMap(int x, int y, int line) {
    if (!_heightKnown || _width <= 0) return;
    if (x >= 0 && x < _width && y >= -1 && y <= _height - 1) return;
    _handler.PlacedOutsideMap(line, "object at (" + std::to_string(x) + ", " + std::to_string(y) +
                                        ") lies outside the " + std::to_string(_width) + " x " +
                                        std::to_string(_height) +
                                        " map; object coordinates are tiles with y up, not the editor's "
                                        "pixels (placed anyway)");
  }

  void ReadLayer(const pugi::xml_node& node, std::string_view layerName) {
    int line = LineOf(node);
    ptrdiff_t off = node.offset_debug();
    if (off < 0 || _text.compare(static_cast<size_t>(off), 5, "layer") != 0) {
      _handler.Problem(line, "layer " + Quoted(layerName) + " skipped: its place in the file is not known");
      return;
    }
    size_t tagEnd = TagEnd(_text, static_cast<size_t>(off) + 5);
    if (tagEnd == std::string_view::npos) return;
    if (_text[tagEnd - 1] == '/') return;  // <layer .../> holds no rows
    size_t innerStart = tagEnd + 1;
    size_t innerEnd = MatchingEndTag(_text, innerStart);
    if (innerEnd == std::string_view::npos) {
      _handler.Problem(line, "layer " + Quoted(layerName) + " skipped: its end tag was not found");
      return;
    }
    if (!_heightKnown) {
      _handler.Problem(line, "layer " + Quoted(layerName) + " skipped: no map height is known before it");
      return;
    }
    ReadLayerRows(_text.substr(innerStart, innerEnd - innerStart), _width, _height, _lines.LineAt(innerStart), _handler);
  }

  std::string_view _text;
  LineCounter _lines;
  LevelFileHandler& _handler;
  int _height = 0;
  int _width = 0;
  bool _heightKnown = false;
};

// A cell outside the declared map (a row longer than the width, rows past the height) would be
// placed all the same and count for nothing the map says; it is skipped, one line per row.
void ReadRow(std::string_view row, int line, long long y, int width, int height, LevelFileHandler& handler) {
  const bool rowInside = y >= -1 && y <= height - 1;
  long long outside = 0;
  int j = 0;
  size_t pos = 0;
  while (true) {
    size_t comma = row.find(',', pos);
    std::string_view piece = row.substr(pos, comma == std::string_view::npos ? std::string_view::npos : comma - pos);
    if (std::optional<unsigned long long> flipped = FlippedGid(piece)) {
      handler.Problem(line, "cell " + std::to_string(j) + " skipped: " + FlippedText(*flipped));
    } else if (std::optional<int> gid = ParseLevelInt(piece)) {
      if (rowInside && (width <= 0 || j < width))
        handler.Place(j, static_cast<int>(y), *gid, "", line);
      else if (*gid != 0)
        ++outside;
    }
    if (comma == std::string_view::npos) break;
    pos = comma + 1;
    ++j;
  }
  if (outside > 0)
    handler.Problem(line, std::to_string(outside) + (outside == 1 ? " cell" : " cells") + " of the row at y = " +
                              std::to_string(y) + " lie outside the " + std::to_string(width) + " x " +
                              std::to_string(height) + " map; skipped");
}

}  // namespace

std::optional<int> ParseLevelInt(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  if (b == e) return std::nullopt;
  bool negative = false;
  if (s[b] == '+' || s[b] == '-') {
    negative = s[b] == '-';
    ++b;
  }
  if (b == e) return std::nullopt;
  long long v = 0;
  for (; b < e; ++b) {
    char c = s[b];
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
    if (v > 2147483648LL) return std::nullopt;
  }
  if (negative) v = -v;
  if (v > INT_MAX || v < INT_MIN) return std::nullopt;
  return static_cast<int>(v);
}

void ReadLayerRows(std::string_view inner, int width, int height, int firstLine, LevelFileHandler& handler) {
  const size_t n = inner.size();
  size_t pos = 0;
  for (int i = 0;; ++i) {
    size_t e = pos;
    while (e < n && inner[e] != '\n' && inner[e] != '\r') ++e;
    if (e >= n) break;  // the last line holds the blanks before the end tag
    if (i != 0) {
      long long y = static_cast<long long>(height) - i;
      if (y < INT_MIN) {
        handler.Problem(firstLine + i, "row skipped: its y is out of range");
      } else {
        ReadRow(inner.substr(pos, e - pos), firstLine + i, y, width, height, handler);
      }
    }
    pos = (inner[e] == '\r' && e + 1 < n && inner[e + 1] == '\n') ? e + 2 : e + 1;
  }
}

LevelReadResult ReadLevelFile(std::string_view text, LevelFileHandler& handler) {
  LevelReadResult result;
  pugi::xml_document doc;
  // UTF-8 as it stands: offsets into the document must be offsets into the fetched text.
  pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!parsed) {
    result.wellFormed = false;
    result.error = parsed.description();
    LineCounter lines(text);
    result.errorLine = lines.LineAt(parsed.offset < 0 ? 0 : static_cast<size_t>(parsed.offset));
    return result;
  }
  Reader(text, handler).Run(doc);
  return result;
}

}  // namespace bb
