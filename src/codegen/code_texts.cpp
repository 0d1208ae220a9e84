// Interface texts of Save Code and the merge. Until the text table is
// linked in, the built-in English texts of the slots used here.
#include <map>

#include "codegen/code_dialogs.h"

std::string CodeText(int slot) {
  static const std::map<int, const char*> english = {
      {2, "OK"},
      {17, "Select Options"},
      {18, "File exists already, select a different Filename"},
      {19, "Update Code File, except Event Loop"},
      {20, "Update Code File, including Event Loop"},
      {21, "Overwrite existing Code File"},
      {127, "Error"},
      {181, "Information"},
      {182, "Save Code"},
      {183, "Select Program Icon"},
      {205, "No gadgets have been defined. Continue anyway?"},
      {206, "Save Code "},
      {207, "No objects have been added or removed"},
      {208, "Your original code file "},
      {209, "Could not save code file "},
      {210, "It seems, the selected PureBasic code file"},
      {219, "Therefore your codefile will not be altered!"},
      {220, " will be saved as "},
      {221, "is not compatible with this version of Velmora!"},
      {222, "Do you want To Continue?"},
  };
  auto it = english.find(slot);
  return it == english.end() ? std::string() : it->second;
}
