// Every picture the game names exists under assets/sprites/ and stays inside what the desktop build's SVG
// rasteriser (nanosvg, inside SDL2_image) draws correctly: well-formed XML, a root <svg> whose width and
// height equal its viewBox, no text, filters, masks, clip paths, style sheets, patterns, <use> or images,
// and every url(#...) naming a gradient of the same file. Anything else nanosvg silently draws wrong.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/FileSystem.h"

namespace tessarine {
namespace {

struct SpriteSize {
  std::string_view name;
  int width;
  int height;
};

// The pictures by sprite name ("tiles/ne" is assets/sprites/tiles/ne.svg) and their size in SVG units.
constexpr SpriteSize kSprites[] = {
    {"tiles/se", 256, 256},
    {"tiles/sw", 256, 256},
    {"tiles/ew", 256, 256},
    {"tiles/nesw", 256, 256},
    {"tiles/swne", 256, 256},
    {"tiles/ne", 256, 256},
    {"tiles/nw", 256, 256},
    {"tiles/ns", 256, 256},
    {"tiles/esw", 256, 256},
    {"tiles/nes", 256, 256},
    {"tiles/wne", 256, 256},
    {"tiles/nsw", 256, 256},
    {"plugs/north", 256, 256},
    {"plugs/east", 256, 256},
    {"plugs/south", 256, 256},
    {"plugs/west", 256, 256},
    {"pipes/main", 256, 256},
    {"background/game", 1024, 1024},
    {"background/menu", 1024, 1024},
    {"effects/starburst", 1024, 1024},
    {"ui/button", 512, 160},
    {"ui/button-small", 160, 160},
    {"ui/panel", 800, 600},
    {"ui/banner", 1024, 360},
    {"ui/cursor", 256, 256},
    {"icons/menu", 160, 160},
    {"icons/next", 160, 160},
    {"icons/sound-on", 160, 160},
    {"icons/sound-off", 160, 160},
    {"icons/share", 160, 160},
    {"icons/back", 160, 160},
    {"icons/close", 160, 160},
    {"icons/more", 160, 160},
    {"icons/facebook-like", 160, 160},
    {"icons/twitter-follow", 160, 160},
    {"icons/undo", 160, 160},
    {"icons/redo", 160, 160},
    {"icons/restart", 160, 160},
    {"icons/lock", 160, 160},
    {"icons/unlock-all", 160, 160},
    {"marks/lock", 160, 160},
    {"branding/logo", 512, 512},
    {"branding/maker", 256, 256},
    {"tutorial/tap-1", 512, 512},
    {"tutorial/tap-2", 512, 512},
    {"tutorial/flow-1", 512, 512},
    {"tutorial/flow-2", 512, 512},
    {"tutorial/flow-3", 512, 512},
    {"tutorial/goal", 512, 512},
    {"tutorial/fill", 512, 512},
    {"tutorial/levels", 512, 512},
};

// One start tag as read. Nesting and text are not kept, since the checks need only names and
// attributes.
struct Element {
  std::string name;
  std::map<std::string, std::string> attributes;
};

// A small well-formedness reader for the XML our pictures use: an optional declaration, comments,
// elements with quoted attributes, and character references. DTDs, CDATA and processing instructions
// are refused (nanosvg knows none of them). Elements come out in document order, the root first.
class XmlReader {
 public:
  // Only a view is kept, so the text must outlive the reader; the elements it returns own their
  // strings.
  explicit XmlReader(std::string_view text) : text_(text) {}

  // Returns the elements, or nullopt with the reason in `error`. It works once per reader, because
  // the position is not reset and the element list is moved out.
  std::optional<std::vector<Element>> read(std::string& error) {
    skipMisc(true);
    if (!element(error)) return std::nullopt;
    skipMisc(false);
    if (pos_ != text_.size()) return fail(error, "content after the root element");
    return std::move(elements_);
  }

 private:
  // Returns nullopt so that read() can return it directly. Functions that return bool write
  // `fail(...), false` instead, where the comma drops the nullopt. The offset is where reading
  // stood, often the start of the faulty part.
  std::nullopt_t fail(std::string& error, const std::string& why) {
    error = why + " at offset " + std::to_string(pos_);
    return std::nullopt;
  }
  // pos_ may equal the length of the text, where substr gives an empty view and the test is simply
  // false.
  bool startsWith(std::string_view prefix) const { return text_.substr(pos_).starts_with(prefix); }
  void skipSpace() {
    while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
  }
  // Space and comments around the root; the declaration only at the very start.
  void skipMisc(bool atStart) {
    // Tested before any space is skipped, so a declaration after a blank line is left for
    // element(), which refuses it.
    if (atStart && startsWith("<?xml ")) {
      const auto end = text_.find("?>", pos_);
      // An unterminated declaration moves to the end of the text, so element() then finds no root
      // and reports that.
      pos_ = end == std::string_view::npos ? text_.size() : end + 2;
    }
    for (;;) {
      skipSpace();
      if (!startsWith("<!--")) return;
      const auto end = text_.find("-->", pos_ + 4);
      pos_ = end == std::string_view::npos ? text_.size() : end + 3;
    }
  }
  // The cast matters: std::isalpha and std::isdigit are undefined for negative values, which a
  // plain char may hold for non-ASCII bytes. Digits, '-' and '.' may not start a name, so
  // "stop-color" passes and "1a" does not.
  static bool nameChar(char c, bool first) {
    const auto u = static_cast<unsigned char>(c);
    return std::isalpha(u) || c == '_' || c == ':' || (!first && (std::isdigit(u) || c == '-' || c == '.'));
  }
  // Returns an empty string, without moving, when no name starts here; callers treat that as an
  // error or a mismatch.
  std::string name() {
    const std::size_t start = pos_;
    while (pos_ < text_.size() && nameChar(text_[pos_], pos_ == start)) ++pos_;
    return std::string(text_.substr(start, pos_ - start));
  }
  // Checks that each '&' starts a reference that ends in ';'. "&amp;" and "&#38;" pass, while "a &
  // b", "&;" and "&nbsp;" fail, the last because only the five names built into XML are known.
  bool references(std::string_view s) const {
    for (std::size_t i = s.find('&'); i != std::string_view::npos; i = s.find('&', i + 1)) {
      const auto end = s.find(';', i);
      if (end == std::string_view::npos || end == i + 1) return false;
      const std::string_view ref = s.substr(i + 1, end - i - 1);
      static const std::set<std::string_view> named{"amp", "lt", "gt", "quot", "apos"};
      if (!named.contains(ref) && !(ref.starts_with('#') && ref.size() > 1)) return false;
    }
    return true;
  }

  // Reads one element with everything inside it, calling itself for children, and leaves pos_ just
  // after its end. On false, `error` is set and elements_ may hold a partial list, which read()
  // does not return.
  bool element(std::string& error) {
    if (!startsWith("<") || startsWith("</") || startsWith("<!") || startsWith("<?")) {
      fail(error, "expected an element");
      return false;
    }
    ++pos_;
    Element e;
    e.name = name();
    if (e.name.empty()) return fail(error, "element without a name"), false;
    for (;;) {
      // Remembers where the space would begin, so that an attribute must be separated from what
      // precedes it: x="1"y="2" is refused. The two tag endings are tested first because they need
      // no space.
      const std::size_t before = pos_;
      skipSpace();
      if (startsWith("/>")) {
        pos_ += 2;
        elements_.push_back(std::move(e));
        return true;
      }
      if (startsWith(">")) {
        ++pos_;
        break;
      }
      if (pos_ == before) return fail(error, "expected space, '>' or '/>' in <" + e.name + ">"), false;
      std::string attribute = name();
      if (attribute.empty()) return fail(error, "bad attribute in <" + e.name + ">"), false;
      skipSpace();
      if (!startsWith("=")) return fail(error, "attribute " + attribute + " without a value"), false;
      ++pos_;
      skipSpace();
      // At the end of the text the zero character stands in, so the check below fails instead of
      // reading out of bounds.
      const char quote = pos_ < text_.size() ? text_[pos_] : '\0';
      if (quote != '"' && quote != '\'') return fail(error, "unquoted attribute " + attribute), false;
      // Only the same quote character closes the value, so the other kind may appear inside it.
      const auto end = text_.find(quote, pos_ + 1);
      if (end == std::string_view::npos) return fail(error, "unterminated attribute " + attribute), false;
      const std::string_view value = text_.substr(pos_ + 1, end - pos_ - 1);
      // XML forbids a raw '<' in an attribute value but allows '>'.
      if (value.find('<') != std::string_view::npos || !references(value)) {
        return fail(error, "bad character in attribute " + attribute), false;
      }
      // emplace keeps the first value and reports false when the name is already present, which is
      // how a duplicate is noticed.
      if (!e.attributes.emplace(attribute, std::string(value)).second) {
        return fail(error, "duplicate attribute " + attribute + " in <" + e.name + ">"), false;
      }
      pos_ = end + 1;
    }
    // Stored before its children are read, which gives document order and puts the root first, as
    // problemsOf() relies on. It is copied, not moved, because e.name is still needed to match the
    // end tag.
    elements_.push_back(e);
    // Content: character data, comments and child elements up to the matching end tag.
    for (;;) {
      const auto next = text_.find('<', pos_);
      if (next == std::string_view::npos) return fail(error, "<" + e.name + "> is never closed"), false;
      if (!references(text_.substr(pos_, next - pos_))) return fail(error, "bad '&' in text"), false;
      pos_ = next;
      // Comments must be tested before the general "<!" case below, which would refuse them. Their
      // content is not checked for references, so a bare '&' is allowed there.
      if (startsWith("<!--")) {
        // Starting four characters on keeps the dashes that open the comment from also closing it,
        // as in "<!-->".
        const auto end = text_.find("-->", pos_ + 4);
        if (end == std::string_view::npos) return fail(error, "unterminated comment"), false;
        pos_ = end + 3;
      } else if (startsWith("</")) {
        pos_ += 2;
        const std::string closing = name();
        skipSpace();
        // Space is allowed before '>' but the names must match exactly: in "<g><rect/></svg>" the
        // inner <g> meets "svg" and is reported.
        if (closing != e.name || !startsWith(">")) {
          return fail(error, "<" + e.name + "> closed by </" + closing + ">"), false;
        }
        ++pos_;
        return true;
      } else if (startsWith("<!") || startsWith("<?")) {
        return fail(error, "DTD, CDATA or processing instruction"), false;
      } else if (!element(error)) {
        // The nested call has already set `error`, so it is passed up unchanged.
        return false;
      }
    }
  }

  std::string_view text_;
  // The next unread character; it never goes beyond text_.size().
  std::size_t pos_ = 0;
  std::vector<Element> elements_;
};

// Accepts a string only if all of it is one number, with optional space around it: "16" and " 16 "
// pass, while "16px" and an empty string give nullopt.
std::optional<double> number(const std::string& text) {
  std::istringstream in(text);
  double value = 0.0;
  if (!(in >> value)) return std::nullopt;
  in >> std::ws;
  // Tests only for the end of input, because std::ws may set the fail bit when the number already
  // ended there.
  return in.eof() ? std::optional<double>(value) : std::nullopt;
}

// Everything wrong with one picture, in words; empty when the picture is fine.
std::vector<std::string> problemsOf(std::string_view svgText, int width, int height) {
  std::vector<std::string> problems;
  std::string error;
  const auto elements = XmlReader(svgText).read(error);
  // Without a full element list the later checks have nothing to work on, so this is the one
  // problem returned alone.
  if (!elements) return {"not well-formed XML: " + error};

  // A successful read() has stored at least the root, so front() is valid.
  const Element& root = elements->front();
  if (root.name != "svg") problems.push_back("the root is <" + root.name + ">, not <svg>");
  const auto attribute = [&](const std::string& key) {
    const auto found = root.attributes.find(key);
    return found == root.attributes.end() ? std::optional<std::string>() : found->second;
  };
  const auto w = attribute("width");
  const auto h = attribute("height");
  const auto box = attribute("viewBox");
  if (!w || !h || !box) {
    problems.push_back("the root needs width, height and viewBox");
  } else {
    std::istringstream in(*box);
    // Values the stream never reaches stay at -1. A short or malformed viewBox is reported through
    // the stream's state, and the size checks still run, so one mistake can give several problems.
    double x = -1, y = -1, bw = -1, bh = -1;
    in >> x >> y >> bw >> bh;
    if (!in || x != 0 || y != 0) problems.push_back("viewBox must be \"0 0 width height\", is \"" + *box + "\"");
    // An empty optional differs from any number, so a width such as "16px" is reported here too.
    if (number(*w) != bw || number(*h) != bh) problems.push_back("width and height differ from the viewBox");
    // Comparing the viewBox alone is enough, since the check above ties width and height to it. A
    // consistent 8 x 8 picture passes that check and fails here when 16 x 16 is expected.
    if (bw != width || bh != height) {
      problems.push_back("size " + *box + ", expected " + std::to_string(width) + " x " + std::to_string(height));
    }
  }

  static const std::set<std::string> forbiddenElements{"text",  "tspan",   "textPath", "filter", "mask",  "clipPath",
                                                       "style", "pattern", "use",      "symbol", "image", "foreignObject"};
  static const std::set<std::string> forbiddenAttributes{"filter", "mask", "clip-path"};
  std::map<std::string, std::string> elementById;
  // All ids are gathered before any reference is checked, because a shape may name a gradient
  // defined later in the file.
  for (const Element& e : *elements) {
    if (forbiddenElements.contains(e.name)) problems.push_back("uses <" + e.name + ">");
    for (const auto& [key, value] : e.attributes) {
      if (forbiddenAttributes.contains(key)) problems.push_back("uses the attribute " + key + " on <" + e.name + ">");
      if (key == "id") elementById[value] = e.name;
    }
  }
  for (const Element& e : *elements) {
    for (const auto& [key, value] : e.attributes) {
      // Looks through every attribute, not just fill and stroke, and finds several references
      // within one value.
      for (auto at = value.find("url(#"); at != std::string::npos; at = value.find("url(#", at + 1)) {
        const auto end = value.find(')', at);
        // Skips the five characters of "url(#": for "url(#g)" at is 0 and end is 6, leaving one
        // character, "g". With no ')' the rest of the value is taken as the id.
        const std::string id = value.substr(at + 5, end == std::string::npos ? std::string::npos : end - at - 5);
        const auto target = elementById.find(id);
        if (target == elementById.end()) {
          problems.push_back(key + " of <" + e.name + "> names #" + id + ", which does not exist");
        } else if (target->second != "linearGradient" && target->second != "radialGradient") {
          problems.push_back(key + " of <" + e.name + "> names #" + id + ", a <" + target->second + ">");
        }
      }
    }
  }
  return problems;
}

// Each line begins with a newline and an indent, so the list starts below the message it is
// appended to.
std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) out += "\n  " + line;
  return out;
}

TEST(SpriteFiles, EveryPictureExistsAndStaysInsideWhatTheRasteriserDraws) {
  for (const SpriteSize& sprite : kSprites) {
    const std::string path = std::string(TESSARINE_SOURCE_DIR "/assets/sprites/") + std::string(sprite.name) + ".svg";
    const auto text = files::readText(path);
    if (!text) {
      // Recorded without stopping, so one run lists every missing or faulty picture.
      ADD_FAILURE() << sprite.name << ": " << path << " is missing";
      continue;
    }
    const auto problems = problemsOf(*text, sprite.width, sprite.height);
    EXPECT_TRUE(problems.empty()) << sprite.name << ":" << joined(problems);
  }
}

// The check itself must catch what it is there for.
struct BrokenPicture {
  std::string_view what;
  std::string_view svg;
  std::string_view complaint;
};

void PrintTo(const BrokenPicture& picture, std::ostream* out) { *out << picture.what; }

class SpriteCheck : public ::testing::TestWithParam<BrokenPicture> {};

TEST_P(SpriteCheck, RefusesABrokenPicture) {
  const auto problems = problemsOf(GetParam().svg, 16, 16);
  ASSERT_FALSE(problems.empty()) << GetParam().what;
  // Searches all problems together, because one defect can cause several: filter="url(#f)" is both
  // a forbidden attribute and a reference to a missing id.
  EXPECT_NE(joined(problems).find(GetParam().complaint), std::string::npos) << GetParam().what << joined(problems);
}

// A valid opening tag whose size matches the 16 x 16 passed to problemsOf(), so a case built on it
// fails only for its own defect. It must stay a plain literal, because the cases join it to the
// text that follows; each supplies its own end tag.
#define SVG16 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\" viewBox=\"0 0 16 16\">"

INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteCheck,
    ::testing::Values(BrokenPicture{"unclosed", SVG16 "<g><rect width=\"1\" height=\"1\"/></svg>", "closed by"},
                      BrokenPicture{"unquoted", "<svg width=16 height=\"16\" viewBox=\"0 0 16 16\"/>", "unquoted"},
                      BrokenPicture{"duplicate", SVG16 "<rect x=\"1\" x=\"2\"/></svg>", "duplicate"},
                      BrokenPicture{"two roots", SVG16 "</svg><svg/>", "after the root"},
                      BrokenPicture{"text", SVG16 "<text x=\"1\">Hi</text></svg>", "<text>"},
                      BrokenPicture{"style", SVG16 "<style>rect{fill:red}</style></svg>", "<style>"},
                      BrokenPicture{"cdata", SVG16 "<style><![CDATA[x]]></style></svg>", "CDATA"},
                      BrokenPicture{"filter attribute", SVG16 "<rect filter=\"url(#f)\"/></svg>", "attribute filter"},
                      BrokenPicture{"missing gradient", SVG16 "<rect fill=\"url(#g)\"/></svg>", "does not exist"},
                      BrokenPicture{"no viewBox", "<svg width=\"16\" height=\"16\"/>", "viewBox"},
                      BrokenPicture{"size off the viewBox", "<svg width=\"32\" height=\"32\" viewBox=\"0 0 16 16\"/>", "differ"},
                      BrokenPicture{"wrong size", "<svg width=\"8\" height=\"8\" viewBox=\"0 0 8 8\"/>", "expected 16 x 16"},
                      BrokenPicture{"not svg", "<html width=\"16\" height=\"16\" viewBox=\"0 0 16 16\"/>", "not <svg>"}),
    [](const auto& testInfo) {
      std::string name(testInfo.param.what);
      // Spaces are not allowed in test names, so "two roots" becomes "two_roots".
      for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

// The counterpart to the broken cases, showing that the check does not refuse everything. It
// covers the declaration, comments before the root and inside it, a resolved gradient reference
// and the newline after the root.
TEST(SpriteCheck, AcceptsAGradientPictureWithADeclarationAndComments) {
  const std::string_view svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- a comment -->\n" SVG16
                               "<defs><linearGradient id=\"g\"><stop offset=\"0\" stop-color=\"#fff\"/></linearGradient></defs>"
                               "<rect width=\"16\" height=\"16\" fill=\"url(#g)\"/><!-- &amp; --></svg>\n";
  EXPECT_TRUE(problemsOf(svg, 16, 16).empty()) << joined(problemsOf(svg, 16, 16));
}

}  // namespace
}  // namespace tessarine
