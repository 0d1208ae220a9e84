// The web helper's line protocol: messages made from the input are sent as
// one byte stream, cut into pieces of sizes the input chooses, and read
// back. The reader must yield exactly the messages that fit, in order, and
// count each one that does not, whatever the cut; it never holds more than
// the limit and one piece.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/webview/web_protocol.h"

namespace {

namespace proto = pb::webproto;

const char* const kWords[] = {"ready", "open", "close", "load", "uri", "title", "loaded", "history", "refused", "x"};
constexpr size_t kMaxLimit = 300;
constexpr size_t kMaxArgument = 600;
constexpr size_t kMaxPiece = 700;

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const size_t limit = in.ConsumeIntegralInRange<size_t>(1, kMaxLimit);
  std::vector<proto::Message> expected;
  size_t refused = 0;
  std::string stream;
  const int count = in.ConsumeIntegralInRange(0, 40);
  for (int i = 0; i < count && in.remaining_bytes() > 0; ++i) {
    proto::Message m;
    m.view = in.ConsumeBool() ? 0 : in.ConsumeIntegralInRange<int64_t>(1, 999999999999999999);
    m.word = kWords[in.ConsumeIntegralInRange<size_t>(0, std::size(kWords) - 1)];
    m.argument = in.ConsumeRandomLengthString(kMaxArgument);
    std::string line = m.view ? proto::Line(m.view, m.word, m.argument) : proto::Line(m.word, m.argument);
    stream += line;
    if (line.size() - 1 <= limit)
      expected.push_back(m);
    else
      ++refused;
  }
  proto::LineBuffer buffer(limit);
  std::vector<proto::Message> got;
  std::string line;
  for (size_t at = 0; at < stream.size();) {
    size_t piece = in.remaining_bytes() ? in.ConsumeIntegralInRange<size_t>(1, kMaxPiece) : stream.size() - at;
    if (piece > stream.size() - at) piece = stream.size() - at;
    buffer.append(stream.data() + at, piece);
    at += piece;
    while (buffer.next(line)) got.push_back(proto::Parse(line));
    Check(buffer.waitingBytes() <= limit + piece);
  }
  Check(buffer.waitingBytes() == 0);
  Check(buffer.takeRefused() == refused);
  Check(got.size() == expected.size());
  for (size_t i = 0; i < got.size(); ++i) {
    Check(got[i].view == expected[i].view);
    Check(got[i].word == expected[i].word);
    Check(got[i].argument == expected[i].argument);
  }
  return 0;
}
