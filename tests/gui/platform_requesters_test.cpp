// Requesters: answered through the layer's test seam, and the real GTK
// dialogs looked at and answered through GTK itself (never by clicks).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "gui_test_support.h"
#include "platform/requesters.h"

using namespace pb;

namespace {

// Every test needs a display and opens window 1 at 300x200; answers are reset both before and
// after, so an answer one test leaves unused never answers a requester in the next.
class PlatformRequestersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs without a display.
    ASSERT_TRUE(guitest::StartGui()) << "no display";
    guitest::OpenShownWindow(1, 300, 200);
    ResetRequesterAnswers();
  }
  void TearDown() override {
    ResetRequesterAnswers();
    CloseWindow(1);
  }
};

// Fills only kind, value and text; callers set the font fields themselves, as the font case below
// does.
RequesterAnswer answer(RequesterKind kind, int64_t value, const std::string& text = "") {
  RequesterAnswer a;
  a.kind = kind;
  a.value = value;
  a.text = text;
  return a;
}

// All answers are queued before any requester is asked, so each call must take the oldest answer
// and log exactly one call; a requester that took two, or none, would shift every later case.
TEST_F(PlatformRequestersTest, QueuedAnswersAnswerTheRequestersInOrder) {
  struct Case {
    const char* name;
    RequesterAnswer given;
    std::function<std::string()> ask;  // the result as text
    std::string result;
    // What the requester recorded about its call; flags holds the message flags, the pattern
    // index, the start colour or the font size, depending on the kind.
    RequesterCall logged;
  };
  RequesterAnswer font = answer(RequesterKind::Font, 1);
  font.fontName = "DejaVu Serif";
  font.fontSize = 14;
  // These style bits come back from SelectedFontStyle, expected as 3 in the font case below.
  font.fontStyle = PB_Font_Bold_Style | PB_Font_Italic_Style;
  const std::string pattern = "Forms (*.pbf)|*.pbf|All files (*.*)|*.*";
  // Case order matters: the font-cancelled case expects the name chosen in the font case before it
  // to stay selected after a cancel.
  std::vector<Case> cases = {
      {"message OK",
       answer(RequesterKind::Message, 1),
       [] { return std::to_string(MessageRequester("Info", "Saved.")); },
       "1",
       {RequesterKind::Message, "Info", "Saved.", "", 0}},
      {"message Yes/No",
       answer(RequesterKind::Message, PB_MessageRequester_No),
       [] { return std::to_string(MessageRequester("Question", "Save?", PB_MessageRequester_YesNo)); },
       "7",
       {RequesterKind::Message, "Question", "Save?", "", 1}},
      {"message Yes/No/Cancel",
       answer(RequesterKind::Message, PB_MessageRequester_Cancel),
       [] { return std::to_string(MessageRequester("Question", "Save?", PB_MessageRequester_YesNoCancel)); },
       "2",
       {RequesterKind::Message, "Question", "Save?", "", 2}},
      {"open file",
       answer(RequesterKind::OpenFile, 1, "/tmp/forms/a.pbf"),
       [&] {
         // The answer's value 1 becomes the selected pattern, although index 0 is passed in; the
         // result joins both so that one string checks them.
         std::string r = OpenFileRequester("Open", "/tmp/forms/", pattern, 0);
         return r + " pattern " + std::to_string(SelectedFilePattern());
       },
       "/tmp/forms/a.pbf pattern 1",
       {RequesterKind::OpenFile, "Open", "/tmp/forms/", pattern, 0}},
      {"save file cancelled",
       answer(RequesterKind::SaveFile, 0, ""),
       [&] { return SaveFileRequester("Save", "/tmp/forms/b.pbf", pattern, 1); },
       "",
       {RequesterKind::SaveFile, "Save", "/tmp/forms/b.pbf", pattern, 1}},
      {"path gets its slash",
       answer(RequesterKind::Path, 0, "/tmp/forms"),
       [] { return PathRequester("Folder", "/tmp/"); },
       "/tmp/forms/",
       {RequesterKind::Path, "Folder", "/tmp/", "", 0}},
      {"colour",
       answer(RequesterKind::Color, 0x3060C0),
       [] { return std::to_string(ColorRequester(0xFF)); },
       std::to_string(0x3060C0),
       {RequesterKind::Color, "", "", "", 0xFF}},
      {"colour cancelled",
       answer(RequesterKind::Color, -1),
       [] { return std::to_string(ColorRequester(0)); },
       "-1",
       {RequesterKind::Color, "", "", "", 0}},
      {"font",
       font,
       [] {
         // Name, size and style are read after the call returns, from what the answer set; the log
         // shows the font name as both title and text, and the size as flags.
         int64_t r = FontRequester("Sans", 10, 0);
         return std::to_string(r) + " " + SelectedFontName() + " " + std::to_string(SelectedFontSize()) + " " +
                std::to_string(SelectedFontStyle());
       },
       "1 DejaVu Serif 14 3",
       {RequesterKind::Font, "Sans", "Sans", "", 10}},
      {"font cancelled",
       answer(RequesterKind::Font, 0),
       [] { return std::to_string(FontRequester("Sans", 10, 0)) + " " + SelectedFontName(); },
       "0 DejaVu Serif",
       {RequesterKind::Font, "Sans", "Sans", "", 10}},
  };
  for (const Case& c : cases) QueueRequesterAnswer(c.given);
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.ask(), c.result);
    // ASSERT rather than EXPECT, because the next line reads this case's log entry and would go
    // out of range if the call logged nothing.
    ASSERT_EQ(AnsweredRequesters().size(), i + 1);
    const RequesterCall& log = AnsweredRequesters()[i];
    EXPECT_EQ(log.kind, c.logged.kind);
    EXPECT_EQ(log.title, c.logged.title);
    EXPECT_EQ(log.text, c.logged.text);
    EXPECT_EQ(log.pattern, c.logged.pattern);
    EXPECT_EQ(log.flags, c.logged.flags);
  }
  EXPECT_EQ(PendingRequesterAnswers(), 0);
}

// Each answer is of a kind other than the requester's; the requester must return its cancel value
// and still drop the answer from the queue.
TEST_F(PlatformRequestersTest, AnAnswerMeantForAnotherKindCancelsTheRequester) {
  struct Case {
    const char* name;
    RequesterKind given;
    std::function<std::string()> ask;
    std::string cancelled;
  };
  std::vector<Case> cases = {
      {"Yes/No", RequesterKind::Color,
       [] { return std::to_string(MessageRequester("t", "x", PB_MessageRequester_YesNo)); }, "7"},
      {"Yes/No/Cancel", RequesterKind::Path,
       [] { return std::to_string(MessageRequester("t", "x", PB_MessageRequester_YesNoCancel)); }, "2"},
      {"open file", RequesterKind::SaveFile, [] { return OpenFileRequester("t", "", "*.*"); }, ""},
      {"path", RequesterKind::OpenFile, [] { return PathRequester("t", "/"); }, ""},
      {"colour", RequesterKind::Message, [] { return std::to_string(ColorRequester(0)); }, "-1"},
      {"font", RequesterKind::Color, [] { return std::to_string(FontRequester("Sans", 10, 0)); }, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Value 1, a path and a font name are filled in so that an answer wrongly used would give
    // something other than the cancel value, whatever the requester's kind.
    RequesterAnswer a = answer(c.given, 1, "/tmp/x");
    a.fontName = "Serif";
    QueueRequesterAnswer(a);
    EXPECT_EQ(c.ask(), c.cancelled);
    EXPECT_EQ(PendingRequesterAnswers(), 0) << "the wrong answer is used up, so later ones keep their order";
  }
}

// --- the real dialogs ---------------------------------------------------------

// Looks at the dialog that a requester shows and answers it. The file
// chooser may hold an answer back until it has checked the chosen file, so
// the answer is repeated while the dialog stays; after five seconds the
// dialog is closed, so that a test fails instead of hanging.
struct DialogWatch {
  std::function<gint(GtkWidget*)> look;  // returns the response to give
  // Set on the first tick that finds a mapped dialog; tests check it to know the look function ran
  // at all.
  bool seen = false;
  // Kept from the first look so that later ticks repeat the same answer without inspecting the
  // dialog again.
  gint response = GTK_RESPONSE_NONE;
  // Ticks after the first that still found a dialog; at 100 ms a tick, more than 50 of them is the
  // five-second limit.
  int repeats = 0;
  // GLib timeout id; the destructor removes it so the callback never runs with the address of a
  // watch that is gone.
  guint source = 0;
  explicit DialogWatch(std::function<gint(GtkWidget*)> f);
  ~DialogWatch() { g_source_remove(source); }
  // No copies: the timeout holds this object's address.
  DialogWatch(const DialogWatch&) = delete;
  DialogWatch& operator=(const DialogWatch&) = delete;
};

// Returns the last mapped dialog among the toplevel windows, or null if none is on screen; a
// dialog built but not yet mapped is passed over. Only the list is freed, not the windows in it.
GtkWidget* shownDialog() {
  GList* tops = gtk_window_list_toplevels();
  GtkWidget* dialog = nullptr;
  for (GList* l = tops; l; l = l->next)
    if (GTK_IS_DIALOG(l->data) && GTK_WIDGET_MAPPED(GTK_WIDGET(l->data))) dialog = GTK_WIDGET(l->data);
  g_list_free(tops);
  return dialog;
}

// Runs every 100 ms inside the requester's own loop and always returns TRUE, so it keeps firing
// until DialogWatch's destructor removes it.
gboolean answerDialog(gpointer data) {
  auto* watch = static_cast<DialogWatch*>(data);
  GtkWidget* dialog = shownDialog();
  // No dialog yet: wait for the next tick.
  if (!dialog) return TRUE;
  if (!watch->seen) {
    watch->seen = true;
    watch->response = watch->look(dialog);
  } else if (++watch->repeats > 50) {
    ADD_FAILURE() << "the dialog did not take its answer";
    // A delete event ends the requester as a user closing the window would.
    watch->response = GTK_RESPONSE_DELETE_EVENT;
  }
  // Emitting the response ends the dialog's run; if the file chooser holds it back, the next tick
  // sends it again.
  gtk_dialog_response(GTK_DIALOG(dialog), watch->response);
  return TRUE;
}

// The timeout starts here, so a watch must exist before the blocking requester call it is meant to
// answer.
DialogWatch::DialogWatch(std::function<gint(GtkWidget*)> f) : look(std::move(f)) {
  source = g_timeout_add(100, answerDialog, this);
}

// Collects the action area's button labels; a child that is not a button, or has no label, counts
// as an empty string. Stock buttons report their stock id as their label, which is why the
// expected values are GTK_STOCK names. Sorting makes the check ignore button order.
std::vector<std::string> buttonLabels(GtkWidget* dialog) {
  std::vector<std::string> labels;
  GList* buttons = gtk_container_get_children(GTK_CONTAINER(GTK_DIALOG(dialog)->action_area));
  for (GList* l = buttons; l; l = l->next) {
    const char* t = GTK_IS_BUTTON(l->data) ? gtk_button_get_label(GTK_BUTTON(l->data)) : nullptr;
    labels.push_back(t ? t : "");
  }
  g_list_free(buttons);
  std::sort(labels.begin(), labels.end());
  return labels;
}

// Each button set is answered once with a button and once by closing the window: closing gives 1
// for OK, No for Yes/No and Cancel for Yes/No/Cancel.
TEST_F(PlatformRequestersTest, MessageDialogsOfferTheirButtonsAndClosingCancels) {
  struct Case {
    int64_t flags;
    std::vector<std::string> buttons;  // sorted
    gint response;
    int64_t result;
  };
  std::vector<Case> cases = {
      {PB_MessageRequester_Ok, {GTK_STOCK_OK}, GTK_RESPONSE_OK, 1},
      {PB_MessageRequester_Ok, {GTK_STOCK_OK}, GTK_RESPONSE_DELETE_EVENT, 1},
      {PB_MessageRequester_YesNo, {GTK_STOCK_NO, GTK_STOCK_YES}, GTK_RESPONSE_YES, PB_MessageRequester_Yes},
      {PB_MessageRequester_YesNo, {GTK_STOCK_NO, GTK_STOCK_YES}, GTK_RESPONSE_DELETE_EVENT, PB_MessageRequester_No},
      {PB_MessageRequester_YesNoCancel,
       {GTK_STOCK_CANCEL, GTK_STOCK_NO, GTK_STOCK_YES},
       GTK_RESPONSE_NO,
       PB_MessageRequester_No},
      {PB_MessageRequester_YesNoCancel,
       {GTK_STOCK_CANCEL, GTK_STOCK_NO, GTK_STOCK_YES},
       GTK_RESPONSE_DELETE_EVENT,
       PB_MessageRequester_Cancel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("flags " + std::to_string(c.flags) + ", response " + std::to_string(c.response));
    // A new watch for each case; the end of the loop body destroys it and removes its timeout
    // before the next case's requester opens.
    DialogWatch watch([&](GtkWidget* dialog) {
      EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(dialog)), "Velmora");
      EXPECT_EQ(buttonLabels(dialog), c.buttons);
      return c.response;
    });
    EXPECT_EQ(MessageRequester("Velmora", "Save the changes?", c.flags), c.result);
    // Without this check, a dialog that was never seen would let the case pass with the lambda's
    // EXPECTs never run.
    EXPECT_TRUE(watch.seen);
  }
}

// Return, as the user presses it, answers with the question's default
// button: Yes, or No for a question whose Yes loses something.
TEST_F(PlatformRequestersTest, ReturnAnswersAQuestionWithItsDefaultButton) {
  struct Case {
    int64_t flags;
    int64_t result;
  } cases[] = {
      {PB_MessageRequester_YesNo, PB_MessageRequester_Yes},
      {PB_MessageRequester_YesNo | PB_MessageRequester_DefaultNo, PB_MessageRequester_No},
      {PB_MessageRequester_YesNoCancel | PB_MessageRequester_DefaultNo, PB_MessageRequester_No},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("flags " + std::to_string(c.flags));
    bool pressed = false;
    // A one-shot timeout: it waits until the dialog's window is viewable, since a key sent earlier
    // could miss it, then presses Return on the real keyboard and returns FALSE to stop. The unary
    // plus turns the capture-free lambda into the plain function pointer that g_timeout_add takes.
    const guint source = g_timeout_add(
        100,
        +[](gpointer data) -> gboolean {
          GtkWidget* dialog = shownDialog();
          if (!dialog || !gdk_window_is_viewable(dialog->window)) return TRUE;
          *static_cast<bool*>(data) = guitest::FocusWindow(dialog) && guitest::Xdo("key Return");
          return FALSE;
        },
        &pressed);
    EXPECT_EQ(MessageRequester("Velmora", "Delete Form_100?", c.flags), c.result);
    EXPECT_TRUE(pressed);
    // If the press never happened, the timeout is still registered with the address of this
    // iteration's bool; after a press it has already removed itself, so it is removed here only in
    // the first case.
    if (!pressed) g_source_remove(source);
  }
}

// The icon is read from the dialog's message-type property; each watch lives in its own scope so
// that its timeout is gone before the next requester runs.
TEST_F(PlatformRequestersTest, ErrorBoxesShowTheErrorIconAndPickersHaveTitles) {
  struct Case {
    int64_t flags;
    GtkMessageType icon;
  };
  for (const Case& c : {Case{PB_MessageRequester_Ok, GTK_MESSAGE_INFO},
                        Case{PB_MessageRequester_Ok | PB_MessageRequester_Error, GTK_MESSAGE_ERROR},
                        Case{PB_MessageRequester_YesNo, GTK_MESSAGE_QUESTION}}) {
    SCOPED_TRACE(c.flags);
    // GTK_MESSAGE_OTHER, which no case expects, stays if the dialog is never looked at, so that
    // case fails.
    GtkMessageType shown = GTK_MESSAGE_OTHER;
    DialogWatch watch([&](GtkWidget* dialog) {
      g_object_get(dialog, "message-type", &shown, nullptr);
      return GTK_RESPONSE_OK;
    });
    MessageRequester("Error", "Can't Create Projectfile /x.pbx", c.flags);
    EXPECT_EQ(shown, c.icon);
  }
  std::vector<std::string> titles;
  {
    DialogWatch watch([&](GtkWidget* dialog) {
      titles.push_back(gtk_window_get_title(GTK_WINDOW(dialog)));
      return GTK_RESPONSE_CANCEL;
    });
    ColorRequester(0);
  }
  {
    DialogWatch watch([&](GtkWidget* dialog) {
      titles.push_back(gtk_window_get_title(GTK_WINDOW(dialog)));
      return GTK_RESPONSE_CANCEL;
    });
    // An empty name and size 0 still open the picker, which is answered with cancel.
    FontRequester("", 0, 0);
  }
  ASSERT_EQ(titles.size(), 2u);
  for (const std::string& title : titles) EXPECT_FALSE(title.empty());
}

// Checks the default name in its folder, pattern index 1, and a pattern string with semicolons and
// blanks against the chooser's filters, then checks the user's pick of filter 0 against
// SelectedFilePattern.
TEST_F(PlatformRequestersTest, FileDialogsOfferThePatternsAsGiven) {
  guitest::TempDir temp("velmora-requester");
  // Drops the temporary path's trailing slash, so the default file is joined to it with exactly
  // one slash.
  std::string dir = temp.path().substr(0, temp.path().size() - 1);
  std::vector<std::string> names;
  int chosenFilter = -1;
  bool matchesCode = false, matchesInclude = false, matchesText = false, allMatchesPlain = false;
  DialogWatch watch([&](GtkWidget* dialog) {
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    // The list is newly made and freed below; the filters in it belong to the chooser.
    GSList* filters = gtk_file_chooser_list_filters(chooser);
    int index = 0;
    for (GSList* l = filters; l; l = l->next, ++index) {
      GtkFileFilter* f = GTK_FILE_FILTER(l->data);
      names.push_back(gtk_file_filter_get_name(f));
      if (f == gtk_file_chooser_get_filter(chooser)) chosenFilter = index;
      // Tests a name by display name only, the one field this info fills in.
      auto matches = [f](const char* name) {
        GtkFileFilterInfo info = {};
        info.contains = GTK_FILE_FILTER_DISPLAY_NAME;
        info.display_name = name;
        return gtk_file_filter_filter(f, &info) != FALSE;
      };
      // Filter 0 holds the code patterns and any later one is All files, as in the pattern string
      // below.
      if (index == 0) {
        matchesCode = matches("form.pb");
        matchesInclude = matches("form.pbi");
        matchesText = matches("notes.txt");
      } else {
        allMatchesPlain = matches("Makefile");
      }
    }
    // The user picks the first filter and saves under the offered name.
    gtk_file_chooser_set_filter(chooser, GTK_FILE_FILTER(filters->data));
    g_slist_free(filters);
    // Accept keeps the name the chooser already shows, so the result is the default itself.
    return GTK_RESPONSE_ACCEPT;
  });
  std::string result = SaveFileRequester("Save code", dir + "/Form1.pb",
                                         "PureBasic code (*.pb, *.pbi)|*.pb;*.pbi|All files (*.*)|*.*", 1);
  ASSERT_TRUE(watch.seen);
  EXPECT_EQ(names, (std::vector<std::string>{"PureBasic code (*.pb, *.pbi)", "All files (*.*)"}))
      << "names are used as they stand, blanks included";
  EXPECT_EQ(chosenFilter, 1) << "the pattern index picks the filter shown first";
  EXPECT_TRUE(matchesCode);
  EXPECT_TRUE(matchesInclude) << "patterns of one name are separated by semicolons";
  EXPECT_FALSE(matchesText);
  EXPECT_TRUE(allMatchesPlain) << "*.* means every file, also one without a dot";
  EXPECT_EQ(result, dir + "/Form1.pb") << "the default's file part is offered as the name, in its folder";
  // 0, not the 1 passed in: the selected pattern follows the filter the user left chosen.
  EXPECT_EQ(SelectedFilePattern(), 0);
}

}  // namespace
