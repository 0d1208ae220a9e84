// The line protocol between the runtime's web gadgets (GTK+ 2) and their
// one helper program VelmoraWebView (GTK 3 + WebKit2GTK), which shows each
// page inside its gadget's GtkSocket through XEMBED.
//
// One message per line: an optional view number, a word and, for some, one
// argument after a blank. The argument is escaped so that it never holds a
// line end. Messages about one view start with its number; messages about
// the helper itself have none.
//   host -> helper: V open XID, V close, V load ADDRESS, V back, V forward,
//                   V stop, V reload
//   helper -> host: ready, refused BYTES, V uri ADDRESS, V title TEXT,
//                   V loaded ADDRESS, V history BACK FORWARD (each 0 or 1),
//                   V crashed
// A line holds at most kMaxLine bytes before its line end. A sender refuses
// to send a longer one; a reader drops one it gets and counts it (the helper
// answers "refused"), so a single huge line never stalls or exhausts either
// side.
// The channel is a descriptor of its own (WebKit writes to standard
// output), passed to the helper as its first argument. End of input on it
// ends the helper.
//
// No GTK here: both sides, the headless tests and the fuzz target use it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace pb::webproto {

// The helper program beside the runtime's programs.
inline constexpr const char* kHelperName = "VelmoraWebView";
// Longest line either side sends or takes, line end not counted: far above
// any address a page is loaded from, far below what could hurt.
inline constexpr size_t kMaxLine = 4 * 1024 * 1024;

std::string Escape(std::string_view text);
std::string Unescape(std::string_view text);

// A whole line with its line end. `view` 0: a message about the helper.
std::string Line(std::string_view word, std::string_view argument = {});
std::string Line(int64_t view, std::string_view word, std::string_view argument = {});

struct Message {
  int64_t view = 0;  // 0: about the helper itself
  std::string word;
  std::string argument;  // unescaped
};

// One line without its line end (a carriage return before it is ignored).
Message Parse(std::string_view line);
// Whether a whole line (as Line makes it) is short enough to be sent.
bool Fits(const std::string& line);

// Collects bytes as they arrive and hands out whole lines, in order, each
// exactly once, however the bytes were split. A line longer than its limit
// is dropped whole and counted instead. Each byte is looked at a bounded
// number of times, so a long line costs linear time; drained after each
// append, the buffer holds at most the limit plus one piece.
class LineBuffer {
 public:
  explicit LineBuffer(size_t maxLine = kMaxLine) : max_(maxLine) {}
  void append(const char* data, size_t size);
  // The next whole line without its line end; false when none is waiting.
  bool next(std::string& line);
  // Lines dropped for their length since the last call. A line still
  // arriving counts once it has overflowed.
  size_t takeRefused();
  size_t waitingBytes() const { return pending_.size() - start_; }

 private:
  void overflow();
  void compact();

  size_t max_;
  std::string pending_;
  size_t start_ = 0;    // where the next line starts in pending_
  size_t scanned_ = 0;  // no line end in pending_ before this
  bool dropping_ = false;
  size_t refused_ = 0;
};

}  // namespace pb::webproto
