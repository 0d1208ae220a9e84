#include "help/help_viewer.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <string_view>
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

// The contents tree read through its view: a row's path names its entry
// through the contents' outline at once, where the runtime's item numbers
// (depth-first positions) cost a walk over every item before it.
GtkTreeView* ContentView() {
  GtkWidget* tree = GadgetID(kContentTree);
  return tree && GTK_IS_TREE_VIEW(tree) ? GTK_TREE_VIEW(tree) : nullptr;
}

int64_t EntryOfPath(GtkTreePath* path) {
  return Viewer().TreePictures.outline().EntryAt(gtk_tree_path_get_indices(path), gtk_tree_path_get_depth(path));
}

// The expanded entries, as the view keeps them: it walks only the rows
// shown, never the model's.
std::vector<size_t> ExpandedEntries() {
  std::vector<size_t> entries;
  if (GtkTreeView* view = ContentView()) {
    gtk_tree_view_map_expanded_rows(
        view,
        [](GtkTreeView*, GtkTreePath* path, gpointer data) {
          const int64_t entry = EntryOfPath(path);
          if (entry >= 0) static_cast<std::vector<size_t>*>(data)->push_back(static_cast<size_t>(entry));
        },
        &entries);
  }
  return entries;
}

// A click selects the row under the cursor, whose path the view keeps at
// hand; the toolkit tells another selected row's path only by finding it
// again by position, a walk along its siblings.
int64_t SelectedEntry() {
  GtkTreeView* view = ContentView();
  if (!view) return -1;
  GtkTreeSelection* selection = gtk_tree_view_get_selection(view);
  GtkTreePath* cursor = nullptr;
  gtk_tree_view_get_cursor(view, &cursor, nullptr);
  int64_t entry = -1;
  if (cursor && gtk_tree_selection_path_is_selected(selection, cursor)) {
    entry = EntryOfPath(cursor);
  } else if (GList* rows = gtk_tree_selection_get_selected_rows(selection, nullptr)) {
    entry = EntryOfPath(static_cast<GtkTreePath*>(rows->data));
    g_list_free_full(rows, [](gpointer path) { gtk_tree_path_free(static_cast<GtkTreePath*>(path)); });
  }
  if (cursor) gtk_tree_path_free(cursor);
  return entry;
}

GtkTreePath* TreePathOf(size_t entry) {
  GtkTreePath* path = gtk_tree_path_new();
  for (int position : Viewer().TreePictures.outline().PathOf(entry)) gtk_tree_path_append_index(path, position);
  return path;
}

// The items of the contents with the pictures they are to show. The tree
// is emptied first: then its items wait until it is read or the toolkit
// idles and go in all at once, each sibling list from its last item, and
// the tree store works out no path along a long list of siblings for each
// item it adds.
void AddContentItems() {
  HelpViewer& v = Viewer();
  ClearGadgetItems(kContentTree);
  for (size_t i = 0; i < v.HelpContent.size(); ++i) {
    const HelpContentEntry& e = v.HelpContent[i];
    AddGadgetItem(kContentTree, -1, ShownText(e.Title), ImageID(v.TreePictures.shown(i)), e.Level);
  }
}

// Fills the tree anew with its pictures and puts back what its view showed:
// the open chapters, the selected item (quietly, as the runtime selects)
// and the item at the top.
void RefillContentTree(const std::vector<size_t>& expanded) {
  GtkTreeView* view = ContentView();
  const int64_t selected = SelectedEntry();
  int64_t top = -1;
  GtkTreePath *first = nullptr, *last = nullptr;
  if (view && gtk_tree_view_get_visible_range(view, &first, &last)) {
    top = EntryOfPath(first);
    gtk_tree_path_free(first);
    gtk_tree_path_free(last);
  }
  AddContentItems();
  // A read: the tree takes its items and its view takes the tree again.
  GetGadgetState(kContentTree);
  if (!view) return;
  for (size_t entry : expanded) {
    GtkTreePath* path = TreePathOf(entry);
    gtk_tree_view_expand_row(view, path, FALSE);
    gtk_tree_path_free(path);
  }
  Viewer().ContentRowsToggled = false;  // as the pictures say
  // Items are numbered in the order of the entries.
  if (selected >= 0) SetGadgetState(kContentTree, selected);
  if (top >= 0) {
    GtkTreePath* path = TreePathOf(static_cast<size_t>(top));
    gtk_tree_view_scroll_to_cell(view, path, nullptr, TRUE, 0, 0);
    gtk_tree_path_free(path);
  }
}

// The refill waits until the events of the click that asked for it are
// handled: the view opens a chapter when the button is released, and a
// refill before that would forget the press.
gboolean RefillWhenIdle(gpointer) {
  HelpViewer& v = Viewer();
  v.ContentRefill = 0;
  const std::vector<size_t> expanded = ExpandedEntries();
  v.TreePictures.Update(expanded);  // as the tree is now
  RefillContentTree(expanded);
  return G_SOURCE_REMOVE;
}

// Only the items whose state changed since the last event get a picture;
// the view's rows are read only when it opened or closed one. Setting a
// picture makes the tree store tell the item's path, a walk along the
// siblings before it at each level: when the changes would walk more than
// kMostSiblingSteps for each item of the tree (the first event over
// thousands of top-level chapters without pages, which all turn to pages),
// the tree is filled anew instead, which costs each item once.
constexpr size_t kMostSiblingSteps = 64;

void UpdateTreeImages() {
  HelpViewer& v = Viewer();
  if (!v.ContentRowsToggled) return;
  v.ContentRowsToggled = false;
  const auto changes = v.TreePictures.Update(ExpandedEntries());
  size_t steps = 0;
  for (const auto& change : changes)
    for (int position : v.TreePictures.outline().PathOf(change.first)) steps += static_cast<size_t>(position);
  if (steps > kMostSiblingSteps * v.HelpContent.size()) {
    if (!v.ContentRefill) v.ContentRefill = g_idle_add(RefillWhenIdle, nullptr);
    return;
  }
  for (const auto& [entry, image] : changes)
    SetGadgetItemImage(kContentTree, static_cast<int64_t>(entry), ImageID(image));
}

void NoteRowToggled(GtkTreeView*, GtkTreeIter*, GtkTreePath*, gpointer) { Viewer().ContentRowsToggled = true; }

void ShowPageOfTitle() {
  HelpViewer& v = Viewer();
  const int64_t entry = SelectedEntry();
  if (entry < 0) return;
  const std::string& title = v.HelpContent[static_cast<size_t>(entry)].Title;
  for (const std::string& page : PagesForTitle(v.HelpContent, title, v.CurrentPage)) {
    v.CurrentPage = page;
    LoadPage(page);
  }
}

void ShowPageOfKeyword() {
  HelpViewer& v = Viewer();
  const int64_t row = GetGadgetState(kIndexList);
  if (row < 0 || static_cast<size_t>(row) >= v.IndexShown.size()) return;
  const HelpIndexEntry& e = v.HelpIndex.entries[v.IndexShown.first + static_cast<size_t>(row)];
  std::string page = PageForKeyword(v.HelpIndex, e.Keyword, v.CurrentPage);
  if (page.empty()) return;
  v.CurrentPage = page;
  LoadPage(page);
}

// A list view takes each row added or removed at once; while a filter
// changes more rows than it keeps, the view lets go of its rows and then
// takes them all again in one go.
class ListViewAside {
 public:
  ListViewAside(int64_t gadget, bool aside) {
    GtkWidget* widget = GadgetID(gadget);
    if (!aside || !widget || !GTK_IS_TREE_VIEW(widget)) return;
    view_ = GTK_TREE_VIEW(widget);
    rows_ = gtk_tree_view_get_model(view_);
    if (rows_) g_object_ref(rows_);
    gtk_tree_view_set_model(view_, nullptr);
  }
  ~ListViewAside() {
    if (!view_) return;
    gtk_tree_view_set_model(view_, rows_);
    if (rows_) g_object_unref(rows_);
  }
  ListViewAside(const ListViewAside&) = delete;
  ListViewAside& operator=(const ListViewAside&) = delete;

 private:
  GtkTreeView* view_ = nullptr;
  GtkTreeModel* rows_ = nullptr;
};

// The keywords of a filter are a run of the sorted index, as are those
// shown, so only the rows before and after the run they share change:
// typing one more letter removes rows and re-adds none. As when the list
// is emptied and filled anew, no row stays selected.
void FillIndexList() {
  HelpViewer& v = Viewer();
  const EntryRange wanted = FilterKeywords(v.HelpIndex, GetGadgetText(kIndexFilter));
  EntryRange& shown = v.IndexShown;
  SetGadgetState(kIndexList, -1);
  const EntryRange kept = {std::max(shown.first, wanted.first), std::min(shown.last, wanted.last)};
  const size_t keptRows = kept.first < kept.last ? kept.size() : 0;
  ListViewAside aside(kIndexList, shown.size() + wanted.size() - 2 * keptRows > keptRows);
  if (keptRows == 0) {
    ClearGadgetItems(kIndexList);
    shown = {wanted.first, wanted.first};
  }
  for (; shown.first < wanted.first; ++shown.first) RemoveGadgetItem(kIndexList, 0);
  for (; shown.last > wanted.last; --shown.last) RemoveGadgetItem(kIndexList, static_cast<int64_t>(shown.size()) - 1);
  auto keyword = [&v](size_t entry) { return ShownText(v.HelpIndex.entries[entry].Keyword); };
  while (shown.first > wanted.first) AddGadgetItem(kIndexList, 0, keyword(--shown.first));
  for (; shown.last < wanted.last; ++shown.last) AddGadgetItem(kIndexList, -1, keyword(shown.last));
}

void DeleteSearchList() {
  HelpViewer& v = Viewer();
  if (!v.SearchListPath.empty()) DeleteFile(v.SearchListPath);
  v.SearchListPath.clear();
}

void FillContentTree() {
  HelpViewer& v = Viewer();
  v.TreePictures = ContentPictures(v.HelpContent);
  v.ContentRowsToggled = true;
  AddContentItems();
}

// Return in the search field searches, as the Search button does.
void SearchOnReturn(GtkEntry*, gpointer) {
  PostEvent(PB_Event_Gadget, kHelpWindow, kSearchButton, PB_EventType_LeftClick);
}

// Where an ASCII tag name in any case begins in a page, from `from` on.
size_t FindTag(const std::string& page, std::string_view lowerTag, size_t from) {
  auto at = std::search(page.begin() + static_cast<std::ptrdiff_t>(from), page.end(), lowerTag.begin(), lowerTag.end(),
                        [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
  return at == page.end() ? std::string::npos : static_cast<size_t>(at - page.begin());
}

// A hit is listed by its page's title; a page without one by its file name.
std::string HitTitle(const SearchResult& hit) {
  std::string page;
  if (!ReadWholeFile(hit.Path, page)) return hit.Name;
  constexpr std::string_view kOpen = "<title>", kClose = "</title>";
  const size_t open = FindTag(page, kOpen, 0);
  const size_t close = open == std::string::npos ? open : FindTag(page, kClose, open);
  if (close == std::string::npos) return hit.Name;
  const std::string title = Trim(page.substr(open + kOpen.size(), close - open - kOpen.size()));
  return title.empty() ? hit.Name : ShownText(title);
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
  if (GtkTreeView* view = ContentView()) {
    for (const char* toggled : {"row-expanded", "row-collapsed"})
      g_signal_connect(view, toggled, G_CALLBACK(NoteRowToggled), nullptr);
  }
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
  if (Viewer().ContentRefill) g_source_remove(Viewer().ContentRefill);
  DeleteSearchList();
  if (IsWindow(kHelpWindow)) CloseWindow(kHelpWindow);
  Viewer() = HelpViewer{};
}

int HelpStartup(const std::vector<std::string>& arguments, const HelpPlaces& places) {
  HelpViewer& v = Viewer();
  if (v.ContentRefill) g_source_remove(v.ContentRefill);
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
  std::vector<HelpIndexEntry> index;
  tellRefusal(kIndexFile, ReadHelpIndex(index));
  v.HelpIndex = SortHelpIndex(std::move(index));
  FillIndexList();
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
