#include "help/help_viewer.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "platform/desktop.h"
#include "platform/events.h"
#include "platform/files.h"
#include "platform/gadgets.h"
#include "platform/images.h"
#include "platform/requesters.h"
#include "platform/text.h"
#include "platform/webview.h"
#include "platform/windows.h"
#include "resources/embedded.h"

namespace help {
namespace {

using namespace pb;

constexpr int64_t kWindowFlags = PB_Window_SystemMenu | PB_Window_MinimizeGadget | PB_Window_MaximizeGadget |
                                 PB_Window_SizeGadget | PB_Window_TitleBar | PB_Window_ScreenCentered;
constexpr int64_t kSplitterStart = 195;
constexpr int64_t kSearchRowMargin = 5;
// The web view's first address: a blank page until the start page loads.
constexpr const char* kFirstAddress = "about:blank";
// Lines of a message box are separated by carriage returns.
constexpr const char* kMissingWebView =
    "For displaying the help the library libwebkit2gtk-4.1-0 is missing!\r"
    "\r"
    "In distributions based on Debian/Ubuntu you may install from the command line with:\r"
    "sudo apt-get install libwebkit2gtk-4.1-0\r"
    "\r"
    "In distributions based on Red Hat (like Fedora) you may install with:\r"
    "su root\r"
    "yum install webkit2gtk4.1";
constexpr const char* kWebViewTitle = "Error displaying help";
constexpr const char* kWebViewNoAnswer =
    "The web view program VelmoraWebView started but does not answer, so the help cannot be shown.";
constexpr const char* kWebViewEnded =
    "The web view program VelmoraWebView ended unexpectedly, and again after a restart, so the help cannot be "
    "shown.";

// Why the web view is not there, in the user's words: a helper that never
// started or ended at once is most likely missing its library.
const char* WebViewFailureText() {
  switch (WebGadgetFailure(kWebView)) {
    case WebFailure::NoAnswer: return kWebViewNoAnswer;
    case WebFailure::Ended: return kWebViewEnded;
    case WebFailure::CannotStart:
    case WebFailure::EndedAtStart: return kMissingWebView;
    case WebFailure::NoFailure: break;
  }
  // Still starting when the wait ran out.
  return kWebViewNoAnswer;
}

void CatchHelpImage(int64_t number, const char* name) {
  resources::EmbeddedFile f = resources::HelpIcon(name);
  if (f.size) CatchImage(number, f.data, static_cast<int64_t>(f.size));
}

void LoadAddress(const std::string& address) { SetGadgetText(kWebView, address); }

void LoadPage(const std::string& page) { LoadAddress(PageAddress(Viewer().Directory, page)); }

void ClearSelections() {
  for (int64_t list : {kContentTree, kIndexList, kResultList}) SetGadgetState(list, -1);
}

// The tree finds an item by walking on from the last one it found, so each
// pass below reads or sets items in increasing order: going back one item
// (to set item i after reading item i + 1) walks from the first one. Only
// an item with deeper ones after it can show a book, so only those states
// are read, and only pictures that change are set again.
void UpdateTreeImages() {
  const auto items = static_cast<size_t>(std::max<int64_t>(0, CountGadgetItems(kContentTree)));
  std::vector<int64_t>& shown = Viewer().TreeImages;
  shown.resize(items, kImageKeep);
  std::vector<int64_t> levels(items + 1, 0);  // 0 after the last item
  for (size_t i = 0; i < items; ++i)
    levels[i] = GetGadgetItemAttribute(kContentTree, static_cast<int64_t>(i), PB_Tree_SubLevel);
  std::vector<int64_t> states(items, 0);
  for (size_t i = 0; i < items; ++i)
    if (levels[i] < levels[i + 1]) states[i] = GetGadgetItemState(kContentTree, static_cast<int64_t>(i));
  for (size_t i = 0; i < items; ++i) {
    const int64_t image = TreeItemImage(states[i], levels[i], levels[i + 1]);
    if (image == kImageKeep || image == shown[i]) continue;
    SetGadgetItemImage(kContentTree, static_cast<int64_t>(i), ImageID(image));
    shown[i] = image;
  }
}

void ShowPageOfTitle() {
  HelpViewer& v = Viewer();
  for (const std::string& page : PagesForTitle(v.HelpContent, GetGadgetText(kContentTree), v.CurrentPage)) {
    v.CurrentPage = page;
    LoadPage(page);
  }
}

void ShowPageOfKeyword() {
  HelpViewer& v = Viewer();
  std::string page = PageForKeyword(v.HelpIndex, GetGadgetText(kIndexList), v.CurrentPage);
  if (page.empty()) return;
  v.CurrentPage = page;
  LoadPage(page);
}

void FillIndexList() {
  ClearGadgetItems(kIndexList);
  for (const std::string& keyword : FilterKeywords(Viewer().HelpIndex, GetGadgetText(kIndexFilter))) {
    AddGadgetItem(kIndexList, -1, keyword);
  }
}

void DeleteSearchList() {
  HelpViewer& v = Viewer();
  if (!v.SearchListPath.empty()) DeleteFile(v.SearchListPath);
  v.SearchListPath.clear();
}

void FillContentTree() {
  HelpViewer& v = Viewer();
  for (const HelpContentEntry& e : v.HelpContent) {
    int64_t image = e.Flag != 0 ? kImageBookClosed : kImagePage;
    AddGadgetItem(kContentTree, -1, e.Title, ImageID(image), e.Level);
    v.TreeImages.push_back(image);
  }
}

// Return in the search field searches, as the Search button does.
void SearchOnReturn(GtkEntry*, gpointer) {
  PostEvent(PB_Event_Gadget, kHelpWindow, kSearchButton, PB_EventType_LeftClick);
}

// A hit is listed by its page's title; a page without one by its file name.
std::string HitTitle(const SearchResult& hit) {
  std::string page;
  if (!ReadWholeFile(hit.Path, page)) return hit.Name;
  const std::string lower = LCase(page);
  const std::size_t open = lower.find("<title>");
  const std::size_t close = open == std::string::npos ? open : lower.find("</title>", open);
  if (close == std::string::npos) return hit.Name;
  const std::string title = Trim(page.substr(open + 7, close - open - 7));
  return title.empty() ? hit.Name : title;
}

// The Search button as wide as its label needs; the field takes the rest.
void PlaceSearchRow(int64_t panelWidth) {
  const int64_t button = GadgetWidth(kSearchButton, PB_Gadget_RequiredSize);
  ResizeGadget(kSearchButton, panelWidth - kSearchRowMargin - button, PB_Ignore, button, PB_Ignore);
  ResizeGadget(kSearchText, PB_Ignore, PB_Ignore, panelWidth - button - 3 * kSearchRowMargin, PB_Ignore);
}

}  // namespace

HelpViewer& Viewer() {
  static HelpViewer v;
  return v;
}

HelpPlaces DefaultHelpPlaces() { return {GetCurrentDirectory(), GetPathPart(ProgramFilename())}; }

bool OpenHelpWindow() {
  if (!OpenWindow(kHelpWindow, 600, 300, 800, 500, "Help", kWindowFlags)) return false;
  ButtonGadget(kBackButton, 200, 5, 100, 25, "Back");
  ButtonGadget(kForwardButton, 320, 5, 100, 25, "Forward");
  WebGadget(kWebView, 200, 25, 590, 460, kFirstAddress);
  ButtonGadget(kStartButton, 5, 5, 100, 25, "Start");
  PanelGadget(kPanel, 5, 5, 195, 485);
  AddGadgetItem(kPanel, -1, "Content");
  TreeGadget(kContentTree, 5, 5, 180, 410, PB_Tree_NoLines);
  AddGadgetItem(kPanel, -1, "Index");
  ListViewGadget(kIndexList, 5, 30, 180, 385);
  StringGadget(kIndexFilter, 5, 5, 180, 20, "");
  AddGadgetItem(kPanel, -1, "Search");
  StringGadget(kSearchText, 5, 5, 125, 20, "");
  ButtonGadget(kSearchButton, 130, 5, 55, 20, "Search");
  if (GtkWidget* entry = GadgetID(kSearchText); entry && GTK_IS_ENTRY(entry))
    g_signal_connect(entry, "activate", G_CALLBACK(SearchOnReturn), nullptr);
  ListViewGadget(kResultList, 5, 30, 180, 385);
  CloseGadgetList();
  SplitterGadget(kSplitter, 5, 35, 790, 455, kPanel, kWebView, PB_Splitter_Vertical | PB_Splitter_Separator);
  SetGadgetState(kSplitter, kSplitterStart);
  PlaceSearchRow(GadgetWidth(kPanel));
  if (IsImage(kImageLifebuoy)) gtk_window_set_icon(GTK_WINDOW(WindowID(kHelpWindow)), ImageID(kImageLifebuoy));
  return true;
}

void ResizeHelpWindow() {
  int64_t pw = GadgetWidth(kPanel), ph = GadgetHeight(kPanel);
  int64_t ww = WindowWidth(kHelpWindow), wh = WindowHeight(kHelpWindow);
  ResizeGadget(kContentTree, PB_Ignore, PB_Ignore, pw - 15, ph - 50);
  ResizeGadget(kIndexList, PB_Ignore, PB_Ignore, pw - 15, ph - 75);
  PlaceSearchRow(pw);
  ResizeGadget(kResultList, PB_Ignore, PB_Ignore, pw - 15, ph - 75);
  ResizeGadget(kIndexFilter, PB_Ignore, PB_Ignore, pw - 15, PB_Ignore);
  ResizeGadget(kSplitter, PB_Ignore, PB_Ignore, ww - 11, wh - 40);
}

void RunHelpSearch() {
  HelpViewer& v = Viewer();
  DeleteSearchList();
  v.SearchResults.clear();
  ClearGadgetItems(kResultList);
  v.SearchWords = SearchWordsOf(GetGadgetText(kSearchText));
  const int64_t busy[] = {kStartButton, kBackButton, kForwardButton, kResultList, kSearchText, kWebView};
  for (int64_t g : busy) DisableGadget(g, 1);
  SearchHelpDirectory(v.SearchWords, GetCurrentDirectory(), v.SearchResults);
  for (int64_t g : busy) DisableGadget(g, 0);
  for (const SearchResult& r : v.SearchResults) AddGadgetItem(kResultList, -1, HitTitle(r));
}

void ShowSearchHit() {
  HelpViewer& v = Viewer();
  if (GetGadgetText(kResultList).empty()) return;
  int64_t row = GetGadgetState(kResultList);
  if (row < 0 || row >= static_cast<int64_t>(v.SearchResults.size())) return;
  const SearchResult& hit = v.SearchResults[static_cast<size_t>(row)];
  v.CurrentPage = hit.Path;
  std::string written = WriteSearchList(hit);
  if (!v.SearchListPath.empty() && v.SearchListPath != written) DeleteFile(v.SearchListPath);
  v.SearchListPath = written;
  // Without a copy the page itself is shown, never an older copy.
  std::string shown = written.empty() ? hit.Path : written;
  LoadAddress(PageAddress(GetPathPart(shown), GetFilePart(shown)));
}

void HandleHelpGadget(int64_t gadget) {
  HelpViewer& v = Viewer();
  switch (gadget) {
    case kContentTree:
      UpdateTreeImages();
      ShowPageOfTitle();
      break;
    case kIndexList: ShowPageOfKeyword(); break;
    case kIndexFilter: FillIndexList(); break;
    case kStartButton:
      ClearSelections();
      LoadPage(v.HomePage);
      break;
    case kBackButton:
      ClearSelections();
      SetGadgetState(kWebView, PB_Web_Back);
      break;
    case kForwardButton:
      ClearSelections();
      SetGadgetState(kWebView, PB_Web_Forward);
      break;
    case kSplitter: v.SplitterPosition = GetGadgetState(kSplitter); break;
    case kSearchButton: RunHelpSearch(); break;
    case kResultList: ShowSearchHit(); break;
    default: break;
  }
}

void CloseHelpViewer() {
  DeleteSearchList();
  if (IsWindow(kHelpWindow)) CloseWindow(kHelpWindow);
  Viewer() = HelpViewer{};
}

int HelpStartup(const std::vector<std::string>& arguments, const HelpPlaces& places) {
  HelpViewer& v = Viewer();
  v = HelpViewer{};
  UsePNGImageDecoder();
  CatchHelpImage(kImageLifebuoy, "lifebuoy.png");
  CatchHelpImage(kImageBookClosed, "book_closed.png");
  CatchHelpImage(kImageBookOpen, "book_open.png");
  CatchHelpImage(kImagePage, "page.png");
  if (!OpenHelpWindow()) {
    MessageRequester("Error", "The help window cannot be opened.");
    return 1;
  }
  // The web view is a helper program: it must start and report ready.
  if (!WaitWebGadgetReady(kWebView, kWebReadyTimeout)) {
    const char* text = WebViewFailureText();
    CloseWindow(kHelpWindow);
    MessageRequester(kWebViewTitle, text);
    return 1;
  }
  StartPage start = FindStartPage(places.startDirectory, places.programDirectory);
  if (start.directory.empty() || !SetCurrentDirectory(start.directory)) {
    CloseWindow(kHelpWindow);
    MessageRequester("Error", "No help page found.");
    return 1;
  }
  v.Directory = GetCurrentDirectory();
  v.HomePage = v.CurrentPage = start.page;
  std::string argumentPage = ArgumentPage(arguments);
  if (!argumentPage.empty()) v.CurrentPage = argumentPage;
  LoadPage(v.CurrentPage);
  // A refused contents or index file is named; the viewer goes on without it.
  const auto tellRefusal = [&v](const char* file, const pb::FileRead& read) {
    if (const std::string why = HelpFileRefusal(v.Directory + file, read); !why.empty()) MessageRequester("Error", why);
  };
  tellRefusal(kContentFile, ReadHelpContent(v.HelpContent));
  FillContentTree();
  tellRefusal(kIndexFile, ReadHelpIndex(v.HelpIndex));
  SortHelpIndex(v.HelpIndex);
  for (const HelpIndexEntry& e : v.HelpIndex) AddGadgetItem(kIndexList, -1, e.Keyword);
  v.SplitterPosition = GetGadgetState(kSplitter);
  return -1;
}

bool HelpEventPass(int64_t timeout) {
  int64_t event = WaitWindowEvent(timeout);
  if (event <= 0 || EventWindow() != kHelpWindow) return IsWindow(kHelpWindow) != 0;
  switch (event) {
    case PB_Event_Gadget:
      // Without its web view the viewer can show nothing: it says why and ends.
      if (EventGadget() == kWebView && EventType() == WebEventType_Failed) {
        MessageRequester(kWebViewTitle, WebViewFailureText());
        CloseHelpViewer();
        return false;
      }
      // The runtime also reports the keyboard focus coming and going;
      // taking the focus is no request (a focused Search button would search).
      if (EventType() == PB_EventType_Focus || EventType() == PB_EventType_LostFocus) break;
      HandleHelpGadget(EventGadget());
      break;
    case PB_Event_SizeWindow:
      if (IsWindow(kHelpWindow)) ResizeHelpWindow();
      break;
    case PB_Event_MinimizeWindow:
    case PB_Event_MaximizeWindow: SetGadgetState(kSplitter, Viewer().SplitterPosition); break;
    case PB_Event_CloseWindow: CloseHelpViewer(); return false;
    default: break;
  }
  return true;
}

int HelpMain(int argc, char** argv) {
  // The search writes a page copy: a file-size limit must fail that write,
  // not end the viewer.
  IgnoreFileSizeSignal();
  if (!InitGui(&argc, &argv)) {
    std::fprintf(stderr, "VelmoraHelp: no display\n");
    return 1;
  }
  std::vector<std::string> arguments;
  for (int64_t i = 0; i < CountProgramParameters(); ++i) arguments.push_back(ProgramParameter(i));
  int code = HelpStartup(arguments, DefaultHelpPlaces());
  if (code >= 0) return code;
  while (HelpEventPass()) {
  }
  return 0;
}

}  // namespace help
