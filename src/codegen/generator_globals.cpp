// The generator over the model's global lists. Kept apart so that the pure
// generator links without the model library.
#include "codegen/generator.h"

ProjectView GlobalProject() {
  return ProjectView{DesignObjects, FontEntries, MenuEntries, ToolBarEntries, StatusBarEntries};
}
