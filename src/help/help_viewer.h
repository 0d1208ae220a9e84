// The help viewer VelmoraHelp: window 0 with a contents tree, a keyword
// index with its filter, the full-text search, Start, Back and Forward,
// and the web view (the runtime's web gadget, drawn by VelmoraWebView).
//
// The help directory becomes the process's current directory at start-up;
// every page name is relative to it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "help/help_files.h"
#include "help/help_search.h"

namespace help {

inline constexpr int64_t kHelpWindow = 0;

enum HelpGadget : int64_t {
  kPanel = 1,
  kContentTree = 2,
  kIndexList = 3,
  kSearchText = 4,
  kSearchButton = 5,
  kBackButton = 6,
  kForwardButton = 7,
  kWebView = 8,
  kResultList = 9,
  kIndexFilter = 10,
  kSplitter = 11,
  kStartButton = 12,
};

// How long start-up waits for the web view's helper to report ready; a
// cold start of WebKit takes about a second.
inline constexpr int64_t kWebReadyTimeout = 20000;

struct HelpViewer {
  std::string CurrentPage;  // relative, or the full path of a search hit
  std::string HomePage;
  std::string Directory;  // the help directory, ending with "/"
  int64_t SplitterPosition = 0;
  std::vector<HelpContentEntry> HelpContent;
  SortedHelpIndex HelpIndex;
  ContentPictures TreePictures;  // what each contents item shows
  // The tree opened or closed an item since its pictures were last set (or
  // they never were).
  bool ContentRowsToggled = true;
  unsigned ContentRefill = 0;  // the idle source that fills the tree anew, 0 when none is due
  EntryRange IndexShown;       // the entries of HelpIndex that the index list shows, in order
  std::vector<SearchResult> SearchResults;
  std::vector<std::string> SearchWords;
  std::string SearchListPath;  // the copy written last, deleted where it was written
};
HelpViewer& Viewer();

// Where start-up looks for the help: the directory current at start and
// the program's own directory (both ending with "/").
struct HelpPlaces {
  std::string startDirectory;
  std::string programDirectory;
};
HelpPlaces DefaultHelpPlaces();

// Start-up up to the event loop. Returns -1 when the loop is to run, else
// the exit code (a message was shown).
int HelpStartup(const std::vector<std::string>& arguments, const HelpPlaces& places);
// One pass of the event loop: waits for the next event (at most `timeout`
// ms, -1 for ever) and handles it. False once the window was closed.
bool HelpEventPass(int64_t timeout = -1);
int HelpMain(int argc, char** argv);

bool OpenHelpWindow();
void ResizeHelpWindow();
// The handlers of the event loop.
void HandleHelpGadget(int64_t gadget);
void RunHelpSearch();
void ShowSearchHit();
// Deletes the last highlighted copy, closes the window, forgets the state.
void CloseHelpViewer();

}  // namespace help
