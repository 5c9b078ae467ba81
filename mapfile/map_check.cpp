// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "mapfile/map_check.h"

#include <algorithm>
#include <optional>

#include "mapfile/joymap_syntax.h"

namespace tandrel {

namespace {

// The start of the stick id that stands in the map when no joystick was listed.
constexpr std::string_view kPlaceholder = "empty:";

// A '\r' counts as a blank so that a map with CRLF line ends leaves no stray word at the end of
// each line. '\n' is absent because checkMap has already cut the text there.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The text is a view into the map text, not a copy, so a token is good only as long as that text
// lives.
struct Token {
  enum Kind { Word, String, Equals, Unclosed } kind;
  std::string_view text;  // a string's text without its quotes
};

// The tokens of one line, up to the "#" that starts its comment. A string runs to the next
// double quote: joymap's strings have no escape.
std::vector<Token> tokenize(std::string_view line) {
  std::vector<Token> tokens;
  size_t at = 0;
  while (at < line.size()) {
    const char c = line[at];
    if (isBlank(c)) {
      ++at;
    } else if (c == '#') {
      break;
    } else if (c == '=') {
      tokens.push_back({Token::Equals, line.substr(at, 1)});
      ++at;
    } else if (c == '"') {
      // The search jumps straight to the closing quote, so a # or = inside a string is part of its
      // text and starts no comment or pair.
      const size_t close = line.find('"', at + 1);
      if (close == std::string_view::npos) {
        tokens.push_back({Token::Unclosed, line.substr(at + 1)});
        break;
      }
      tokens.push_back({Token::String, line.substr(at + 1, close - at - 1)});
      at = close + 1;
    } else {
      // The character at `at` is no blank, #, = or quote here, so the word has at least one
      // character and the outer loop moves on.
      size_t end = at;
      while (end < line.size() && !isBlank(line[end]) && line[end] != '=' && line[end] != '"' &&
             line[end] != '#') {
        ++end;
      }
      tokens.push_back({Token::Word, line.substr(at, end - at)});
      at = end;
    }
  }
  return tokens;
}

bool isPlainWord(std::string_view word) {
  return std::all_of(word.begin(), word.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
}

bool startsLikeNumber(std::string_view word) {
  return !word.empty() && ((word[0] >= '0' && word[0] <= '9') || word[0] == '-');
}

// The cast matters where char is signed: a UTF-8 byte such as 0xC3 would otherwise be negative and
// never reach 0x80.
bool hasNonAscii(std::string_view word) {
  return std::any_of(word.begin(), word.end(),
                     [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

constexpr std::string_view kSplitHint = "split the sequence over two buttons";

// Line and row stay unset here. LineCheck::appendFindings fills them in for a map; checkKeyCode
// hands the finding out without them.
MapFinding finding(Severity severity, std::string what, std::string hint) {
  return {
      .line = 0, .row = {}, .severity = severity, .what = std::move(what), .hint = std::move(hint)};
}

MapFinding quoteInCode() {
  return finding(Severity::Refused, "a \" in the key code ends joymap's string there",
                 "type [leftshift]' for \"");
}

// What joymap makes of a key string: the words it does not know, its length and the events it
// would drop.
void checkKeyString(std::string_view keys, std::vector<MapFinding>& out) {
  // The size is in bytes, so a character outside ASCII counts more than once. The check goes on
  // afterwards, and one string can yield several findings.
  if (keys.size() > joymap::kTokenBytes) {
    out.push_back(finding(Severity::Refused,
                          "its key code has " + std::to_string(keys.size()) +
                              " bytes; joymap reads at most " + std::to_string(joymap::kTokenBytes),
                          std::string(kSplitHint)));
  }
  std::vector<std::string_view> words;
  for (size_t at = 0; at < keys.size();) {
    if (isBlank(keys[at])) {
      ++at;
      continue;
    }
    size_t end = at;
    while (end < keys.size() && !isBlank(keys[end])) ++end;
    words.push_back(keys.substr(at, end - at));
    at = end;
  }
  if (words.empty()) {
    out.push_back(finding(Severity::Lost, "types nothing",
                          "type a key sequence and translate it, or untick its keyboard box"));
    return;
  }
  // REL itself is not counted, only the name after it: "a REL b" makes two events, a and the
  // release of b.
  int events = 0;
  std::vector<std::string_view> unknown;
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string_view word = words[i];
    if (word == joymap::kRelease) {
      // Looking one word ahead catches a REL at the end and a REL before another REL. In "REL REL
      // a" only the first is reported, since the second has a to release.
      if (i + 1 == words.size() || words[i + 1] == joymap::kRelease) {
        out.push_back(finding(Severity::Refused, "REL names no key to release",
                              "put a key name after REL, or leave REL out"));
      }
      continue;
    }
    // Counted before the name is looked up, so unknown and repeated words add to the total as
    // well.
    ++events;
    // A word with a " in it is told of once, as the quote that ends joymap's string.
    if (joymap::isKeyName(word) || word.find('"') != std::string_view::npos ||
        std::find(unknown.begin(), unknown.end(), word) != unknown.end()) {
      continue;
    }
    // Remembering the word keeps a sequence that repeats it from giving the same finding again.
    unknown.push_back(word);
    // Tested before keyFor, so that such a word gets the hint to leave it out and not one that
    // names another key.
    if (hasNonAscii(word)) {
      out.push_back(finding(Severity::Refused, "joymap has no key for " + std::string(word),
                            "joymap types the keys of a US keyboard only; leave it out"));
      continue;
    }
    const std::string key = joymap::keyFor(word);
    out.push_back(finding(Severity::Refused, "joymap has no key " + std::string(word),
                          key.empty() ? "use a key name of the legend, such as [f1] or [enter]"
                                      : "type " + key + " for it"));
  }
  // With 17 events the last is dropped. If that one is a release, its key stays down, though the
  // map itself loads; hence Lost and not Refused.
  if (events > joymap::kKeyEvents) {
    out.push_back(finding(Severity::Lost,
                          "it plays " + std::to_string(events) +
                              " key events; joymap plays the "
                              "first " +
                              std::to_string(joymap::kKeyEvents) +
                              " and drops the rest, which can leave keys held",
                          std::string(kSplitHint)));
  }
}

// One data line: the findings of its own, and what the checks across lines need to know of it.
class LineCheck {
 public:
  // All the reading happens here; afterwards the object only answers questions. The token list is
  // temporary, but the views kept from it point into the line's own text.
  LineCheck(int number, std::string_view text) : number_(number) { run(tokenize(text)); }

  bool isAxis() const { return kind_ == "axis"; }
  bool isShiftLine() const { return kind_ == "shift"; }
  bool shifted() const { return shifted_; }
  std::optional<int> targetAxis() const { return axis_; }
  // Buttons are shown counted from 1 and axes from 0: src=4 gives "B5", axis=3 gives "axis 3". An
  // axis line is named after its target axis, not its source. Without a readable number the row is
  // empty.
  std::string row() const {
    if (isAxis()) return axis_ ? "axis " + std::to_string(*axis_) : "";
    if (src_ && (kind_ == "button" || isShiftLine())) {
      return "B" + std::to_string(*src_ + 1) + (shifted_ ? " shifted" : "");
    }
    return {};
  }
  bool refused() const {
    return std::any_of(findings_.begin(), findings_.end(),
                       [](const MapFinding& f) { return f.severity == Severity::Refused; });
  }

  void appendFindings(std::vector<MapFinding>& out) const {
    // Each finding is copied and stamped on the way out, so those made by checkKeyString, which
    // knows no line, get their place too.
    for (MapFinding f : findings_) {
      f.line = number_;
      f.row = row();
      out.push_back(std::move(f));
    }
  }

 private:
  void refuse(std::string what, std::string hint) {
    findings_.push_back(finding(Severity::Refused, std::move(what), std::move(hint)));
  }

  // Reads the line from left to right and gives up at the first fault that makes the rest
  // unreadable, so that one mistake does not set off a string of findings. A blank or comment line
  // has no tokens and leaves kind_ empty, which keeps it out of the checks across lines.
  void run(const std::vector<Token>& tokens) {
    if (tokens.empty()) return;
    for (const Token& t : tokens) {
      // Strings are passed over here because checkKeyString reports an overlong key string itself,
      // with a hint that fits it.
      if (t.text.size() > joymap::kTokenBytes && t.kind != Token::String) {
        refuse("a word of " + std::to_string(t.text.size()) + " bytes; joymap reads at most " +
                   std::to_string(joymap::kTokenBytes),
               "shorten it");
        return;
      }
    }
    if (tokens[0].kind != Token::Word || !joymap::isKeyword(tokens[0].text)) {
      refuse("joymap knows no line that begins with " + quoted(tokens[0].text),
             "begin it with axis, button or shift, or make it a comment with #");
      return;
    }
    kind_ = tokens[0].text;
    // Lines of joymap's other kinds (scripts, code) have a grammar of their own.
    if (kind_ != "axis" && kind_ != "button" && kind_ != "shift") return;
    // Must come after kind_ is set, since findRow takes axis= only on an axis line, and before the
    // loop, which may return early.
    findRow(tokens);
    // A good line is triples of name, equals sign and value after its first word: in "axis src=2
    // axis=3" the names are tokens 1 and 4.
    for (size_t i = 1; i < tokens.size();) {
      const Token& name = tokens[i];
      if (name.kind == Token::Unclosed) {
        refuse("a string that is not closed", "end it with \" on the same line");
        return;
      }
      const bool hasEquals = i + 1 < tokens.size() && tokens[i + 1].kind == Token::Equals;
      // This return and the one below leave only names with both an equals sign and a token after
      // it, which is what makes tokens[i + 2] valid further down.
      if (name.kind == Token::Word && hasEquals && i + 2 == tokens.size()) {
        refuse(std::string(name.text) + "= has no value", "write it as name=value");
        return;
      }
      if (name.kind != Token::Word || !hasEquals) {
        // After a key string, a stray word or string is the rest of a sequence that held a ".
        if (lastWasKeyString_) {
          findings_.push_back(quoteInCode());
        } else {
          refuse(quoted(name.text) + " stands without a value", "write it as name=value");
        }
        return;
      }
      if (!takePair(name.text, tokens[i + 2])) return;
      i += 3;
    }
    // Waits for the end of the line because target= may stand after button=. A button= string with
    // another target is not read as keys.
    if (target_ == "kbd" && keys_) checkKeyString(*keys_, findings_);
  }

  // The row the line belongs to, also when a fault stops its reading before the fields that
  // name it.
  void findRow(const std::vector<Token>& tokens) {
    // Moves by one token, not three, so a stray word does not hide the pairs behind it. When a
    // name occurs twice, the later value wins.
    for (size_t i = 1; i + 2 < tokens.size(); ++i) {
      if (tokens[i].kind != Token::Word || tokens[i + 1].kind != Token::Equals) continue;
      const std::string_view name = tokens[i].text, value = tokens[i + 2].text;
      if (name == "src" && joymap::isNumber(value)) src_ = toInt(value);
      if (name == "axis" && isAxis() && joymap::isNumber(value)) axis_ = toInt(value);
      if (name == "flags") {
        // Cuts the value at its commas: "invert,shift" gives invert, then shift, and the second
        // sets shifted_. Quoted and bare values are treated alike, so a line refused for
        // flags=shift is still named as shifted.
        for (std::string_view rest = value; !rest.empty();) {
          const size_t comma = rest.find(',');
          if (rest.substr(0, comma) == "shift") shifted_ = true;
          rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
        }
      }
    }
  }

  // Takes one name=value pair; false when the line cannot be read on.
  bool takePair(std::string_view name, const Token& value) {
    // Cleared for every pair, so that only a stray token directly after the key string is blamed
    // on a quote in the code.
    lastWasKeyString_ = false;
    // Returns true although it refuses: the pair's form is readable, so later faults on the line
    // are still found.
    if (name.starts_with(kPlaceholder)) {
      refuse("it names no joystick (" + std::string(name) + " is the stand-in for none)",
             "attach the joystick, let the window list it and choose it for this row");
      return true;
    }
    if (value.kind == Token::Unclosed) {
      refuse("the string after " + std::string(name) + "= is not closed",
             "end it with \" on the same line");
      return false;
    }
    if (value.kind == Token::Equals) {
      refuse(std::string(name) + "= has no value", "write it as name=value");
      return false;
    }
    // Only bare values go through these checks; in quotes a keyword such as shift is an ordinary
    // value.
    if (value.kind == Token::Word && !checkBareValue(name, value.text)) return false;

    if (name == "target") target_ = value.text;
    if (name == "src" || name == "vendor" || name == "product" || name == "deadzone") {
      // The number must also be bare: deadzone="5" is refused like a word.
      if (!joymap::isNumber(value.text) || value.kind != Token::Word) {
        refuse(std::string(name) + "=" + std::string(value.text) + ": joymap takes a number here",
               name == "src" ? "choose a source axis, or leave the axis without a stick"
                             : "write a number");
        return false;
      }
    }
    if (name == "button" && value.kind == Token::String) {
      keys_ = value.text;
      lastWasKeyString_ = true;
    }
    return true;
  }

  // A value without quotes: joymap reads it as a number, a keyword or a plain word.
  bool checkBareValue(std::string_view name, std::string_view word) {
    // The order of the tests picks the hint. 0X1F starts like a number, so it gets the advice on
    // notation; a-b does not, and is told to use quotes.
    const std::string pair = std::string(name) + "=" + std::string(word);
    if (joymap::isKeyword(word)) {
      refuse(pair + ": joymap reads " + std::string(word) + " as a keyword",
             "quote it: " + std::string(name) + "=" + quoted(word));
      return false;
    }
    if (startsLikeNumber(word) && !joymap::isNumber(word)) {
      refuse(pair + ": joymap reads no such number",
             "write it in decimal, or in hexadecimal after 0x (a lower-case x)");
      return false;
    }
    if (!joymap::isNumber(word) && !isPlainWord(word)) {
      refuse(pair + ": joymap reads no such bare word",
             "quote it: " + std::string(name) + "=" + quoted(word));
      return false;
    }
    return true;
  }

  // Base 0 lets stoi read the 0x prefix, so "0x10" gives 16. A number too large for an int gives
  // -1 instead of an exception that would end the whole check.
  static int toInt(std::string_view number) {
    try {
      return std::stoi(std::string(number), nullptr, 0);
    } catch (const std::exception&) {
      return -1;
    }
  }

  int number_;
  std::string_view kind_;
  std::string_view target_;
  // Optional, because button="" must still be checked and reported as typing nothing, while a line
  // without a key string must not.
  std::optional<std::string_view> keys_;
  std::optional<int> src_;
  std::optional<int> axis_;
  bool shifted_ = false;
  bool lastWasKeyString_ = false;
  std::vector<MapFinding> findings_;
};

// Relies on Refused standing before Lost in the enum. The sort is stable, so findings of one kind
// keep the order they came in.
void sortBySeverity(std::vector<MapFinding>& findings) {
  std::stable_sort(findings.begin(), findings.end(), [](const MapFinding& a, const MapFinding& b) {
    return a.severity < b.severity;
  });
}

}  // namespace

std::vector<MapFinding> checkMap(std::string_view mapText) {
  std::vector<MapFinding> findings;
  std::vector<LineCheck> lines;
  int number = 0;
  // The <= lets the empty piece after a final newline through as a line of its own; it has no
  // tokens and gives no finding.
  for (size_t at = 0; at <= mapText.size();) {
    size_t end = mapText.find('\n', at);
    if (end == std::string_view::npos) end = mapText.size();
    ++number;
    const std::string_view text = mapText.substr(at, end - at);
    // Blank and comment lines get an entry too, so a line's place in the list, counted from 1, is
    // its line number. The loop below counts on that.
    lines.emplace_back(number, text);
    lines.back().appendFindings(findings);
    at = end + 1;
  }

  // While the shift button is held, joymap looks up shifted lines alone, axes included.
  const bool hasShiftButton =
      std::any_of(lines.begin(), lines.end(), [](const LineCheck& l) { return l.isShiftLine(); });
  if (hasShiftButton) {
    int lineNumber = 0;
    for (const LineCheck& line : lines) {
      ++lineNumber;
      // A refused line is left out: it already has a finding, and its fields may not have been
      // fully read.
      if (!line.isAxis() || line.shifted() || !line.targetAxis() || line.refused()) continue;
      // With a shift line in the map, an unshifted axis=3 needs another axis line with axis=3 and
      // the shift flag; the sources are not compared.
      const bool copied = std::any_of(lines.begin(), lines.end(), [&](const LineCheck& other) {
        return other.isAxis() && other.shifted() && other.targetAxis() == line.targetAxis();
      });
      if (copied) continue;
      findings.push_back({.line = lineNumber,
                          .row = line.row(),
                          .severity = Severity::Lost,
                          .what = "the axis stops while the shift button is held",
                          .hint = "add the line once more with flags=\"shift\"; Save map "
                                  "writes both"});
    }
  }
  // The findings across lines were added last, so they are first sorted in by line. The stable
  // sort by severity then keeps line order within each kind.
  std::stable_sort(findings.begin(), findings.end(),
                   [](const MapFinding& a, const MapFinding& b) { return a.line < b.line; });
  sortBySeverity(findings);
  return findings;
}

std::vector<MapFinding> checkKeyCode(std::string_view code) {
  std::vector<MapFinding> findings;
  if (code.find_first_not_of(" \t") == std::string_view::npos) return findings;
  // The quote is reported here because checkKeyString passes over words that hold one.
  if (code.find('"') != std::string_view::npos) findings.push_back(quoteInCode());
  checkKeyString(code, findings);
  sortBySeverity(findings);
  return findings;
}

// Line and row each appear only when set; with neither, the text starts at the fault itself,
// without a colon.
std::string describeFinding(const MapFinding& f) {
  std::string where;
  if (f.line > 0) where = "line " + std::to_string(f.line);
  if (!f.row.empty()) where += (where.empty() ? "" : ", ") + f.row;
  return (where.empty() ? "" : where + ": ") + f.what + "; " + f.hint;
}

std::vector<std::string> findingsReport(const std::vector<MapFinding>& findings, size_t shown) {
  std::vector<std::string> lines;
  std::optional<Severity> heading;
  for (size_t i = 0; i < findings.size() && i < shown; ++i) {
    // Starts out empty, so the first finding always opens a heading. The findings must come sorted
    // by severity, or headings would repeat.
    if (heading != findings[i].severity) {
      heading = findings[i].severity;
      if (!lines.empty()) lines.push_back("");
      lines.push_back(*heading == Severity::Refused ? "joymap refuses the whole map for:"
                                                    : "joymap runs the map, but:");
    }
    lines.push_back("  " + describeFinding(findings[i]));
  }
  // Only findings count towards `shown`, not headings or blank lines: 15 findings with shown at 12
  // end in "... and 3 more".
  if (findings.size() > shown) {
    lines.push_back("... and " + std::to_string(findings.size() - shown) + " more");
  }
  return lines;
}

}  // namespace tandrel
