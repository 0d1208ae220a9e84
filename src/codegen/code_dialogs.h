// What Save Code and the code merge ask the user, as one small interface.
//
// The file logic runs without a display: the designer answers through its
// requesters and message boxes, pbxtool and the tests from a table.
#pragma once

#include <string>

class CodeFileDialogs {
 public:
  virtual ~CodeFileDialogs() = default;

  // The save requester: the chosen file with its path, empty when cancelled.
  virtual std::string AskSaveFile(const std::string& title, const std::string& defaultFile,
                                  const std::string& pattern) = 0;
  // The open requester for the program icon: a file, or empty when cancelled.
  virtual std::string AskIconFile(const std::string& title, const std::string& defaultFile,
                                  const std::string& pattern) = 0;
  // The "Select Options" dialog: 1 new name, 2 update except the event
  // loop, 3 update including it, 4 overwrite; 0 when closed without OK.
  virtual int SelectSaveOptions() = 0;
  // A message box with an OK button.
  virtual void Message(const std::string& title, const std::string& text) = 0;
  // A message box with Yes and No: true for Yes.
  virtual bool Question(const std::string& title, const std::string& text) = 0;
};

// The interface text of a slot of the text table, as the user reads it.
std::string CodeText(int slot);
// The same with "%1", "%2" ... replaced by values.
std::string CodeText(int slot, std::initializer_list<std::string_view> values);
