// The built-in English texts, one per slot of the text table.
#pragma once

namespace resources {

constexpr int kEnglishTextCount = 286;
// Slot 0 is empty; slots 1 to 285 hold the interface texts.
extern const char* const EnglishTexts[kEnglishTextCount];

}  // namespace resources
