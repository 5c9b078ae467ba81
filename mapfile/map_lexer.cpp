// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "mapfile/map_lexer.h"

#include <climits>

#include "mapfile/joymap_syntax.h"

namespace tandrel::joymap {

namespace {

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isAlnum(char c) { return isLetter(c) || isDigit(c); }
// The bytes of a value word: letters, digits and the list separators.
bool isValueByte(char c) { return isAlnum(c) || c == ',' || c == ';' || c == '-'; }

}  // namespace

const std::string_view kUnclosed = "a string that is not closed";
const std::string_view kBadStart = "bad start";
const std::string_view kAfterWord = "after a word";
const std::string_view kUnderscore = "underscore";
const std::string_view kWordAtEnd = "word at the end";

// A number as joymap reads it: an optional minus, then hexadecimal after "0x" or decimal digits;
// the empty text is 0. Values past an int come out as -1, as joymap's conversion leaves them.
std::optional<long long> readNumber(std::string_view text) {
  bool negative = false;
  if (text.starts_with('-')) {
    negative = true;
    text.remove_prefix(1);
  }
  int base = 10;
  if (text.starts_with("0x")) {
    base = 16;
    text.remove_prefix(2);
  }
  long long value = 0;
  bool big = false;
  for (const char c : text) {
    int digit = -1;
    if (isDigit(c)) digit = c - '0';
    if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (digit < 0) return std::nullopt;
    if (value > (LLONG_MAX - digit) / base) {
      big = true;
    } else {
      value = value * base + digit;
    }
  }
  if (negative) value = -value;
  if (big || value > INT_MAX || value < INT_MIN) return -1;
  return value;
}

// A carriage return is a blank, so maps with CRLF line ends read as any other.
bool isBlankByte(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r'; }

void Lexer::advance(size_t count) {
  for (; count > 0 && at_ < text_.size(); --count, ++at_) {
    if (text_[at_] == '\n') {
      ++line_;
      column_ = 1;
    } else {
      ++column_;
    }
  }
}

Token Lexer::make(Token::Kind kind, size_t from, Position at) const {
  return {kind, text_.substr(from, at_ - from), at, here()};
}

Token Lexer::fail(Token::Kind kind, std::string_view why, Position at) {
  // The loader reads on after an error; so does this, from the next blank.
  if (kind == Token::Error) {
    while (!atEnd() && !isBlankByte(peek()) && peek() != '\n') advance();
  }
  return {kind, why, at, here()};
}

void Lexer::skipLine() {
  while (!atEnd() && peek() != '\n') advance();
}

Token Lexer::next() {
  while (!atEnd() && isBlankByte(peek())) advance();
  const Position start = here();
  const size_t from = at_;
  if (atEnd()) return {Token::End, {}, start, start};
  const char c = peek();
  if (c == '\n') {
    advance();
    return {Token::LineEnd, text_.substr(from, 1), start, here()};
  }
  if (c == '#') {
    skipLine();
    hasComment_ = true;
    comment_ = text_.substr(from + 1, at_ - from - 1);
    commentAt_ = start;
    return next();
  }
  if (c == '"') {
    const size_t close = text_.find('"', at_ + 1);
    if (close == std::string_view::npos) {
      skipLine();
      return {Token::Error, kUnclosed, start, here()};
    }
    advance(close + 1 - at_);
    return {Token::String, text_.substr(from + 1, close - from - 1), start, here()};
  }
  if (isDigit(c) || c == '-' || c == ',' || c == ';') {
    while (!atEnd() && isValueByte(peek())) advance();
    return make(Token::Word, from, start);
  }
  if (c == '_') return fail(Token::Hang, "a word that begins with _", start);
  if (!isLetter(c)) return fail(Token::Error, kBadStart, start);

  while (!atEnd() && isAlnum(peek())) advance();
  const size_t wordEnd = at_;
  const Position wordEndAt = here();
  if (atEnd()) return fail(Token::Error, kWordAtEnd, start);
  const char after = peek();
  if (after == '_') {
    while (!atEnd() && (isAlnum(peek()) || peek() == '_')) advance();
    if (peek() != '=') return fail(Token::Error, kUnderscore, start);
    advance();
    return {Token::Name, text_.substr(from, at_ - from - 1), start, here()};
  }
  if (after == ',' || after == ';') {
    while (!atEnd() && isValueByte(peek())) advance();
    return make(Token::Word, from, start);
  }
  // A field name may stand apart from its "=", on the same line.
  size_t look = 0;
  while (isBlankByte(peek(look))) ++look;
  if (peek(look) == '=' && !atEnd(look)) {
    advance(look + 1);
    return {Token::Name, text_.substr(from, wordEnd - from), start, here()};
  }
  if (!isBlankByte(after) && after != '\n') {
    return fail(Token::Error, kAfterWord, wordEndAt);
  }
  const std::string_view word = text_.substr(from, wordEnd - from);
  return {isKeyword(word) ? Token::Keyword : Token::Word, word, start, wordEndAt};
}

}  // namespace tandrel::joymap
