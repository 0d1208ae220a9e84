// FakeWebView: stands in for VelmoraWebView in tests, for the states the
// real helper does not reach on its own. It speaks the line protocol on the
// descriptor given as its first argument; VELMORA_FAKE_WEBVIEW picks what
// it does:
//   silent  reads and never answers
//   echo    says ready, opens every view and reports each address loaded
//   flood   as echo, but after opening a view it sends one line of 50 MB,
//           then the view's title "after"
//   blank   as echo, but reports no address for a load (as WebKit may while
//           a page it cannot reach fails), then the view's title "after"
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/webview/web_protocol.h"

namespace {

namespace proto = pb::webproto;

constexpr size_t kFloodBytes = 50 * 1024 * 1024;
constexpr size_t kReadPiece = 64 * 1024;

int channel = -1;

void Write(const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(channel, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) std::exit(0);
    done += static_cast<size_t>(n);
  }
}

void Handle(const std::string& mode, const proto::Message& m) {
  if (m.word == "open") {
    Write(proto::Line(m.view, "opened"));
    if (mode == "flood") {
      Write(std::to_string(m.view) + " title " + std::string(kFloodBytes, 'f') + "\n");
      Write(proto::Line(m.view, "title", "after"));
    }
  } else if (m.word == "load") {
    const std::string address = mode == "blank" ? "" : m.argument;
    Write(proto::Line(m.view, "uri", address));
    Write(proto::Line(m.view, "loaded", address));
    if (mode == "blank") Write(proto::Line(m.view, "title", "after"));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  channel = std::atoi(argv[1]);
  const char* chosen = std::getenv("VELMORA_FAKE_WEBVIEW");
  const std::string mode = chosen ? chosen : "echo";
  if (mode != "silent") Write(proto::Line("ready"));
  proto::LineBuffer input;
  static char buffer[kReadPiece];
  for (;;) {
    ssize_t n = read(channel, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return 0;
    input.append(buffer, static_cast<size_t>(n));
    std::string line;
    while (input.next(line))
      if (mode != "silent") Handle(mode, proto::Parse(line));
  }
}
