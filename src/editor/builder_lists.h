// The lists of the three builder windows, which loading a project clears.
#pragma once

#include <cstdint>

#include "editor/menu_builder_gadgets.h"
#include "editor/statusbar_builder_gadgets.h"
#include "editor/toolbar_builder_gadgets.h"

constexpr int64_t BuilderLists[] = {menubuilder::List, toolbarbuilder::List, statusbarbuilder::List};
