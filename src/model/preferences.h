// The designer's preferences: the globals filled from <program name>.cfg
// beside the executable, their reading at start-up and the writing of the
// file (only the Settings window writes it).
#pragma once

#include <cstdint>
#include <string>

// Group "VL_General"
extern std::string LanguageSetting;  // VL_Language: catalog name chosen in the Settings window
extern std::string ColorPickerPath;  // VL_ColorPicker
// Group "VL_Directories"
extern std::string PureBasicDirectory;  // PB_Directory
extern std::string ProgramDirectory;    // Progr_Directory: working directory of the IDE
extern std::string ProjectDirectory;    // Pro_Directory: start of the project and code requesters
extern std::string ImageDirectory;      // Img_Directory: images are copied to and loaded from here
// Group "Opts"; the options are "0" or "1" as text.
extern std::string EnableExplicitOption;  // EnableExplicit
extern std::string DontCreateEventLoop;   // Don't_create_event_loop
extern std::string UseGadgetFont;         // Use a different font for all gadgets
extern std::string BasicUserFont;         // Basic User Font: family
extern std::string BasicUserFontSize;     // Basic User Font Size: points, as text
extern int64_t FlagUserFontStyle;         // Flag User Font Style: 1 bold, 2 italic
extern std::string BasicUserFontStyle;    // Basic User Font Style: text 77, "Bold", "Italic", "Bold, Italic"

// The gadget font of generated programs: copies of BasicUserFont,
// BasicUserFontSize and FlagUserFontStyle taken after the start-up read and
// when the Settings window loads a new gadget font.
extern std::string GadgetFontName;
extern std::string GadgetFontSize;
extern int64_t GadgetFontStyle;

// The executable's directory + its name without extension + ".cfg".
std::string PreferencesFilePath();

// The preferences file is some fifteen keys whose longest values are paths
// (4 KB at most each): a megabyte is far beyond any real one, and a file
// past it is refused unread, as one that is no regular file is.
constexpr int64_t kMaxPreferencesFileBytes = 1 << 20;

// The start-up read: every key into its global, with the start-up defaults
// for a missing file or key (Progr_Directory: programDirectory; Pro_Directory
// and Img_Directory: LastProjectDir; the options "0"), then the GadgetFont
// copies. A refused file (not a regular file, or too large) counts as
// missing; the sentence that says so is returned, else "".
std::string ReadStartupPreferences(const std::string& file, const std::string& programDirectory);

// The Settings window's read: with the file, a missing key is empty (0 for
// Flag User Font Style); without it, the start-up defaults, except that
// Basic User Font Size and Basic User Font Style are "0". A refused file
// counts as missing, and the sentence that says so is returned, else "".
std::string ReadSettingsPreferences(const std::string& file, const std::string& programDirectory);

// Writes the file anew from the globals, groups separated by an empty line,
// then reads every key back into its global as it now stands in the file.
// The file is replaced in one step; false when it cannot be written, and
// then the old file is as it was.
bool WritePreferencesFile(const std::string& file);
