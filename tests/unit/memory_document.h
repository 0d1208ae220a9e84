// A document in memory for the code viewer's highlighter: styles per byte
// and fold levels per line, kept as Scintilla keeps them. Shared by the
// highlighter's unit tests and its fuzz target.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "codegen/highlighter.h"

namespace testutil {

// Lines end at LF, as in the viewer's text.
class MemoryDocument : public HighlightDocument {
 public:
  explicit MemoryDocument(std::string text) : text_(std::move(text)), styles_(text_.size(), kUnstyled) {
    lineStarts_.push_back(0);
    for (std::size_t i = 0; i < text_.size(); ++i)
      if (text_[i] == '\n') lineStarts_.push_back(static_cast<int64_t>(i) + 1);
    levels_.assign(lineStarts_.size(), kFoldBase);
  }

  // Shown for a byte that was never styled.
  static constexpr char kUnstyled = '?';

  std::string_view Text() override { return text_; }
  int64_t LineFromPosition(int64_t position) override {
    auto after = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), position);
    return std::max<int64_t>(0, after - lineStarts_.begin() - 1);
  }
  int64_t PositionFromLine(int64_t line) override { return lineStarts_.at(static_cast<std::size_t>(line)); }
  int64_t EndStyled() override { return endStyled_; }
  int FoldLevel(int64_t line) override { return levels_.at(static_cast<std::size_t>(line)); }
  void SetFoldLevel(int64_t line, int level) override { levels_.at(static_cast<std::size_t>(line)) = level; }
  // Styles beyond the text break the highlighter's contract.
  void SetStyles(int64_t start, std::string_view styles) override {
    if (start < 0 || start + static_cast<int64_t>(styles.size()) > Length()) std::abort();
    for (std::size_t i = 0; i < styles.size(); ++i)
      styles_[static_cast<std::size_t>(start) + i] = static_cast<char>('0' + styles[i]);
    endStyled_ = start + static_cast<int64_t>(styles.size());
  }

  int64_t Length() const { return static_cast<int64_t>(text_.size()); }
  int64_t Lines() const { return static_cast<int64_t>(lineStarts_.size()); }
  // One digit per byte; kUnstyled where nothing was styled.
  const std::string& Styles() const { return styles_; }
  const std::vector<int>& Levels() const { return levels_; }
  // As after an edit: the styles from `from` on are gone.
  void ForgetStyles(int64_t from) {
    for (std::size_t i = static_cast<std::size_t>(from); i < styles_.size(); ++i) styles_[i] = kUnstyled;
    endStyled_ = std::min(endStyled_, from);
  }
  // The levels from `fromLine` on become `level` (stale ones, say).
  void ForgetLevels(int64_t fromLine, int level = kFoldBase) {
    for (std::size_t i = static_cast<std::size_t>(fromLine); i < levels_.size(); ++i) levels_[i] = level;
  }

 private:
  std::string text_;
  std::string styles_;
  std::vector<int64_t> lineStarts_;
  std::vector<int> levels_;
  int64_t endStyled_ = 0;
};

}  // namespace testutil
