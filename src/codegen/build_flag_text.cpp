// The editor's side of the flag vocabulary: it keeps FlagTable and FlagText
// for the record shown last, which the property panel maps its check boxes
// through.
#include "codegen/flags.h"

std::string FlagText;

namespace {
FlagListRefill gFlagListRefill = nullptr;
}

void SetFlagListRefill(FlagListRefill refill) { gFlagListRefill = refill; }

int64_t BuildFlagText(const DesignObject* object) {
  pb::ClearList(FlagTable);
  FlagText.clear();
  const int64_t flags = object ? object->Flags : 0;
  if (object) {
    for (const FlagName& f : FlagNamesFor(object->Kind, object->Type)) {
      FlagEntry* e = pb::AddElement(FlagTable);
      e->Name = f.Name;
      e->Value = f.Value;
    }
    FlagText = FlagTextOf(*object);
  }
  if (gFlagListRefill) gFlagListRefill(flags);
  return 0;
}
