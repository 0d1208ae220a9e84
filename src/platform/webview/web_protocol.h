// The line protocol between the runtime's web gadget (GTK+ 2) and its
// helper program VelmoraWebView (GTK 3 + WebKit2GTK), which shows the page
// inside the gadget's GtkSocket through XEMBED.
//
// One message per line, a word and, for some, one argument after a blank.
// The argument is escaped so that it never holds a line end.
//   host -> helper: load ADDRESS, back, forward, stop, reload
//   helper -> host: ready, uri ADDRESS, title TEXT, loaded ADDRESS,
//                   history BACK FORWARD (each 0 or 1), crashed
// The channel is a descriptor of its own (WebKit writes to standard
// output), passed to the helper as its second argument after the socket's
// window id. End of input on it ends the helper.
//
// No GTK here: both sides and the headless tests include it.
#pragma once

#include <string>
#include <string_view>

namespace pb::webproto {

// The helper program beside the runtime's programs.
inline constexpr const char* kHelperName = "VelmoraWebView";

inline std::string Escape(std::string_view text) {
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

inline std::string Unescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    char next = text[++i];
    out += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
  }
  return out;
}

inline std::string Line(std::string_view word, std::string_view argument = {}) {
  std::string line(word);
  if (!argument.empty()) {
    line += ' ';
    line += Escape(argument);
  }
  line += '\n';
  return line;
}

struct Message {
  std::string word;
  std::string argument;  // unescaped
};

// One line without its line end.
inline Message Parse(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  size_t blank = line.find(' ');
  if (blank == std::string_view::npos) return {std::string(line), {}};
  return {std::string(line.substr(0, blank)), Unescape(line.substr(blank + 1))};
}

// Collects bytes as they arrive and hands out whole lines.
class LineBuffer {
 public:
  void append(const char* data, size_t size) { pending_.append(data, size); }
  // False when no whole line is waiting.
  bool next(std::string& line) {
    size_t end = pending_.find('\n');
    if (end == std::string::npos) return false;
    line.assign(pending_, 0, end);
    pending_.erase(0, end + 1);
    return true;
  }

 private:
  std::string pending_;
};

}  // namespace pb::webproto
