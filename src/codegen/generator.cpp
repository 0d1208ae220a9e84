/*
 * Builds one index per generator and runs its passes in file order. The constructor copies
 * options, target and box texts into the index before Build runs. Program appends head, first
 * block, Open_ and Resize_ procedures, second block and event loop. GenerateProgram wraps one
 * generator and also returns its ResizeForms and NoGadgets.
 */
#include "codegen/generator.h"

#include "codegen/generator_index.h"

CodeGenerator::CodeGenerator(const ProjectView& project, const CodeOptions& options, const CodeTarget& target,
                             const CodeBoxTexts& boxTexts)
    : index_(std::make_unique<Index>(project)) {
  index_->Options = options;
  index_->Target = target;
  index_->BoxTexts = boxTexts;
  index_->Build();
}

CodeGenerator::~CodeGenerator() = default;

const std::string& CodeGenerator::ResizeForms() const { return index_->ResizeForms; }
bool CodeGenerator::NoGadgets() const { return index_->NoGadgets; }

void CodeGenerator::AppendFirstManualBlock(CodeList& out) {
  out.emplace_back(";-> Add first block of manual code after here");
  out.emplace_back();
  out.emplace_back(";-> End first block of manual code before here");
  out.emplace_back();
}

void CodeGenerator::AppendSecondManualBlock(CodeList& out) {
  out.emplace_back(";-> Add second block of manual code after here");
  out.emplace_back();
  out.emplace_back(";-> End second block of manual code before here");
  out.emplace_back();
}

CodeList CodeGenerator::Program() const {
  CodeList out;
  AppendHeader(out);
  AppendFirstManualBlock(out);
  AppendOpenProcedures(out);
  AppendResizeProcedures(out);
  // The second block's trailing empty line and the event loop's leading one give two empty lines
  // here.
  AppendSecondManualBlock(out);
  AppendEventLoop(out);
  return out;
}

GeneratedProgram GenerateProgram(const ProjectView& project, const CodeOptions& options, const CodeTarget& target,
                                 const CodeBoxTexts& boxTexts) {
  CodeGenerator generator(project, options, target, boxTexts);
  GeneratedProgram result;
  result.Lines = generator.Program();
  result.ResizeForms = generator.ResizeForms();
  result.NoGadgets = generator.NoGadgets();
  return result;
}

std::string JoinCodeLines(const CodeList& lines) {
  std::size_t size = 0;
  // Each element counts one extra byte for its LF, so the reserve covers the whole text. An empty
  // list gives "".
  for (const std::string& l : lines) size += l.size() + 1;
  std::string text;
  text.reserve(size);
  for (const std::string& l : lines) {
    text += l;
    text += '\n';
  }
  return text;
}
