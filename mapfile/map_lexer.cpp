// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "mapfile/map_lexer.h"

#include <array>
#include <climits>
#include <cstring>

#include "mapfile/joymap_syntax.h"

namespace tandrel::joymap {

namespace {

// The lexer asks of every byte what class it is in; one table lookup answers that.
enum ByteClass : unsigned char {
  kLetter = 1,
  kDigit = 2,
  kSeparator = 4,  // the bytes , ; and -, which a value word has besides letters and digits
  kBlank = 8,
  kUnderscoreByte = 16,
};

constexpr std::array<unsigned char, 256> kByteClasses = [] {
  std::array<unsigned char, 256> classes{};
  for (int c = 'a'; c <= 'z'; ++c) classes[static_cast<size_t>(c)] = kLetter;
  for (int c = 'A'; c <= 'Z'; ++c) classes[static_cast<size_t>(c)] = kLetter;
  for (int c = '0'; c <= '9'; ++c) classes[static_cast<size_t>(c)] = kDigit;
  for (const char c : {',', ';', '-'}) classes[static_cast<unsigned char>(c)] = kSeparator;
  for (int c = 0; c < 256; ++c) {
    if (isBlankByte(static_cast<char>(c))) classes[static_cast<size_t>(c)] = kBlank;
  }
  classes['_'] = kUnderscoreByte;
  return classes;
}();

bool is(char c, unsigned classes) {
  return (kByteClasses[static_cast<unsigned char>(c)] & classes) != 0;
}
constexpr unsigned kAlnum = kLetter | kDigit;
constexpr unsigned kValueByte = kLetter | kDigit | kSeparator;

// The value of a hexadecimal digit, or 16 for any other byte.
constexpr std::array<unsigned char, 256> kDigitValues = [] {
  std::array<unsigned char, 256> values{};
  values.fill(16);
  for (int c = '0'; c <= '9'; ++c)
    values[static_cast<size_t>(c)] = static_cast<unsigned char>(c - '0');
  for (int c = 'a'; c <= 'f'; ++c) {
    values[static_cast<size_t>(c)] = static_cast<unsigned char>(c - 'a' + 10);
    values[static_cast<size_t>(c - 'a' + 'A')] = static_cast<unsigned char>(c - 'a' + 10);
  }
  return values;
}();

}  // namespace

const std::string_view kUnclosed = "a string that is not closed";
const std::string_view kBadStart = "bad start";
const std::string_view kAfterWord = "after a word";
const std::string_view kUnderscore = "underscore";
const std::string_view kWordAtEnd = "word at the end";

// A number as joymap reads it: an optional minus, then hexadecimal after "0x" or decimal digits;
// the empty text is 0. Values past an int come out as -1, as joymap's conversion leaves them.
std::optional<long long> readNumber(std::string_view text) {
  const bool negative = text.starts_with('-');
  if (negative) text.remove_prefix(1);
  unsigned base = 10;
  if (text.starts_with("0x")) {
    base = 16;
    text.remove_prefix(2);
  }
  // Once the value is past any int it only has to stay so: the digits after it are checked, not
  // added, which keeps the sum far from overflowing.
  constexpr long long kPastInt = 1LL << 40;
  long long value = 0;
  for (const char c : text) {
    const unsigned digit = kDigitValues[static_cast<unsigned char>(c)];
    if (digit >= base) return std::nullopt;
    if (value < kPastInt) value = value * base + digit;
  }
  if (negative) value = -value;
  if (value > INT_MAX || value < INT_MIN) return -1;
  return value;
}

void Lexer::moveTo(size_t to) {
  // Only a string runs over line ends; count them to keep lines and columns right.
  while (const void* found = std::memchr(text_.data() + at_, '\n', to - at_)) {
    at_ = static_cast<size_t>(static_cast<const char*>(found) - text_.data()) + 1;
    ++line_;
    lineStart_ = at_;
  }
  at_ = to;
}

size_t Lexer::skipWhile(size_t from, unsigned classes) const {
  while (from < text_.size() && is(text_[from], classes)) ++from;
  return from;
}

Token Lexer::fail(Token::Kind kind, std::string_view why, Position at) {
  // The loader reads on after an error; so does this, from the next blank.
  if (kind == Token::Error) {
    while (at_ < text_.size() && text_[at_] != '\n' && !is(text_[at_], kBlank)) ++at_;
  }
  return {kind, why, at, here()};
}

void Lexer::skipLine() {
  const size_t end = text_.find('\n', at_);
  at_ = end == std::string_view::npos ? text_.size() : end;
}

// The token is written field by field: a Token built whole and then copied costs more than the
// rest of a short word's reading.
void Lexer::set(Token& token, Token::Kind kind, std::string_view text, Position at) const {
  token.kind = kind;
  token.text = text;
  token.at = at;
  token.endAt = here();
}

void Lexer::next(Token& token) {
  // The text and the place are held in locals: the token's views could alias the lexer's own, so
  // that every write to the token would have the members read again.
  const char* const text = text_.data();
  const size_t size = text_.size();
  size_t at = at_;
  // Most tokens follow one blank.
  if (at < size && text[at] == ' ') ++at;
  while (at < size && is(text[at], kBlank)) ++at;
  const int line = line_;
  const size_t lineStart = lineStart_;
  const Position start{line, static_cast<int>(at - lineStart) + 1};
  const size_t from = at;
  if (at >= size) {
    at_ = at;
    set(token, Token::End, {}, start);
    return;
  }
  const char c = text[at];
  if (is(c, kLetter)) {
    ++at;
    while (at < size && is(text[at], kAlnum)) ++at;
    if (at < size && text[at] == '=') {
      at_ = at + 1;
      token.kind = Token::Name;
      token.text = {text + from, at - from};
      token.at = start;
      token.endAt = {line, static_cast<int>(at + 1 - lineStart) + 1};
      return;
    }
    at_ = at;
    word(token, from, start);
    return;
  }
  if (is(c, kDigit | kSeparator)) {
    ++at;
    while (at < size && is(text[at], kValueByte)) ++at;
    at_ = at;
    token.kind = Token::Word;
    token.text = {text + from, at - from};
    token.at = start;
    token.endAt = {line, static_cast<int>(at - lineStart) + 1};
    return;
  }
  if (c == '\n') {
    // Every line ends so: told here rather than in a call.
    at_ = at + 1;
    ++line_;
    lineStart_ = at_;
    token.kind = Token::LineEnd;
    token.text = {text + from, 1};
    token.at = start;
    token.endAt = {line_, 1};
    return;
  }
  at_ = at;
  other(token, from, start);
}

// A letter word not followed at once by "=".
void Lexer::word(Token& token, size_t from, Position start) {
  const size_t wordEnd = at_;
  const Position wordEndAt = here();
  if (at_ >= text_.size()) {
    token = fail(Token::Error, kWordAtEnd, start);
    return;
  }
  const char after = text_[at_];
  if (after == '_') {
    at_ = skipWhile(at_, kAlnum | kUnderscoreByte);
    if (at_ >= text_.size() || text_[at_] != '=') {
      token = fail(Token::Error, kUnderscore, start);
      return;
    }
    ++at_;
    set(token, Token::Name, text_.substr(from, at_ - from - 1), start);
    return;
  }
  if (after == ',' || after == ';') {
    at_ = skipWhile(at_, kValueByte);
    set(token, Token::Word, text_.substr(from, at_ - from), start);
    return;
  }
  // A field name may stand apart from its "=", on the same line.
  const size_t equals = skipWhile(at_, kBlank);
  if (equals < text_.size() && text_[equals] == '=') {
    at_ = equals + 1;
    set(token, Token::Name, text_.substr(from, wordEnd - from), start);
    return;
  }
  if (!is(after, kBlank) && after != '\n') {
    token = fail(Token::Error, kAfterWord, wordEndAt);
    return;
  }
  const std::string_view text = text_.substr(from, wordEnd - from);
  token.kind = isKeyword(text) ? Token::Keyword : Token::Word;
  token.text = text;
  token.at = start;
  token.endAt = wordEndAt;
}

// Comments, strings and what the loader refuses.
void Lexer::other(Token& token, size_t from, Position start) {
  const char c = text_[at_];
  if (c == '#') {
    skipLine();
    hasComment_ = true;
    comment_ = text_.substr(from + 1, at_ - from - 1);
    commentAt_ = start;
    next(token);
    return;
  }
  if (c == '"') {
    const size_t close = text_.find('"', at_ + 1);
    if (close == std::string_view::npos) {
      skipLine();
      token = {Token::Error, kUnclosed, start, here()};
      return;
    }
    moveTo(close + 1);
    set(token, Token::String, text_.substr(from + 1, close - from - 1), start);
    return;
  }
  if (c == '_') {
    token = fail(Token::Hang, "a word that begins with _", start);
    return;
  }
  token = fail(Token::Error, kBadStart, start);
}

}  // namespace tandrel::joymap
