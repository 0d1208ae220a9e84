// The gadget-kind table: the 32 kinds the designer offers, in toolbox
// order. The single source for the toolbox, new gadget names and the
// defaults of a new gadget.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/lists.h"
#include "model/model.h"

// A PNG built into the program; no toolkit object, so the table stays
// headless. The toolbox decodes it (CatchImage) under ToolboxImage.
struct KindIcon {
  const unsigned char* Data = nullptr;
  std::size_t Size = 0;
};

struct GadgetKind {
  int64_t Type = 0;          // PureBasic gadget type number
  std::string Command;       // creation command, e.g. "ButtonGadget" (the toolbox tooltip)
  std::string Prefix;        // new gadget names: Prefix + the kind's name counter
  int64_t ToolboxImage = 0;  // image number the toolbox loads Icon under
  KindIcon Icon;             // 34 x 24 PNG (35 x 24 for the canvas kind)
  DesignObject Template;     // defaults of a new gadget; Font is -1 here
};

extern pb::List<GadgetKind> GadgetKinds;

// Appends one element per kind to GadgetKinds, in toolbox order. Called once
// at start-up, before ResetCounters.
void LoadGadgetTypes();

// The fixed rows behind GadgetKinds, usable before LoadGadgetTypes ran (the
// project loader needs the prefixes).
struct GadgetKindRow {
  int64_t Type;
  const char* Command;
  const char* Prefix;
  int64_t ToolboxImage;
  const char* IconFile;  // name under src/resources/icons/
  int64_t Width, Height, Flags;
  int64_t Attribute1, Attribute2, Attribute3;
  int64_t Min, Max, PageLength;
};
std::span<const GadgetKindRow> GadgetKindRows();

// The name counter that hands out names with this prefix ("Button_" ->
// Enum_Button, "IPAdress_" -> Enum_IPAddress, "Unkown" -> Enum_Unknown, the
// prefix of gadgets whose type has no counter); nullptr for any other text.
int64_t* NameCounterForPrefix(std::string_view prefix);
