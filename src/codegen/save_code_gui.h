// Save Code in the designer: its requesters, message boxes and the
// "Select Options" window, over the runtime layer's windows and gadgets.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "codegen/code_dialogs.h"
#include "codegen/save_code.h"

// The "Select Options" window: which way on when the code file exists.
// Built, run and closed in steps so that a test can look at it.
struct SaveOptionsDialog {
  int64_t Window = 0;
  int64_t Container = 0;
  std::array<int64_t, 4> Options{};  // texts 18 to 21, answers 1 to 4
  int64_t Ok = 0;

  // Opens the window centred on the screen, the first option chosen, all
  // as wide as the longest option text needs. False when it cannot be opened.
  bool Open(int64_t parent);
  // Disables `parent` and waits: OK answers the chosen option, the close
  // box 0; other events are dropped. Closes the window and enables
  // `parent` again.
  int Run(int64_t parent);
};

// The whole dialog over window `parent` (Save Code passes 0, the main
// window): 1 to 4, or 0 when closed without OK; also kept in SaveChoice.
int SelectSaveOptions(int64_t parent);

// The designer's answers: the file requesters, SelectSaveOptions over the
// main window and message boxes.
class GuiCodeFileDialogs : public CodeFileDialogs {
 public:
  std::string AskSaveFile(const std::string& title, const std::string& defaultFile,
                          const std::string& pattern) override;
  std::string AskIconFile(const std::string& title, const std::string& defaultFile,
                          const std::string& pattern) override;
  int SelectSaveOptions() override;
  void Message(const std::string& title, const std::string& text) override;
  bool Question(const std::string& title, const std::string& text) override;
};

// The Save Code command of the main menu and toolbar, on the project in the
// global lists with the current preferences; `viewerFile` is the code
// viewer's current copy (its extension decides the GTK section too).
int SaveCode(const std::string& viewerFile);
