// The catalogs delivered beside the designer, met as a new user meets them,
// with real pointer and keyboard input under a window manager: the first
// start offers English and Deutsch, Deutsch re-texts the designer, and the
// Settings window switches every open window back to English.
//
// With VELMORA_TEST_SCREENSHOTS set to a directory, the test leaves a
// screenshot of each stage there.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xatom.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/design_forms.h"
#include "editor/panel_gadgets.h"
#include "editor/property_panel.h"
#include "editor/toolbox_gadgets.h"
#include "model/catalogs.h"
#include "model/fixed_numbers.h"
#include "model/model.h"
#include "model/text_slots.h"
#include "platform/bars.h"
#include "platform/files.h"
#include "platform/gadgets.h"
#include "resources/english.h"
#include "shell/designer.h"
#include "shell/main_menu_items.h"
#include "shell/toolwindows.h"
#include "shell_test_support.h"

namespace {

constexpr int kTimeoutMs = 20000;

// openbox on the test's display, stopped with the test.
class WindowManager {
 public:
  bool Start() {
    pid_ = fork();
    if (pid_ == 0) {
      execlp("openbox", "openbox", static_cast<char*>(nullptr));
      _exit(127);
    }
    if (pid_ < 0) return false;
    // Running once it names itself on the root window.
    for (int i = 0; i < 100; ++i) {
      guitest::Pump(50);
      if (Running()) return true;
      if (waitpid(pid_, nullptr, WNOHANG) == pid_) return pid_ = 0, false;
    }
    return false;
  }
  ~WindowManager() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }

 private:
  // GDK asks the root window for this only every 15 seconds; ask directly.
  static bool Running() {
    Display* dpy = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const bool found =
        XGetWindowProperty(dpy, DefaultRootWindow(dpy), XInternAtom(dpy, "_NET_SUPPORTING_WM_CHECK", False), 0, 1,
                           False, XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
        count == 1;
    if (data) XFree(data);
    return found;
  }
  pid_t pid_ = 0;
};

bool HaveProgram(const std::string& name) { return std::system(("command -v " + name + " >/dev/null").c_str()) == 0; }

void Screenshot(const std::string& name) {
  const char* dir = std::getenv("VELMORA_TEST_SCREENSHOTS");
  if (!dir) return;
  guitest::Pump(300);
  std::system(("import -window root '" + std::string(dir) + "/" + name + ".png'").c_str());
}

// Shown and given its place: a widget just shown is mapped before the
// toolkit has laid it out.
bool Placed(GtkWidget* w) { return gtk_widget_get_mapped(w) && w->allocation.width > 1; }

// The toplevel titled `title` once the window manager has mapped it.
GtkWidget* MappedToplevel(const std::string& title) {
  GtkWidget* top = shelltest::FindToplevel(title);
  return top && gtk_widget_get_mapped(top) ? top : nullptr;
}

template <typename Test>
void FindAll(GtkWidget* widget, Test test, std::vector<GtkWidget*>& found) {
  if (test(widget)) found.push_back(widget);
  if (!GTK_IS_CONTAINER(widget)) return;
  GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
  for (GList* c = children; c; c = c->next) FindAll(GTK_WIDGET(c->data), test, found);
  g_list_free(children);
}

template <typename Test>
GtkWidget* FindFirst(GtkWidget* widget, Test test) {
  std::vector<GtkWidget*> found;
  FindAll(widget, test, found);
  return found.empty() ? nullptr : found.front();
}

// A point inside a widget, relative to its toplevel's client window, as
// "xdotool mousemove --window" takes it (the window manager may still move
// the frame).
std::string WindowPoint(GtkWidget* w, int dx, int dy) {
  int x = 0, y = 0;
  gtk_widget_translate_coordinates(w, gtk_widget_get_toplevel(w), dx, dy, &x, &y);
  const gulong xid = GDK_WINDOW_XID(gtk_widget_get_toplevel(w)->window);
  return "mousemove --window " + std::to_string(xid) + " " + std::to_string(x) + " " + std::to_string(y);
}
std::string ClickMiddle(GtkWidget* w) {
  return WindowPoint(w, w->allocation.width / 2, w->allocation.height / 2) + " click 1";
}

// Labels of the main window's menu titles, without mnemonic marks.
std::vector<std::string> MenuTitles() {
  std::vector<std::string> titles;
  GtkWidget* bar = FindFirst(pb::WindowID(MainWindow), [](GtkWidget* w) { return GTK_IS_MENU_BAR(w); });
  if (!bar) return titles;
  GList* items = gtk_container_get_children(GTK_CONTAINER(bar));
  for (GList* i = items; i; i = i->next)
    titles.push_back(gtk_label_get_text(GTK_LABEL(gtk_bin_get_child(GTK_BIN(i->data)))));
  g_list_free(items);
  return titles;
}

// The drop-down menu of the main menu's first title.
GtkWidget* ProjectMenu() {
  GtkWidget* bar = FindFirst(pb::WindowID(MainWindow), [](GtkWidget* w) { return GTK_IS_MENU_BAR(w); });
  if (!bar) return nullptr;
  GList* items = gtk_container_get_children(GTK_CONTAINER(bar));
  GtkWidget* menu = items ? gtk_menu_item_get_submenu(GTK_MENU_ITEM(items->data)) : nullptr;
  g_list_free(items);
  return menu;
}

std::vector<std::string> ToolBarTips() {
  std::vector<std::string> tips;
  GtkToolbar* bar = GTK_TOOLBAR(pb::ToolBarID(MainToolBar));
  for (int i = 0; i < gtk_toolbar_get_n_items(bar); ++i) {
    // The tool item keeps its tooltip on its button.
    GtkWidget* button = gtk_bin_get_child(GTK_BIN(gtk_toolbar_get_nth_item(bar, i)));
    gchar* tip = button ? gtk_widget_get_tooltip_text(button) : nullptr;
    if (tip) tips.push_back(tip);
    g_free(tip);
  }
  return tips;
}

// "&Projekt" as a label shows it: "Projekt".
std::string Shown(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] != '&' || (i + 1 < text.size() && text[i + 1] == '&' && ++i)) out += text[i];
  return out;
}

// What the designer's own windows show, in one comparable list.
std::vector<std::string> ShownTexts() {
  std::vector<std::string> shown = {pb::GetWindowTitle(GadgetsWindow),    pb::GetWindowTitle(PropertiesWindow),
                                    pb::GetWindowTitle(ObjectTreeWindow), pb::GetGadgetItemText(ToolboxPanel, 0),
                                    pb::GetMenuItemText(MainMenu, 0),     pb::GetMenuItemText(MainMenu, 11),
                                    pb::GetMenuItemText(MainMenu, 25)};
  for (int tab = 0; tab < 5; ++tab) shown.push_back(pb::GetGadgetItemText(panel::kPanel, tab));
  for (const std::string& t : MenuTitles()) shown.push_back(t);
  for (const std::string& t : ToolBarTips()) shown.push_back(t);
  return shown;
}

// The same list as the texts of `Lng` would fill it.
std::vector<std::string> ExpectedTexts() {
  std::vector<std::string> want = {Lng[txt::GadgetsTitle],          Lng[txt::Properties],
                                   Lng[txt::ViewerTitle],           Lng[txt::GadgetList],
                                   Shown(Lng[txt::MenuNewProject]), Shown(Lng[txt::MenuCreateCode]),
                                   Shown(Lng[txt::MenuAbout])};
  for (int slot : {83, 95, 99, 108, 113}) want.push_back(Lng[slot]);
  for (int slot : {148, 154, 162}) want.push_back(Shown(Lng[slot]));
  for (int slot : {22, 23, 24, 25, 26, 27, 28, 29}) want.push_back(Lng[slot]);
  return want;
}

// Where the entry `text` of a combo box's open list is, as an xdotool
// "mousemove" to the screen point. GTK+ 2 shows the list as a menu attached
// to the combo, one item per row of the combo's model.
bool ListEntryPoint(GtkWidget* combo, const std::string& text, std::string& point) {
  GtkTreeModel* model = gtk_combo_box_get_model(GTK_COMBO_BOX(combo));
  int row = -1;
  GtkTreeIter it;
  for (gboolean more = model && gtk_tree_model_get_iter_first(model, &it); more && row < 0;
       more = gtk_tree_model_iter_next(model, &it)) {
    gchar* value = nullptr;
    gtk_tree_model_get(model, &it, 0, &value, -1);
    if (value && text == value) {
      GtkTreePath* path = gtk_tree_model_get_path(model, &it);
      row = gtk_tree_path_get_indices(path)[0];
      gtk_tree_path_free(path);
    }
    g_free(value);
  }
  if (row < 0) return false;

  GtkWidget* item = nullptr;
  GList* all = gtk_window_list_toplevels();
  for (GList* l = all; l && !item; l = l->next) {
    GtkWidget* menu = FindFirst(GTK_WIDGET(l->data), [combo](GtkWidget* w) {
      return GTK_IS_MENU(w) && gtk_menu_get_attach_widget(GTK_MENU(w)) == combo;
    });
    if (!menu) continue;
    GList* items = gtk_container_get_children(GTK_CONTAINER(menu));
    if (GList* nth = g_list_nth(items, static_cast<guint>(row))) item = GTK_WIDGET(nth->data);
    g_list_free(items);
  }
  g_list_free(all);
  if (!item || !Placed(item)) return false;
  int x = 0, y = 0;
  guitest::ScreenPoint(item, item->allocation.width / 2, item->allocation.height / 2, x, y);
  point = "mousemove " + std::to_string(x) + " " + std::to_string(y);
  return true;
}

class DeliveredCatalogsGui : public ::testing::Test {
 protected:
  shelltest::DesignerDir designer;  // without a preferences file: a first start
  WindowManager wm;

  void SetUp() override {
    ASSERT_TRUE(shelltest::StartGui()) << "no display";
    if (!HaveProgram("openbox") || !HaveProgram("xdotool")) GTEST_SKIP() << "needs openbox and xdotool";
    ASSERT_TRUE(wm.Start()) << "openbox did not start";
    for (const char* name : {"Language_English.catalog", "Language_Deutsch.catalog"})
      ASSERT_TRUE(pb::CopyFile(std::string(VELMORA_BIN) + "/" + name, designer.dir / name)) << name;
    InstallPropertyPanel();
    Lng.fill("");
    Language.clear();
  }
  void TearDown() override {
    for (DesignObject& r : DesignObjects)
      if (r.Kind == KindForm && pb::IsWindow(r.Number)) pb::CloseWindow(r.Number);
    for (int64_t w : {CodeViewerWindow, ObjectTreeWindow, PropertiesWindow, GadgetsWindow, MainWindow})
      if (pb::IsWindow(w)) pb::CloseWindow(w);
    ClearProjectLists();
    Parts() = DesignerParts{};
    LoadBuiltinTexts();
    Language.clear();
    guitest::Pump(50);
  }

  // Runs the main loop until `finished` or the time is up.
  static bool RunUntil(const std::function<bool()>& finished) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kTimeoutMs);
    while (!finished()) {
      if (std::chrono::steady_clock::now() > end) return false;
      MainLoopPass();
    }
    return true;
  }
};

// A modal window that the flow fails to end (under any of `titles`) is
// closed after the time-out, so a broken flow fails instead of hanging.
std::unique_ptr<shelltest::Poll> CloseAfterTimeout(std::vector<std::string> titles) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kTimeoutMs);
  return std::make_unique<shelltest::Poll>(
      [titles = std::move(titles), end] {
        if (std::chrono::steady_clock::now() < end) return false;
        for (const std::string& title : titles)
          if (GtkWidget* top = shelltest::FindToplevel(title))
            pb::PostEvent(pb::PB_Event_CloseWindow, pb::WindowNumber(top), 0);
        return true;
      },
      100);
}

}  // namespace

TEST_F(DeliveredCatalogsGui, FirstStartOffersBothAndSettingsSwitchBackToEnglish) {
  // The chooser: both languages offered; the user clicks Deutsch, then OK.
  std::vector<std::string> offered;
  shelltest::Poll choose([&] {
    GtkWidget* top = MappedToplevel("Sprache wählen ");
    if (!top) return false;
    std::vector<GtkWidget*> options;
    FindAll(
        top, [](GtkWidget* w) { return GTK_IS_RADIO_BUTTON(w); }, options);
    GtkWidget* deutsch = nullptr;
    for (GtkWidget* o : options) {
      offered.push_back(gtk_button_get_label(GTK_BUTTON(o)));
      if (offered.back() == "Deutsch") deutsch = o;
    }
    GtkWidget* ok = shelltest::findButton(top, "OK");
    if (!deutsch || !ok || !Placed(deutsch) || !Placed(ok)) {
      offered.clear();
      return false;
    }
    Screenshot("1-chooser");
    guitest::XdoAsync("sleep 0.2 " + ClickMiddle(deutsch) + " sleep 0.3 " + ClickMiddle(ok));
    return true;
  });
  const auto chooserGuard = CloseAfterTimeout({"Sprache wählen "});
  ASSERT_TRUE(DesignerStartup());
  EXPECT_EQ(offered, (std::vector<std::string>{"Deutsch", "English"})) << "sorted, one option per catalog";
  ASSERT_EQ(Language, "Deutsch");
  EXPECT_EQ(PickStartupLanguage(designer.dir.path(), designer.cfg()), "Deutsch") << "kept for the next start";

  // German everywhere the designer shows texts of the catalog.
  guitest::Pump(300);
  const std::vector<std::string> german = ShownTexts();
  EXPECT_EQ(german, ExpectedTexts());
  EXPECT_EQ(pb::GetWindowTitle(PropertiesWindow), "Eigenschaften");
  EXPECT_EQ(pb::GetWindowTitle(ObjectTreeWindow), "Übersicht");
  EXPECT_EQ(MenuTitles(), (std::vector<std::string>{"Projekt", "Werkzeuge", "Info"}));
  EXPECT_EQ(pb::GetMenuItemText(MainMenu, 4), "Preferences") << "stays English in every language";
  EXPECT_EQ(pb::GetWindowTitle(MainWindow), "Velmora");
  Screenshot("2-deutsch");

  // Settings through the menu (Projekt, fifth entry), page Sprache, English
  // from the list, Apply (the window stays and is re-texted too), then OK.
  GtkWidget* projectMenu = ProjectMenu();
  ASSERT_NE(projectMenu, nullptr);
  const gulong mainXid = GDK_WINDOW_XID(pb::WindowID(MainWindow)->window);
  guitest::XdoAsync("mousemove --window " + std::to_string(mainXid) + " 25 10 click 1");
  const auto settingsGuard = CloseAfterTimeout({"Einstellungen für Velmora", "Settings for Velmora"});
  shelltest::Poll preferences([&] {
    if (!Placed(projectMenu)) return false;
    guitest::XdoAsync("sleep 0.2 key Down Down Down Down Down Return");
    return true;
  });
  shelltest::Poll languagePage([&] {
    GtkWidget* top = MappedToplevel("Einstellungen für Velmora");
    GtkWidget* tree = top ? FindFirst(top, [](GtkWidget* w) { return GTK_IS_TREE_VIEW(w) && Placed(w); }) : nullptr;
    if (!tree) return false;
    GtkTreePath* path = gtk_tree_path_new_from_string("0:0");  // "Sprache" under "Allgemein"
    GdkRectangle cell;
    gtk_tree_view_get_cell_area(GTK_TREE_VIEW(tree), path, nullptr, &cell);
    gtk_tree_path_free(path);
    int x = 0, y = 0;
    gtk_tree_view_convert_bin_window_to_widget_coords(GTK_TREE_VIEW(tree), cell.x + 40, cell.y + cell.height / 2, &x,
                                                      &y);
    Screenshot("3-settings-deutsch");
    guitest::XdoAsync("sleep 0.2 " + WindowPoint(tree, x, y) + " click 1");
    return true;
  });
  std::string shownLanguage;
  shelltest::Poll openList([&] {
    GtkWidget* top = MappedToplevel("Einstellungen für Velmora");
    GtkWidget* combo = top ? FindFirst(top, [](GtkWidget* w) { return GTK_IS_COMBO_BOX(w) && Placed(w); }) : nullptr;
    if (!languagePage.done() || !combo) return false;
    gchar* text = gtk_combo_box_get_active_text(GTK_COMBO_BOX(combo));
    shownLanguage = text ? text : "";
    g_free(text);
    guitest::XdoAsync("sleep 0.3 " + ClickMiddle(combo));
    return true;
  });
  shelltest::Poll pickEnglish([&] {
    GtkWidget* top = MappedToplevel("Einstellungen für Velmora");
    GtkWidget* combo = top ? FindFirst(top, [](GtkWidget* w) { return GTK_IS_COMBO_BOX(w); }) : nullptr;
    std::string point;
    if (!openList.done() || !combo || !ListEntryPoint(combo, "English", point)) return false;
    guitest::XdoAsync("sleep 0.2 " + point + " click 1");
    return true;
  });
  shelltest::Poll apply([&] {
    GtkWidget* top = MappedToplevel("Einstellungen für Velmora");
    GtkWidget* combo = top ? FindFirst(top, [](GtkWidget* w) { return GTK_IS_COMBO_BOX(w); }) : nullptr;
    if (!pickEnglish.done() || !combo) return false;
    gchar* text = gtk_combo_box_get_active_text(GTK_COMBO_BOX(combo));
    const bool chosen = text && std::string(text) == "English";
    g_free(text);
    if (!chosen) return false;
    if (GtkWidget* button = shelltest::findButton(top, "Übernehmen"))
      guitest::XdoAsync("sleep 0.2 " + ClickMiddle(button));
    return true;
  });
  std::vector<std::string> whileOpen;
  shelltest::Poll ok([&] {
    // Apply has re-texted the Settings window itself.
    GtkWidget* top = MappedToplevel("Settings for Velmora");
    if (!top) return false;
    whileOpen = ShownTexts();
    Screenshot("4-settings-english");
    if (GtkWidget* button = shelltest::findButton(top, "OK")) guitest::XdoAsync("sleep 0.2 " + ClickMiddle(button));
    return true;
  });
  ASSERT_TRUE(RunUntil([&] { return ok.done() && !shelltest::FindToplevel("Settings for Velmora"); }))
      << "menu " << preferences.done() << ", language page " << languagePage.done() << ", list " << openList.done()
      << ", English " << pickEnglish.done() << ", Apply " << apply.done();

  EXPECT_EQ(shownLanguage, "Deutsch") << "Settings shows the language chosen at the first start";
  EXPECT_EQ(Language, "English");
  EXPECT_EQ(PickStartupLanguage(designer.dir.path(), designer.cfg()), "English") << "OK keeps it for the next start";
  for (int slot = 0; slot < kLngSlots; ++slot) ASSERT_EQ(Lng[slot], resources::EnglishTexts[slot]) << "slot " << slot;
  const std::vector<std::string> english = ExpectedTexts();
  EXPECT_EQ(whileOpen, english) << "Apply re-texts every open window";
  guitest::Pump(100);
  EXPECT_EQ(ShownTexts(), english);
  for (std::size_t i = 0; i < english.size() && i < german.size(); ++i) {
    if (english[i] == "Gadgets" || english[i] == "Extra" || english[i] == "Info") continue;  // the same in both
    EXPECT_NE(german[i], english[i]) << "was German before";
  }
  EXPECT_EQ(MenuTitles(), (std::vector<std::string>{"Project", "Tools", "Info"}));
  Screenshot("5-english");
}
