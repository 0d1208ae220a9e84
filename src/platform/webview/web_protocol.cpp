/*
 * Turns messages into escaped single lines and reads them back, and gathers incoming bytes into
 * whole lines under a length cap. Escaping the argument removes every line end, and Parse splits
 * the word from the argument at the first blank. LineBuffer tracks where the next line starts, how
 * far it has searched for a line end, and whether it is dropping, so a refused line is skipped
 * across appends.
 */
#include "platform/webview/web_protocol.h"

#include <cstring>

namespace pb::webproto {

std::string Escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '\\')
      out += "\\\\";
    else if (c == '\n')
      out += "\\n";
    else if (c == '\r')
      out += "\\r";
    else
      out += c;
  }
  return out;
}

std::string Unescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // A backslash at the very end is kept as it is. After any other backslash, characters other
    // than n and r stand for themselves, so a doubled backslash gives one.
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    char next = text[++i];
    out += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
  }
  return out;
}

std::string Line(std::string_view word, std::string_view argument) {
  std::string line(word);
  if (!argument.empty()) {
    line += ' ';
    line += Escape(argument);
  }
  line += '\n';
  return line;
}

std::string Line(int64_t view, std::string_view word, std::string_view argument) {
  return std::to_string(view) + ' ' + Line(word, argument);
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Longest view number read; more digits are no view number of ours.
constexpr size_t kMaxViewDigits = 18;

}  // namespace

Message Parse(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  Message m;
  size_t digits = 0;
  while (digits < line.size() && IsDigit(line[digits])) ++digits;
  // Digits become a view number only when a blank follows them and there are at most 18, which
  // keeps the sum inside int64. Otherwise they stay part of the word.
  if (digits > 0 && digits <= kMaxViewDigits && digits < line.size() && line[digits] == ' ') {
    for (size_t i = 0; i < digits; ++i) m.view = m.view * 10 + (line[i] - '0');
    line.remove_prefix(digits + 1);
  }
  size_t blank = line.find(' ');
  if (blank == std::string_view::npos) {
    m.word = std::string(line);
    return m;
  }
  m.word = std::string(line.substr(0, blank));
  m.argument = Unescape(line.substr(blank + 1));
  return m;
}

// The size less one leaves out the line end. An empty string is refused rather than letting the
// subtraction wrap.
bool Fits(const std::string& line) { return !line.empty() && line.size() - 1 <= kMaxLine; }

void LineBuffer::append(const char* data, size_t size) {
  if (dropping_) {
    // The rest of a refused line goes unseen up to its line end.
    const void* end = std::memchr(data, '\n', size);
    if (!end) return;
    size_t skipped = static_cast<size_t>(static_cast<const char*>(end) - data) + 1;
    data += skipped;
    size -= skipped;
    dropping_ = false;
  }
  pending_.append(data, size);
}

bool LineBuffer::next(std::string& line) {
  for (;;) {
    size_t end = pending_.find('\n', scanned_);
    if (end == std::string::npos) {
      scanned_ = pending_.size();
      // A partial line that is already past the limit is dropped now, rather than held until its
      // end arrives.
      if (pending_.size() - start_ > max_) overflow();
      compact();
      return false;
    }
    size_t begin = start_;
    start_ = scanned_ = end + 1;
    // A whole line over the limit, whose end came in the same append, is skipped and counted.
    if (end - begin > max_) {
      ++refused_;
      continue;
    }
    line.assign(pending_, begin, end - begin);
    return true;
  }
}

void LineBuffer::overflow() {
  ++refused_;
  dropping_ = true;
  // Cuts the partial line off; append then discards bytes up to its line end.
  pending_.resize(start_);
  scanned_ = start_;
}

void LineBuffer::compact() {
  // Dropping the lines handed out only when they are at least half the
  // buffer keeps every byte moved a bounded number of times.
  if (start_ == 0 || start_ < pending_.size() - start_) return;
  pending_.erase(0, start_);
  scanned_ -= start_;
  start_ = 0;
}

size_t LineBuffer::takeRefused() {
  size_t n = refused_;
  refused_ = 0;
  return n;
}

}  // namespace pb::webproto
