// The flag vocabulary of windows and gadgets: the window's names and bit
// values here, each gadget type's in its row of the kind table, and the flag
// text that generated code writes for a record's Flags.
//
// The values are the runtime's own bits: the design forms pass a record's
// Flags unchanged, the generated program passes the named constants.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "model/gadgetkinds.h"
#include "model/model.h"

// The table of a record: the window table for forms, the kind table's names
// of the gadget's Type for gadgets, none for items, tabs, columns and other
// kinds.
std::span<const FlagName> FlagNamesFor(int64_t kind, int64_t type);

// The set flags of `flags` in table order as " #PB_A | #PB_B " (a blank before
// and after every constant, the last "|" dropped); empty when none is set.
// A name counts as set when it shares any bit with `flags`, so
// Canvas_DrawFocus (12) shows with Canvas_Keyboard (4); a value 0 never does.
std::string FlagTextFor(int64_t kind, int64_t type, int64_t flags);
inline std::string FlagTextOf(const DesignObject& object) {
  return FlagTextFor(object.Kind, object.Type, object.Flags);
}

// --- the editor's procedure ---------------------------------------------------
// BuildFlagText fills the global FlagTable and FlagText for the record (none:
// both emptied) and refills the property panel's flag list through the hook.
// The code generator never calls it: it uses FlagTextOf, so generating code
// leaves what the panel shows alone.

extern std::string FlagText;

// Called by BuildFlagText after FlagTable is filled, with the record's flags
// (0 without a record); the panel clears its flag list, adds one row per
// FlagTable entry and ticks the rows whose value shares a bit with the flags.
// Null (the default) does nothing.
using FlagListRefill = void (*)(int64_t flags);
void SetFlagListRefill(FlagListRefill refill);

int64_t BuildFlagText(const DesignObject* object);
