/*
 * Shows modal requesters (message, open and save file, folder, color, font) through GTK, with a
 * test seam in front of each one. Answers queued with QueueRequesterAnswer are taken first, oldest
 * first, instead of opening a dialog, and each call that takes one is logged for
 * AnsweredRequesters. An answer whose kind does not match the call is still used up and is treated
 * as cancelled. The chosen file pattern and font are kept in file-level variables that the
 * Selected* functions read after the requester returns. File and folder choosers open in a real
 * folder, and the first key typed into their name field may replace the name the chooser offers.
 */
#include "platform/requesters.h"

#include <gtk/gtk.h>

#include <cstdio>
#include <deque>
#include <optional>

#include "platform/guistate.h"
#include "platform/windows.h"

namespace pb {
namespace {

// Whenever this queue is not empty, every requester takes its front entry and no dialog opens,
// whatever kind that entry is for.
std::deque<RequesterAnswer>& answers() {
  static std::deque<RequesterAnswer> q;
  return q;
}

// Holds each call that took a queued answer, in order, including mismatched ones; only
// ResetRequesterAnswers clears it.
std::vector<RequesterCall>& answered() {
  static std::vector<RequesterCall> log;
  return log;
}

// Used only in the mismatch message on stderr.
const char* kindName(RequesterKind k) {
  switch (k) {
    case RequesterKind::Message: return "MessageRequester";
    case RequesterKind::OpenFile: return "OpenFileRequester";
    case RequesterKind::SaveFile: return "SaveFileRequester";
    case RequesterKind::Path: return "PathRequester";
    case RequesterKind::Color: return "ColorRequester";
    case RequesterKind::Font: return "FontRequester";
  }
  return "?";
}

// scripted false means the queue was empty and the real dialog runs; matched false means an answer
// was used up but was for another kind.
struct Outcome {
  bool scripted = false;
  bool matched = false;
  RequesterAnswer answer;
};

// Takes the next scripted answer for a requester of this kind.
Outcome scripted(const RequesterCall& call) {
  Outcome o;
  if (answers().empty()) return o;
  // The mismatched answer is popped and logged as well, so the next call gets the entry after it.
  o.scripted = true;
  o.answer = answers().front();
  answers().pop_front();
  answered().push_back(call);
  o.matched = o.answer.kind == call.kind;
  if (!o.matched)
    std::fprintf(stderr, "requester seam: %s \"%s\" got an answer meant for %s; answering as cancelled\n",
                 kindName(call.kind), call.title.c_str(), kindName(o.answer.kind));
  return o;
}

// Kept between calls: a file requester changes it only on a matched scripted answer or an accepted
// dialog, so a cancel leaves the earlier value.
int64_t selectedPattern = 0;
std::string fontName;
// Set only by a FontRequester that returns 1.
int64_t fontSize = 0;
int64_t fontStyle = 0;
int64_t fontColor = 0;

// Null when the active window has no widget, and the dialog then has no parent.
GtkWindow* dialogParent() {
  GtkWidget* w = WindowID(GetActiveWindow());
  return w ? GTK_WINDOW(w) : nullptr;
}

// Runs a dialog and destroys it; returns the response.
gint runDialog(GtkWidget* dialog) {
  // gtk_dialog_run blocks in a nested main loop until a response; each caller destroys the dialog
  // after reading what it needs from it.
  gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER);
  gint response = gtk_dialog_run(GTK_DIALOG(dialog));
  return response;
}

struct Filter {
  std::string name;
  std::vector<std::string> patterns;
};

// Empty fields are kept: "a||b" gives {"a", "", "b"}, and an empty text gives one empty part.
std::vector<std::string> split(const std::string& text, char sep) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t at = text.find(sep, start);
    parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return parts;
    start = at + 1;
  }
}

// Pairs of name and patterns: "Text|*.txt;*.log|All|*.*" gives Text {*.txt, *.log} and All {*.*}.
// An odd part at the end becomes a filter named by itself: "*.pb" alone gives {"*.pb", {"*.pb"}}.
// An empty one at the end is dropped.
std::vector<Filter> parsePattern(const std::string& pattern) {
  std::vector<Filter> filters;
  if (pattern.empty()) return filters;
  std::vector<std::string> parts = split(pattern, '|');
  for (size_t i = 0; i + 1 < parts.size(); i += 2) filters.push_back({parts[i], split(parts[i + 1], ';')});
  if (parts.size() % 2 == 1 && !parts.back().empty()) filters.push_back({parts.back(), {parts.back()}});
  return filters;
}

void addFilters(GtkFileChooser* chooser, const std::string& pattern, int64_t patternIndex,
                std::vector<GtkFileFilter*>& made) {
  for (const Filter& f : parsePattern(pattern)) {
    GtkFileFilter* filter = gtk_file_filter_new();
    gtk_file_filter_set_name(filter, gui::ToUtf8(f.name).c_str());
    // A GTK pattern of "*.*" needs a dot in the name, so it is widened to "*" to match files that
    // have no extension as well.
    for (const std::string& p : f.patterns) gtk_file_filter_add_pattern(filter, p == "*.*" ? "*" : p.c_str());
    gtk_file_chooser_add_filter(chooser, filter);
    made.push_back(filter);
  }
  // An index outside the filters made here leaves the filter choice to GTK.
  if (patternIndex >= 0 && patternIndex < static_cast<int64_t>(made.size()))
    gtk_file_chooser_set_filter(chooser, made[static_cast<size_t>(patternIndex)]);
}

// The folder a chooser shows first. Without one GTK would open its
// "Recently Used" list, where a typed path goes nowhere; the current
// directory is what users expect.
void startIn(GtkFileChooser* chooser, const std::string& folder) {
  // g_get_current_dir returns an allocated string that must be released with g_free after it is
  // copied.
  std::string dir = folder;
  if (dir.empty()) {
    gchar* current = g_get_current_dir();
    dir = current;
    g_free(current);
  }
  gtk_file_chooser_set_current_folder(chooser, dir.c_str());
}

// "/a/b.txt" gives "/a/" (slash kept); a path without a slash gives "".
std::string directoryPart(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// "/a/b.txt" gives "b.txt"; a path without a slash is returned whole.
std::string filePart(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The chooser's location field shows the name of the file or folder its
// list offers, with the cursor before it (a file) or after it (a folder):
// a path the user types would go in front of that name
// ("/dir/other.pbxlogin.pbx") or behind it ("Sub/home/me/projects/"). The
// first key the user types there replaces the offered name instead: any
// key when the cursor stands before the name, the start of a full path
// when it stands after it.
struct TypedOverOffer {
  // Set by the first printable key that reaches an entry, so the handler only ever judges that one
  // key.
  bool typed = false;
};

gboolean onChooserKey(GtkWidget* dialog, GdkEventKey* e, gpointer data) {
  auto* state = static_cast<TypedOverOffer*>(data);
  if (state->typed) return FALSE;
  const gunichar key = gdk_keyval_to_unicode(e->keyval);
  // Keys with Ctrl or Alt held, and keys with no character, pass through so shortcuts still work.
  const bool printable = key != 0 && !(e->state & (GDK_CONTROL_MASK | GDK_MOD1_MASK));
  if (!printable) return FALSE;
  GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(dialog));
  if (!focus || !GTK_IS_ENTRY(focus)) return FALSE;
  state->typed = true;
  GtkEditable* entry = GTK_EDITABLE(focus);
  gint start = 0, end = 0;
  const gint length = gtk_entry_get_text_length(GTK_ENTRY(focus));
  const gint position = gtk_editable_get_position(entry);
  // Example: the field holds "login.pbx" with the cursor at 0 and no selection, so any key selects
  // it all. The field holds "projects/" with the cursor at 9: "a" leaves it alone, but "/" or "~"
  // selects it all.
  const bool fullPath = key == '/' || key == '~';
  const bool offered = length > 0 && !gtk_editable_get_selection_bounds(entry, &start, &end) &&
                       (position == 0 || (fullPath && position == length));
  if (offered) gtk_editable_select_region(entry, 0, -1);
  // FALSE lets GTK go on to insert the key, and the insert replaces the selection.
  return FALSE;
}

std::string fileRequester(RequesterKind kind, const std::string& title, const std::string& defaultFile,
                          const std::string& pattern, int64_t patternIndex) {
  Outcome o = scripted({kind, title, defaultFile, pattern, patternIndex});
  if (o.scripted) {
    // A mismatch returns "" as a cancel would, and selectedPattern keeps its value.
    if (!o.matched) return "";
    selectedPattern = o.answer.value;
    return o.answer.text;
  }
  // Without GTK the result is "", the same as a cancel.
  if (!gui::EnsureGtk()) return "";
  bool save = kind == RequesterKind::SaveFile;
  GtkWidget* dialog = gtk_file_chooser_dialog_new(
      gui::ToUtf8(title).c_str(), dialogParent(), save ? GTK_FILE_CHOOSER_ACTION_SAVE : GTK_FILE_CHOOSER_ACTION_OPEN,
      GTK_STOCK_CANCEL, GTK_RESPONSE_CANCEL, save ? GTK_STOCK_SAVE : GTK_STOCK_OPEN, GTK_RESPONSE_ACCEPT, nullptr);
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  std::vector<GtkFileFilter*> filters;
  addFilters(chooser, pattern, patternIndex, filters);
  const std::string file = filePart(defaultFile);
  startIn(chooser, directoryPart(defaultFile));
  // A save chooser only gets the name typed in; an open chooser selects defaultFile only when it
  // is a regular file that exists.
  if (!file.empty()) {
    if (save)
      gtk_file_chooser_set_current_name(chooser, gui::ToUtf8(file).c_str());
    else if (g_file_test(defaultFile.c_str(), G_FILE_TEST_IS_REGULAR))
      gtk_file_chooser_set_filename(chooser, defaultFile.c_str());
  }
  TypedOverOffer typing;
  // typing lives on this stack frame, which outlasts the dialog because the dialog is destroyed
  // before this function returns.
  if (!save) g_signal_connect(dialog, "key-press-event", G_CALLBACK(onChooserKey), &typing);
  std::string result;
  if (runDialog(dialog) == GTK_RESPONSE_ACCEPT) {
    gchar* name = gtk_file_chooser_get_filename(chooser);
    if (name) result = name;
    g_free(name);
    GtkFileFilter* chosen = gtk_file_chooser_get_filter(chooser);
    // 0 also when the chosen filter is none of those made here, for example when no pattern was
    // given.
    selectedPattern = 0;
    for (size_t i = 0; i < filters.size(); ++i)
      if (filters[i] == chosen) selectedPattern = static_cast<int64_t>(i);
  }
  gtk_widget_destroy(dialog);
  return result;
}

}  // namespace

int64_t MessageRequester(const std::string& title, const std::string& text, int64_t flags) {
  // The value for a close or cancel: Cancel for YesNoCancel, No for YesNo, otherwise 1, the same
  // as OK. It is also returned for a mismatch and when GTK is missing.
  const int64_t buttons = flags & kMessageButtonsMask;
  int64_t cancel = buttons == PB_MessageRequester_YesNoCancel ? PB_MessageRequester_Cancel
                   : buttons == PB_MessageRequester_YesNo     ? PB_MessageRequester_No
                                                              : 1;
  Outcome o = scripted({RequesterKind::Message, title, text, "", flags});
  if (o.scripted) return o.matched ? o.answer.value : cancel;
  if (!gui::EnsureGtk()) return cancel;
  // The error flag always gets the error icon; otherwise OK-only boxes are informational and the
  // rest are questions.
  const GtkMessageType icon = (flags & PB_MessageRequester_Error) ? GTK_MESSAGE_ERROR
                              : buttons == PB_MessageRequester_Ok ? GTK_MESSAGE_INFO
                                                                  : GTK_MESSAGE_QUESTION;
  GtkWidget* dialog =
      gtk_message_dialog_new(dialogParent(), GTK_DIALOG_MODAL, icon, GTK_BUTTONS_NONE, "%s", gui::ToUtf8(text).c_str());
  gtk_window_set_title(GTK_WINDOW(dialog), gui::ToUtf8(title).c_str());
  if (buttons == PB_MessageRequester_YesNo || buttons == PB_MessageRequester_YesNoCancel) {
    gtk_dialog_add_button(GTK_DIALOG(dialog), GTK_STOCK_YES, GTK_RESPONSE_YES);
    gtk_dialog_add_button(GTK_DIALOG(dialog), GTK_STOCK_NO, GTK_RESPONSE_NO);
    if (buttons == PB_MessageRequester_YesNoCancel)
      gtk_dialog_add_button(GTK_DIALOG(dialog), GTK_STOCK_CANCEL, GTK_RESPONSE_CANCEL);
    // The default response is Yes unless the DefaultNo flag is set; pressing Enter picks it.
    gtk_dialog_set_default_response(GTK_DIALOG(dialog),
                                    (flags & PB_MessageRequester_DefaultNo) ? GTK_RESPONSE_NO : GTK_RESPONSE_YES);
  } else {
    gtk_dialog_add_button(GTK_DIALOG(dialog), GTK_STOCK_OK, GTK_RESPONSE_OK);
  }
  gint response = runDialog(dialog);
  gtk_widget_destroy(dialog);
  // default covers the Cancel button and closing the window.
  switch (response) {
    case GTK_RESPONSE_YES: return PB_MessageRequester_Yes;
    case GTK_RESPONSE_NO: return PB_MessageRequester_No;
    case GTK_RESPONSE_OK: return 1;
    default: return cancel;
  }
}

std::string OpenFileRequester(const std::string& title, const std::string& defaultFile, const std::string& pattern,
                              int64_t patternIndex) {
  return fileRequester(RequesterKind::OpenFile, title, defaultFile, pattern, patternIndex);
}

std::string SaveFileRequester(const std::string& title, const std::string& defaultFile, const std::string& pattern,
                              int64_t patternIndex) {
  return fileRequester(RequesterKind::SaveFile, title, defaultFile, pattern, patternIndex);
}

int64_t SelectedFilePattern() { return selectedPattern; }

std::string PathRequester(const std::string& title, const std::string& initialPath) {
  Outcome o = scripted({RequesterKind::Path, title, initialPath, "", 0});
  std::string result;
  if (o.scripted) {
    // A scripted path also gets the trailing slash added below.
    if (o.matched) result = o.answer.text;
  } else if (gui::EnsureGtk()) {
    GtkWidget* dialog = gtk_file_chooser_dialog_new(gui::ToUtf8(title).c_str(), dialogParent(),
                                                    GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER, GTK_STOCK_CANCEL,
                                                    GTK_RESPONSE_CANCEL, GTK_STOCK_OPEN, GTK_RESPONSE_ACCEPT, nullptr);
    startIn(GTK_FILE_CHOOSER(dialog), initialPath);
    TypedOverOffer typing;
    g_signal_connect(dialog, "key-press-event", G_CALLBACK(onChooserKey), &typing);
    if (runDialog(dialog) == GTK_RESPONSE_ACCEPT) {
      gchar* name = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog));
      if (name) result = name;
      g_free(name);
    }
    gtk_widget_destroy(dialog);
  }
  // "/home/me" becomes "/home/me/"; an empty result stays empty, which signals a cancel.
  if (!result.empty() && result.back() != '/') result += '/';
  return result;
}

int64_t ColorRequester(int64_t color) {
  Outcome o = scripted({RequesterKind::Color, "", "", "", color});
  // -1 means cancelled; a negative starting color is shown as 0.
  if (o.scripted) return o.matched ? o.answer.value : -1;
  if (!gui::EnsureGtk()) return -1;
  GtkWidget* dialog = gtk_color_selection_dialog_new(kColorRequesterTitle);
  gtk_window_set_transient_for(GTK_WINDOW(dialog), dialogParent());
  GtkColorSelection* sel =
      GTK_COLOR_SELECTION(gtk_color_selection_dialog_get_color_selection(GTK_COLOR_SELECTION_DIALOG(dialog)));
  GdkColor c = gui::ToGdkColor(color < 0 ? 0 : color);
  gtk_color_selection_set_current_color(sel, &c);
  int64_t result = -1;
  if (runDialog(dialog) == GTK_RESPONSE_OK) {
    gtk_color_selection_get_current_color(sel, &c);
    result = gui::FromGdkColor(c);
  }
  gtk_widget_destroy(dialog);
  return result;
}

int64_t FontRequester(const std::string& name, int64_t size, int64_t flags, int64_t color, int64_t style) {
  Outcome o = scripted({RequesterKind::Font, name, name, "", size});
  if (o.scripted) {
    // A matched scripted answer with value 0 counts as cancelled and leaves the font variables
    // unchanged.
    if (!o.matched || o.answer.value == 0) return 0;
    fontName = o.answer.fontName;
    fontSize = o.answer.fontSize;
    fontStyle = o.answer.fontStyle;
    // The color is not chosen in the dialog; the caller's value is echoed back.
    fontColor = color;
    return 1;
  }
  (void)flags;
  if (!gui::EnsureGtk()) return 0;
  GtkWidget* dialog = gtk_font_selection_dialog_new(kFontRequesterTitle);
  gtk_window_set_transient_for(GTK_WINDOW(dialog), dialogParent());
  if (!name.empty()) {
    // Builds a Pango-style description such as "Sans Bold Italic 12" so the dialog starts on that
    // font.
    std::string preset = gui::ToUtf8(name);
    if (style & PB_Font_Bold_Style) preset += " Bold";
    if (style & PB_Font_Italic_Style) preset += " Italic";
    if (size > 0) preset += " " + std::to_string(size);
    gtk_font_selection_dialog_set_font_name(GTK_FONT_SELECTION_DIALOG(dialog), preset.c_str());
  }
  int64_t result = 0;
  if (runDialog(dialog) == GTK_RESPONSE_OK) {
    gchar* chosen = gtk_font_selection_dialog_get_font_name(GTK_FONT_SELECTION_DIALOG(dialog));
    PangoFontDescription* desc = pango_font_description_from_string(chosen ? chosen : "");
    const char* family = pango_font_description_get_family(desc);
    fontName = family ? family : "";
    // Pango sizes are in units of PANGO_SCALE: 12288 at 1024 per point gives 12.
    fontSize = pango_font_description_get_size(desc) / PANGO_SCALE;
    // Any weight from bold up counts as bold, and any style that is not normal (oblique too)
    // counts as italic.
    fontStyle = (pango_font_description_get_weight(desc) >= PANGO_WEIGHT_BOLD ? PB_Font_Bold_Style : 0) |
                (pango_font_description_get_style(desc) != PANGO_STYLE_NORMAL ? PB_Font_Italic_Style : 0);
    fontColor = color;
    pango_font_description_free(desc);
    g_free(chosen);
    result = 1;
  }
  gtk_widget_destroy(dialog);
  return result;
}

std::string SelectedFontName() { return fontName; }
int64_t SelectedFontSize() { return fontSize; }
int64_t SelectedFontStyle() { return fontStyle; }
int64_t SelectedFontColor() { return fontColor; }

void QueueRequesterAnswer(const RequesterAnswer& answer) { answers().push_back(answer); }
// Lets a test check that every queued answer was used.
int64_t PendingRequesterAnswers() { return static_cast<int64_t>(answers().size()); }
const std::vector<RequesterCall>& AnsweredRequesters() { return answered(); }

// Clears the queue and the log only; the chosen pattern and font values stay as they are.
void ResetRequesterAnswers() {
  answers().clear();
  answered().clear();
}

}  // namespace pb
