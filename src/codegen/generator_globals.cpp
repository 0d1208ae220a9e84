// The generator's inputs from the designer's globals: the project lists,
// the preferences and the text table. Kept apart from the generator itself,
// which only ever sees what it is handed.
#include "codegen/generator.h"
#include "model/language.h"
#include "model/preferences.h"
#include "model/text_slots.h"

ProjectView GlobalProject() {
  return ProjectView{DesignObjects, FontEntries, MenuEntries, ToolBarEntries, StatusBarEntries};
}

CodeOptions CodeOptionsFromPreferences() {
  CodeOptions o;
  o.EnableExplicitOption = EnableExplicitOption;
  o.UseGadgetFont = UseGadgetFont;
  o.GadgetFontName = GadgetFontName;
  o.GadgetFontSize = GadgetFontSize;
  o.GadgetFontStyle = GadgetFontStyle;
  o.ImageDirectory = ImageDirectory;
  return o;
}

CodeBoxTexts LngCodeBoxTexts() {
  return {Lng[txt::CodeNote1], Lng[txt::CodeNote2], Lng[txt::CodeNote3], Lng[txt::CodeNote4]};
}
