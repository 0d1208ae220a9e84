// The web helper's line protocol: lines made, cut anywhere, glued together
// and read back; over-long lines refused without being kept.
#include "platform/webview/web_protocol.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace proto = pb::webproto;

std::vector<std::string> Drain(proto::LineBuffer& buffer) {
  std::vector<std::string> lines;
  std::string line;
  while (buffer.next(line)) lines.push_back(line);
  return lines;
}

TEST(WebProtocol, ViewNumbersWordsAndArgumentsRoundTrip) {
  struct Case {
    int64_t view;
    std::string word, argument;
  } cases[] = {
      {0, "ready", ""},
      {7, "load", "file:///tmp/a b/index.htm#x"},
      {12, "title", "two\nlines\r and \\ back"},
      {3, "history", "1 0"},
      {999999999999, "open", "4194305"},
      {1, "title", "ends with \\"},
      {2, "title", "42 looks like a view"},
  };
  std::string all;
  for (const Case& c : cases) all += c.view ? proto::Line(c.view, c.word, c.argument) : proto::Line(c.word, c.argument);
  proto::LineBuffer buffer;
  std::vector<std::string> lines;
  for (char c : all) {
    buffer.append(&c, 1);
    for (std::string& l : Drain(buffer)) lines.push_back(l);
  }
  ASSERT_EQ(lines.size(), std::size(cases));
  for (size_t i = 0; i < lines.size(); ++i) {
    proto::Message m = proto::Parse(lines[i]);
    EXPECT_EQ(m.view, cases[i].view) << lines[i];
    EXPECT_EQ(m.word, cases[i].word) << lines[i];
    EXPECT_EQ(m.argument, cases[i].argument) << lines[i];
  }
  // Lines from older or odd senders: no view number, a carriage return.
  EXPECT_EQ(proto::Parse("history 1 0\r").argument, "1 0");
  EXPECT_EQ(proto::Parse("history 1 0\r").view, 0);
  EXPECT_EQ(proto::Parse("123").word, "123");
  EXPECT_EQ(proto::Parse("1234567890123456789012 load x").view, 0);
}

// A line of 1 MB sent in one piece and read in pieces of any size arrives
// whole, with the next line after it and not glued to it.
TEST(WebProtocol, LongLinesArriveWholeWhateverTheReadSize) {
  const std::string address = "file:///" + std::string(1 << 20, 'p') + ".htm";
  const std::string all = proto::Line(1, "load", address) + proto::Line(1, "back");
  ASSERT_TRUE(proto::Fits(proto::Line(1, "load", address)));
  for (size_t piece : {1u << 12, 219u * 1024, 1u << 16, 7u}) {
    proto::LineBuffer buffer;
    std::vector<std::string> lines;
    for (size_t at = 0; at < all.size(); at += piece) {
      buffer.append(all.data() + at, std::min(piece, all.size() - at));
      for (std::string& l : Drain(buffer)) lines.push_back(l);
    }
    ASSERT_EQ(lines.size(), 2u) << piece;
    EXPECT_EQ(proto::Parse(lines[0]).argument, address);
    EXPECT_EQ(proto::Parse(lines[1]).word, "back");
    EXPECT_EQ(buffer.takeRefused(), 0u);
    EXPECT_EQ(buffer.waitingBytes(), 0u);
  }
}

// Beyond the limit a line is dropped whole (also when it arrives in pieces,
// without being kept while it does) and counted once; the lines around it
// come through.
TEST(WebProtocol, OverLongLinesAreRefusedAndNotKept) {
  constexpr size_t kLimit = 100;
  constexpr size_t kPiece = 64;
  const std::string longLine = std::string(1000, 'x') + "\n";
  struct Case {
    std::string input;
    std::vector<std::string> lines;
    size_t refused;
  } cases[] = {
      {"a\n" + longLine + "b\n", {"a", "b"}, 1},
      {longLine + longLine, {}, 2},
      {std::string(kLimit, 'y') + "\n", {std::string(kLimit, 'y')}, 0},
      {std::string(kLimit + 1, 'z') + "\nc\n", {"c"}, 1},
      {std::string(5000, 'w'), {}, 1},  // still arriving
  };
  for (const Case& c : cases) {
    for (size_t piece : {kPiece, c.input.size()}) {
      proto::LineBuffer buffer(kLimit);
      std::vector<std::string> lines;
      for (size_t at = 0; at < c.input.size(); at += piece) {
        buffer.append(c.input.data() + at, std::min(piece, c.input.size() - at));
        for (std::string& l : Drain(buffer)) lines.push_back(l);
        EXPECT_LE(buffer.waitingBytes(), kLimit + piece);
      }
      EXPECT_EQ(lines, c.lines) << c.input.substr(0, 20) << " in pieces of " << piece;
      EXPECT_EQ(buffer.takeRefused(), c.refused) << c.input.substr(0, 20) << " in pieces of " << piece;
      EXPECT_EQ(buffer.takeRefused(), 0u);
    }
  }
  EXPECT_TRUE(proto::Fits(proto::Line(std::string(proto::kMaxLine, 'a'))));
  EXPECT_FALSE(proto::Fits(proto::Line(std::string(proto::kMaxLine + 1, 'a'))));
}

}  // namespace
