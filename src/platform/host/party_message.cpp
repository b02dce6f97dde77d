// SPDX-License-Identifier: GPL-2.0-or-later
// The phones' messages, read strictly: one space between words, printable ASCII only, each
// field checked for its length and its characters, nothing left over.
#include "platform/host/party_message.h"

namespace {

// Bytes from 128 up fail whether char is signed or not: they come out either below 32 or above
// 126.
bool Printable(char c) { return c >= 32 && c <= 126; }

// The next word (up to a space or the end) and what follows its space.
std::string_view Word(std::string_view& rest) {
  size_t space = rest.find(' ');
  std::string_view word = rest.substr(0, space);
  // A word with one space after it and a word at the very end both leave rest empty. Two spaces in
  // a row make the next word empty, which the field checks refuse.
  rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
  return word;
}

bool Number(std::string_view word, uint32_t limit, uint32_t& value) {
  // Ten digits at most keep n below 10^10, far inside 64 bits, so the sum cannot wrap before it
  // meets the limit. "0" passes, "07" does not: each number has one spelling.
  if (word.empty() || word.size() > 10 || (word.size() > 1 && word[0] == '0')) return false;
  uint64_t n = 0;
  for (char c : word) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + uint32_t(c - '0');
  }
  if (n > limit) return false;
  value = uint32_t(n);
  return true;
}

bool Digit(std::string_view word, int low, int high, int& value) {
  uint32_t n;
  // The limit of 9 comes first, so the conversion to int cannot change the value.
  if (!Number(word, 9, n) || int(n) < low || int(n) > high) return false;
  value = int(n);
  return true;
}

// Takes all that is left of the frame, so a name may have spaces inside; a doubled space before it
// shows up as a leading one and is refused.
bool Name(std::string_view text, std::string& name) {
  if (text.empty() || text.size() > PartyNameLimit || text.front() == ' ' || text.back() == ' ') return false;
  for (char c : text)
    if (!Printable(c)) return false;
  name = std::string(text);
  return true;
}

struct ActionWord {
  const char* word;
  PartyAction action;
  // True when a digit from 1 to 4 must follow the word.
  bool numbered;
};
const ActionWord ActionWords[] = {
    {"start", PartyAction::Start, false}, {"count", PartyAction::Count, true},
    {"roll", PartyAction::Roll, false},   {"answer", PartyAction::Answer, true},
    {"true", PartyAction::True, false},   {"false", PartyAction::False, false},
    {"ok", PartyAction::Ok, false},       {"yes", PartyAction::Yes, false},
    {"no", PartyAction::No, false},
};

}   // namespace

bool PartyReadMessage(std::string_view frame, PartyMessage& m) {
  if (frame.empty() || frame.size() > PartyMaxMessage) return false;
  for (char c : frame)
    if (!Printable(c)) return false;
  std::string_view rest = frame;
  const std::string_view kind = Word(rest);
  // Filled in place of m, so a frame refused halfway leaves the caller's message as it was.
  PartyMessage read;
  if (kind == "ping") {
    // Word drops the space of "ping ", so the whole frame is compared.
    if (frame != "ping") return false;
    read.kind = PartyMessageKind::Ping;
  } else if (kind == "join") {
    read.kind = PartyMessageKind::Join;
    const std::string_view code = Word(rest);
    if (code.size() != PartyCodeLength) return false;
    for (char c : code)
      if (c < 'A' || c > 'Z') return false;
    read.code = std::string(code);
    // The seat must be taken off rest before Name reads it; || keeps that order.
    if (!Digit(Word(rest), 1, 4, read.seat) || !Name(rest, read.name)) return false;
  } else if (kind == "back") {
    read.kind = PartyMessageKind::Back;
    if (rest.size() != PartyTokenLength) return false;
    for (char c : rest)
      if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    read.token = std::string(rest);
  } else if (kind == "name") {
    read.kind = PartyMessageKind::Name;
    if (!Name(rest, read.name)) return false;
  } else if (kind == "do") {
    read.kind = PartyMessageKind::Do;
    if (!Number(Word(rest), UINT32_MAX, read.wait)) return false;
    const std::string_view action = Word(rest);
    const ActionWord* found = nullptr;
    for (const ActionWord& a : ActionWords)
      if (action == a.word) found = &a;
    if (!found) return false;
    read.action = found->action;
    if (found->numbered) {
      if (!Digit(Word(rest), 1, 4, read.number)) return false;
    }
    // "do 7 roll " also ends with rest empty; only the frame's last character gives the extra
    // space away.
    if (!rest.empty() || frame.back() == ' ') return false;
  } else {
    return false;
  }
  m = read;
  return true;
}
