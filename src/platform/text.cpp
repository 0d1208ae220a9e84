#include "platform/text.h"
// placeholder until the text commands land
namespace pb { std::string LCase(const std::string& t) { std::string r = t; for (auto& c : r) if (c >= 'A' && c <= 'Z') c += 32; return r; } }
