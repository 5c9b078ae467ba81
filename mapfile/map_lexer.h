// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The tokens of a joymap map, cut as joymap's loader cuts them: what a word is depends on its
// first character and on what follows it, so "src = 1" is a field name and "shift,press" a value.
// The parser (map_language.cpp) reads these tokens; nothing else does.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "mapfile/map_language.h"

namespace tandrel::joymap {

struct Token {
  enum Kind {
    Name,     // a field name; its "=" is taken with it
    Keyword,  // one of the statement keywords, standing bare
    Word,     // a bare value
    String,   // a quoted value, its text without the quotes
    LineEnd,
    End,
    Error,  // a byte or word the loader refuses; `text` says why
    Hang,   // input on which the loader never ends; `text` says why
  };
  Kind kind = End;
  std::string_view text;
  Position at;
  Position endAt;  // just after the token
};

class Lexer {
 public:
  explicit Lexer(std::string_view text) : text_(text) {}

  // Reads the next token into `token`; a comment is passed over and kept for comment(). The token
  // is written where the caller keeps it, so that it is not copied from one place to another.
  void next(Token& token);
  // Skips to just before the next line end, after an error.
  void skipLine();

  // The comment met since the last takeComment(), if any.
  bool hasComment() const { return hasComment_; }
  std::string_view comment() const { return comment_; }
  Position commentAt() const { return commentAt_; }
  void takeComment() { hasComment_ = false; }

  size_t offset() const { return at_; }

 private:
  // The column counts bytes from the start of the line, so only line ends need keeping track of.
  Position here() const { return {line_, static_cast<int>(at_ - lineStart_) + 1}; }
  // Moves on to `to`, counting the line ends passed.
  void moveTo(size_t to);
  // The first offset at or after `from` whose byte is in none of `classes`.
  size_t skipWhile(size_t from, unsigned classes) const;
  Token fail(Token::Kind kind, std::string_view why, Position at);
  void set(Token& token, Token::Kind kind, std::string_view text, Position at) const;
  void word(Token& token, size_t from, Position start);
  void other(Token& token, size_t from, Position start);

  std::string_view text_;
  size_t at_ = 0;
  int line_ = 1;
  size_t lineStart_ = 0;  // the offset of the current line's first byte
  bool hasComment_ = false;
  std::string_view comment_;
  Position commentAt_;
};

// A carriage return is a blank, so maps with CRLF line ends read as any other.
constexpr bool isBlankByte(char c) {
  return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r';
}

// A number as joymap reads it: an optional minus, then hexadecimal after "0x" or decimal digits;
// the empty text is 0. Values past an int come out as -1, as joymap's conversion leaves them.
// Nothing for any other text.
std::optional<long long> readNumber(std::string_view text);

// The texts of the error tokens, by what is wrong: a string left open, a byte that begins no
// token, a byte glued to a letter word, a _ in a word that is no field name, a bare letter word
// that ends the file. The parser words them for the user.
extern const std::string_view kUnclosed;
extern const std::string_view kBadStart;
extern const std::string_view kAfterWord;
extern const std::string_view kUnderscore;
extern const std::string_view kWordAtEnd;

}  // namespace tandrel::joymap
