// Load, then generate: any bytes that load as a project give a program that
// PureBasic can read (CheckProgram: strings, names, chains), and the
// program stays in proportion to the file (a Level or a nesting from a
// file must not make the indentation, and with it the program, explode).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "codegen/generator.h"
#include "fuzz_file.h"
#include "fuzz_model.h"
#include "model/projectfile.h"
#include "program_check.h"

namespace {

// Generated text per byte of project file, and for the fixed parts.
constexpr size_t kBytesPerInputByte = 64;
constexpr size_t kFixedBytes = 1 << 20;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzz::InputFile input("generate");
  input.write(data, size);
  fuzz::NewProject();
  std::string refusal;
  if (!LoadProjectFile(input.path(), {}, &refusal)) {
    if (refusal.empty()) std::abort();
    return 0;
  }
  const GeneratedProgram program =
      GenerateProgram(GlobalProject(), CodeOptions{}, CodeTarget{input.sibling(".pb"), "", ""}, CodeBoxTexts{});
  if (JoinCodeLines(program.Lines).size() > kFixedBytes + kBytesPerInputByte * size) std::abort();
  // What loads, the loader has made fit for PureBasic: the guard passes and
  // the program is sound.
  if (const std::string problem = ProgramNameProblem(GlobalProject(), CodeOptions{}); !problem.empty()) {
    std::fprintf(stderr, "guard: %s\n", problem.c_str());
    std::abort();
  }
  if (const ProgramCheck check = CheckProgram(program.Lines); !check.Problems.empty()) {
    std::fprintf(stderr, "check: %s\n", check.Problems.front().c_str());
    std::abort();
  }
  return 0;
}
