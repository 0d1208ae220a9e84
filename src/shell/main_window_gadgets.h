// The main window's own gadgets (window 0).
#pragma once

#include <cstdint>

constexpr int64_t ProjectFileText = 1;  // shows ProjectFile
constexpr int64_t kMainWindowGadgets[] = {ProjectFileText};
