/*
 * Gives the case-insensitive comparison that list sorts use under SortNoCase.
 */
#include "platform/lists.h"

#include "platform/text.h"

namespace pb {

bool LessNoCase(const std::string& a, const std::string& b) { return LCase(a) < LCase(b); }

}  // namespace pb
