// The Settings window: a modal window with a tree of four pages (General,
// Language, Directories & Programs, Options) that edits the preferences and
// writes the preferences file on OK and Apply.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct SettingsWindow {
  enum Page { General, LanguagePage, Directories, Options };
  // The rows of the Directories & Programs page.
  enum Row { ColorPicker, PureBasic, Program, Project, Image };

  int64_t Parent = 0;
  int64_t Window = 0;
  int64_t Tree = 0, Splitter = 0, PageHost = 0;
  std::array<int64_t, 4> Pages{};
  int64_t Logo = 0, Title = 0;
  int64_t LanguageLabel = 0, LanguageCombo = 0;
  std::array<int64_t, 5> RowLabels{}, RowFields{}, RowButtons{};
  int64_t EnableExplicit = 0, NoEventLoop = 0, UseFont = 0;
  int64_t FontLabel = 0, SystemFontLabel = 0, FontText = 0;
  int64_t Ok = 0, Apply = 0, Cancel = 0;

  // Reads the preferences file and opens the window over `parent` with the
  // General page showing. False when it cannot be opened.
  bool Open(int64_t parent);
  // Handles one event of the loop; false when the window is to close.
  bool HandleEvent(int64_t event);
  // Waits for events until Cancel, OK or the close box; drops the events of
  // other windows.
  void Run();
  // Closes the window and enables the parent again.
  void Close();

  void ShowPage(int64_t page);
  // OK and Apply: the fields into the preferences, the file written, the
  // language applied to every window.
  void StoreAndApply();
  // The window's own texts from the text table.
  void ApplyTexts();

 private:
  std::vector<int64_t> gadgets_;  // every gadget, for the window's font
  int64_t track(int64_t gadget);
  void buildGeneralPage(int64_t x, int64_t y, int64_t w, int64_t h);
  void buildLanguagePage(int64_t x, int64_t y, int64_t w, int64_t h);
  void buildDirectoriesPage(int64_t x, int64_t y, int64_t w, int64_t h);
  void buildOptionsPage(int64_t x, int64_t y, int64_t w, int64_t h);
  void colourGadgets();
  void chooseForRow(int row);
  void gadgetFontToggled();
  void showFontLabels(bool userFont);
  void refreshFontText();
};

// Runs the Settings window over `parent` (the main window).
void ShowPreferences(int64_t parent);
