// The first-start language chooser and the re-texting of the open windows
// after a language change.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The chooser's options, one per catalog from here up. Gadget numbers are
// global and the project's own start lower (FirstGadgetNumber), but the
// chooser is open only at the first start, before the project exists.
constexpr int64_t FirstLanguageOption = 501;

// The chooser window, built, run and closed in steps so that a test can
// look at it.
struct LanguageChooser {
  int64_t Window = 0;
  int64_t Container = 0;
  int64_t NoCatalogText = 0;
  std::vector<int64_t> Options;  // gadgets 501 up, one per name in sorted order
  int64_t Ok = 0;

  // Opens "Sprache wählen " with one option per catalog in `directory`, the
  // first chosen. False when the window cannot be opened.
  bool Open(const std::string& directory);
  // Waits for OK (Language = the chosen name) or the close box (Language
  // unchanged); every other event is dropped. Closes the window.
  void Run();
};

// The whole chooser over the catalogs in DesignerDirectory; may set
// Language; writes no file.
void ChooseLanguage();

// A message box naming a file that was refused unread (not a regular file,
// or larger than its kind's bound); nothing for an empty text.
void TellRefusedFile(const std::string& refusal);
// LoadCatalog of Language's catalog beside the designer; one refused unread
// is named in a message box, and the texts stay as they were.
void LoadLanguageCatalog();

// Puts the current texts into every tool window that exists: titles, labels,
// tabs, column headers and the main toolbar's tooltips. The main window's
// title stays "Velmora".
void ApplyLanguage();
