// The code generator: the PureBasic program of a project, built from the
// records alone.
//
// Generation reads the project's lists and nothing else: no design window,
// no loaded font, no global of the editor. The same project, options and
// target always give the same lines, so the code viewer, Save Code and the
// merge can generate as often as they like.
//
// The marker comments and section heads written here are part of the
// code-file format: updates find them again by text.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/model.h"
#include "model/names.h"

// Lines of generated code. One element may hold several physical lines
// joined by LF (a creation line with its tooltip); writers pass it on as it
// is, each element followed by one LF.
using CodeList = std::vector<std::string>;

// The records the generator reads: the lists whose records declare names.
using ProjectView = NamedLists;

// The project in the model's global lists.
ProjectView GlobalProject();

// The code options. The designer takes them from its preferences
// (CodeOptionsFromPreferences).
struct CodeOptions {
  std::string EnableExplicitOption = "0";  // Val() != 0: "EnableExplicit"
  std::string UseGadgetFont = "0";         // "1": one font for all gadgets, and the project fonts
  std::string GadgetFontName;
  std::string GadgetFontSize;  // text, read with Val()
  int64_t GadgetFontStyle = 0;
  std::string ImageDirectory;  // prefix of every included image file
};

// EnableExplicitOption, UseGadgetFont, the GadgetFont copies and
// ImageDirectory as the preference globals hold them now.
CodeOptions CodeOptionsFromPreferences();

// Where the code goes.
struct CodeTarget {
  std::string CodeFile;        // extension exactly "pb" writes the GTK section
  std::string ViewerFile;      // the code viewer's copy; "pb" there does too
  std::string WindowIconFile;  // program icon; empty = none
};

// The four lines of the comment box (language texts 177 to 180, each
// padded to 78 characters).
using CodeBoxTexts = std::array<std::string, 4>;
// Texts 177 to 180 of the text table Lng.
CodeBoxTexts LngCodeBoxTexts();

// Whether `constant` ("#" + form name) is one of the forms listed in
// `resizeForms` ("+#Form_100+#Form_2"). Exact: "#Form_1" is not in
// "+#Form_10". The Resize_ pass, the event loop and the merge's size pass
// all decide by this.
bool IsResizeForm(const std::string& resizeForms, const std::string& constant);

// ResizeForms of a project: "+#" + Name for every form with the
// Window_SizeGadget flag, in list order.
std::string ResizeFormsOf(const ProjectView& project);

// Whether the project has no gadget at all. The generator writes the code
// anyway (without a "; Gadget" section); Save Code and the code viewer ask
// "No gadgets have been defined. Continue anyway?" once per command.
bool ProjectHasNoGadgets(const ProjectView& project);

// Why PureBasic could not take the program's names, as a message naming
// the record: a constant or label that is not a name, or one declared twice
// (PureBasic ignores case); empty when every name is sound. The panel, the
// builders and the loader keep names sound; Save Code, the code viewer and
// pbxtool check once more and write nothing while this is not empty.
std::string ProgramNameProblem(const ProjectView& project, const CodeOptions& options);

// The passes, for callers that assemble a file from parts (Save Code's
// updates, the merge). Build one generator per generation: it indexes the
// records once. It keeps references to the lists, which must not change
// while it lives.
class CodeGenerator {
 public:
  CodeGenerator(const ProjectView& project, const CodeOptions& options, const CodeTarget& target,
                const CodeBoxTexts& boxTexts);
  ~CodeGenerator();
  CodeGenerator(const CodeGenerator&) = delete;
  CodeGenerator& operator=(const CodeGenerator&) = delete;

  // The head: comment box, EnableExplicit, GTK section, enumeration, fonts,
  // included images, helper procedures.
  void AppendHeader(CodeList& out) const;
  // One Open_ procedure per form, each followed by its call.
  void AppendOpenProcedures(CodeList& out) const;
  // One Resize_ procedure per resizable form; nothing when there is none.
  void AppendResizeProcedures(CodeList& out) const;
  // The main event loop.
  void AppendEventLoop(CodeList& out) const;
  // The two manual-block marker pairs, each with its empty lines.
  static void AppendFirstManualBlock(CodeList& out);
  static void AppendSecondManualBlock(CodeList& out);

  // A complete new code file: head, first block, Open_ and Resize_
  // procedures, second block, event loop.
  CodeList Program() const;

  const std::string& ResizeForms() const;
  bool NoGadgets() const;

  struct Index;

 private:
  std::unique_ptr<Index> index_;
};

struct GeneratedProgram {
  CodeList Lines;
  std::string ResizeForms;
  bool NoGadgets = false;  // the caller asks its question
};

// The complete program for a new code file.
GeneratedProgram GenerateProgram(const ProjectView& project, const CodeOptions& options, const CodeTarget& target,
                                 const CodeBoxTexts& boxTexts);

// One element's text and an LF per element, as a code file holds it.
std::string JoinCodeLines(const CodeList& lines);
