/*
 * Creates numbered GTK menu bars, toolbars and status bars, attaches them to windows, and answers
 * queries and updates on them, keeping each kind in its own registry of numbered objects. A create
 * call attaches the new bar through gui::AttachBar and makes it the current bar of its kind. The
 * building calls (titles, items, submenus, tool buttons, status fields) add to that current bar,
 * so they must follow a create call. Query and setter calls instead take an explicit bar number.
 * Menu items and tool buttons carry a heap ItemKey with their owner and item numbers, and their
 * signal handlers look the owner up again before posting a menu event to the window that holds the
 * bar. Menus hold a strong reference to their bar, while toolbars and status bars are only watched
 * by weak pointers, which ForgetBarsOfWindow drops together with the registry entries.
 */
#include "platform/bars.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "platform/events.h"
#include "platform/guistate.h"
#include "platform/images.h"

namespace pb {
namespace {

using gui::FindWindow;
using gui::Window;

// The window number of a bar: the window whose box holds it, -1 when none.
int64_t windowOfBar(GtkWidget* bar) {
  // A null bar gives a null toplevel here, so the function returns -1 without asking the window
  // registry.
  GtkWidget* top = bar ? gtk_widget_get_toplevel(bar) : nullptr;
  Window* w = top ? gui::WindowOfHandle(top) : nullptr;
  return w ? w->number : -1;
}

// One key is allocated for each connected signal; handlers look the owner up by number instead of
// keeping a pointer, so a click that arrives after its menu or toolbar was freed posts nothing.
struct ItemKey {
  int64_t owner;  // menu or toolbar number
  int64_t item;
};

// Destroy notify given to g_signal_connect_data; it runs when the handler's closure is finalized,
// which frees the key allocated at connect time.
void freeItemKey(gpointer data, GClosure*) { delete static_cast<ItemKey*>(data); }

// Passes null through and turns anything IsImageID rejects into null, so the GTK calls below get
// either a checked image or none.
GdkPixbuf* validImage(GdkPixbuf* image) { return image && IsImageID(image) ? image : nullptr; }

// "&File" -> "_File" for GTK; "&&" stays a plain "&", "_" is doubled.
std::string mnemonicText(const std::string& text) {
  // Worked example: "&Save && _Exit" becomes "_Save & __Exit", which GTK shows as "Save & _Exit"
  // with S as the mnemonic.
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '&') {
      // The bounds check lets a lone '&' at the very end become '_' instead of reading past the
      // string.
      if (i + 1 < text.size() && text[i + 1] == '&') {
        out += '&';
        ++i;
      } else {
        out += '_';
      }
    } else if (c == '_') {
      out += "__";
    } else {
      out += c;
    }
  }
  return out;
}

// Toolbars and status bars are watched by a weak pointer, not held: the
// window's box holds the only reference. Keeps the bar alive until it is
// destroyed here; nothing when its window already destroyed it.
void destroyWatchedBar(GtkWidget*& bar) {
  if (!bar) return;
  GtkWidget* b = bar;
  // The weak pointer sits inside the struct being destroyed, so it is removed first; otherwise
  // GObject would later write null into freed memory.
  g_object_remove_weak_pointer(G_OBJECT(b), reinterpret_cast<gpointer*>(&bar));
  // DetachBar may drop the box's reference, which is the only one, so this temporary reference
  // keeps the object valid through gtk_widget_destroy.
  g_object_ref(b);
  gui::DetachBar(b);
  gtk_widget_destroy(b);
  g_object_unref(b);
}

// Uses the GTK 2 size request, which is the height the bar asks for and can be read before the bar
// is allocated or shown.
int64_t requestedHeight(GtkWidget* bar) {
  GtkRequisition r;
  gtk_widget_size_request(bar, &r);
  return r.height;
}

// =========================================================================
// Menus

struct Menu {
  int64_t number = 0;
  GtkWidget* bar = nullptr;  // our reference keeps it alive apart from its window
  // Set only by CreateImageMenu; when false, images passed to items and submenus are ignored.
  bool images = false;
  // Keyed by item number; reusing a number replaces the map entry, but the earlier widget stays in
  // the menu.
  std::map<int64_t, GtkWidget*> items;
  std::vector<GtkWidget*> shells;  // current title's menu, then open submenus
  // The bar was ref-sunk in createMenu, so after destroying it the destructor drops that owning
  // reference.
  ~Menu() {
    if (!bar) return;
    gui::DetachBar(bar);
    gtk_widget_destroy(bar);
    g_object_unref(bar);
  }
};

NumberedObjects<Menu>& menus() {
  // Never destroyed: GTK must not be torn down by static destructors at exit.
  static auto* all = new NumberedObjects<Menu>;
  return *all;
}

// The menu that the building calls add to; -1 when none, set by createMenu and cleared by FreeMenu
// of the same number.
int64_t currentMenu = -1;

Menu* buildingMenu() { return menus().find(currentMenu); }

void onMenuActivate(GtkMenuItem*, gpointer data) {
  auto* key = static_cast<ItemKey*>(data);
  Menu* m = menus().find(key->owner);
  if (m) gui::PostMenuEvent(windowOfBar(m->bar), key->item);
}

// A menu item row: the label with its mnemonic, and the shortcut text after
// a TAB at the right.
GtkWidget* newMenuItem(const Menu& m, const std::string& text, GdkPixbuf* image) {
  // For "Open\tCtrl+O" the label is "Open" and the right-hand text "Ctrl+O"; with no TAB, substr
  // with npos keeps the whole text and no shortcut label is made. Only the part before the TAB
  // gets mnemonic handling.
  std::string t = gui::ToUtf8(text);
  size_t tab = t.find('\t');
  std::string main = t.substr(0, tab);
  std::string shortcut = tab == std::string::npos ? "" : t.substr(tab + 1);
  image = m.images ? validImage(image) : nullptr;
  // A GtkImageMenuItem is created only when an image will actually be shown.
  GtkWidget* item = image ? gtk_image_menu_item_new() : gtk_menu_item_new();
  GtkWidget* row = gtk_hbox_new(FALSE, 16);
  GtkWidget* label = gtk_label_new_with_mnemonic(mnemonicText(main).c_str());
  gtk_misc_set_alignment(GTK_MISC(label), 0.0f, 0.5f);
  gtk_box_pack_start(GTK_BOX(row), label, TRUE, TRUE, 0);
  if (!shortcut.empty()) {
    GtkWidget* keys = gtk_label_new(shortcut.c_str());
    gtk_misc_set_alignment(GTK_MISC(keys), 1.0f, 0.5f);
    gtk_box_pack_end(GTK_BOX(row), keys, FALSE, FALSE, 0);
  }
  gtk_container_add(GTK_CONTAINER(item), row);
  if (image) {
    gtk_image_menu_item_set_image(GTK_IMAGE_MENU_ITEM(item), gtk_image_new_from_pixbuf(image));
    // Forces the image to show regardless of the desktop setting that hides menu images.
    gtk_image_menu_item_set_always_show_image(GTK_IMAGE_MENU_ITEM(item), TRUE);
  }
  gtk_widget_show_all(item);
  return item;
}

int64_t createMenu(int64_t number, GtkWidget* windowId, bool images) {
  if (!gui::EnsureGtk()) return 0;
  // An explicit number replaces any existing menu with that number, and this happens before the
  // window check, so a failed create still frees the old menu.
  if (number != PB_Any) menus().free(number);
  Window* w = gui::WindowOfHandle(windowId);
  if (!w) return 0;
  auto m = std::make_unique<Menu>();
  m->images = images;
  m->bar = gtk_menu_bar_new();
  // The owning reference lets the bar survive removal from its window box in ForgetBarsOfWindow.
  g_object_ref_sink(m->bar);
  gui::AttachBar(*w, m->bar, gui::BarRole::Menu);
  GtkWidget* bar = m->bar;
  int64_t n = menus().put(number, std::move(m));
  // The number is stored after put because put picks it for PB_Any; MenuItem puts it into each
  // ItemKey.
  menus().find(n)->number = n;
  currentMenu = n;
  // PB_Any returns the chosen number; an explicit number returns the bar widget pointer as an
  // integer.
  return number == PB_Any ? n : reinterpret_cast<int64_t>(bar);
}

// =========================================================================
// Toolbars

struct ToolBar {
  GtkWidget* bar = nullptr;  // cleared when its window destroys it
  // Holds only buttons: separators are added with INT64_MIN and never stored here.
  std::map<int64_t, GtkToolItem*> items;
  ~ToolBar() { destroyWatchedBar(bar); }
};

NumberedObjects<ToolBar>& toolbars() {
  // Never destroyed: GTK must not be torn down by static destructors at exit.
  static auto* all = new NumberedObjects<ToolBar>;
  return *all;
}

int64_t currentToolBar = -1;

// An entry whose widget was destroyed by its window has its weak pointer nulled and counts as
// missing, though it stays in the registry until freed.
ToolBar* findToolBar(int64_t number) {
  ToolBar* t = toolbars().find(number);
  return t && t->bar ? t : nullptr;
}

void onToolClicked(GtkToolButton*, gpointer data) {
  auto* key = static_cast<ItemKey*>(data);
  ToolBar* t = findToolBar(key->owner);
  if (t) gui::PostMenuEvent(windowOfBar(t->bar), key->item);
}

// Maps icon indexes 0 to 14 to GTK stock ids; index 9 and any out-of-range index give null, so the
// caller builds a button without a stock icon.
const char* stockIcon(int64_t icon) {
  static const char* const stock[] = {GTK_STOCK_CUT,        GTK_STOCK_COPY,
                                      GTK_STOCK_PASTE,      GTK_STOCK_UNDO,
                                      GTK_STOCK_REDO,       GTK_STOCK_DELETE,
                                      GTK_STOCK_NEW,        GTK_STOCK_OPEN,
                                      GTK_STOCK_SAVE,       nullptr,
                                      GTK_STOCK_PROPERTIES, GTK_STOCK_HELP,
                                      GTK_STOCK_FIND,       GTK_STOCK_FIND_AND_REPLACE,
                                      GTK_STOCK_PRINT};
  return icon >= 0 && icon < 15 ? stock[icon] : nullptr;
}

void addToolItem(int64_t item, GtkToolItem* tool) {
  ToolBar* t = findToolBar(currentToolBar);
  // Without a current toolbar, the floating tool item is sunk and then unreferenced, which
  // disposes of it.
  if (!t) {
    g_object_ref_sink(tool);
    g_object_unref(tool);
    return;
  }
  gtk_toolbar_insert(GTK_TOOLBAR(t->bar), tool, -1);
  gtk_widget_show_all(GTK_WIDGET(tool));
  // INT64_MIN marks a separator, so no map entry or clicked handler is made for it.
  if (item != INT64_MIN) {
    t->items[item] = tool;
    // The key records the toolbar number at add time, so clicks keep going to this toolbar even
    // after another one becomes current.
    g_signal_connect_data(tool, "clicked", G_CALLBACK(onToolClicked), new ItemKey{currentToolBar, item}, freeItemKey,
                          GConnectFlags(0));
  }
  // Every added item, separators included, refits the holding window.
  Window* w = FindWindow(windowOfBar(t->bar));
  if (w) gui::RefitWindow(*w);
}

GtkToolItem* findToolItem(int64_t toolbar, int64_t item) {
  ToolBar* t = findToolBar(toolbar);
  if (!t) return nullptr;
  auto it = t->items.find(item);
  return it == t->items.end() ? nullptr : it->second;
}

// =========================================================================
// Status bars

struct Field {
  GtkWidget* frame = nullptr;
  GtkWidget* content = nullptr;
};

struct StatusBar {
  GtkWidget* bar = nullptr;
  std::vector<Field> fields;
  ~StatusBar() { destroyWatchedBar(bar); }
};

NumberedObjects<StatusBar>& statusbars() {
  // Never destroyed: GTK must not be torn down by static destructors at exit.
  static auto* all = new NumberedObjects<StatusBar>;
  return *all;
}

int64_t currentStatusBar = -1;

StatusBar* findStatusBar(int64_t number) {
  StatusBar* s = statusbars().find(number);
  return s && s->bar ? s : nullptr;
}

Field* findField(int64_t number, int64_t field) {
  StatusBar* s = findStatusBar(number);
  // Fields are numbered from 0 in the order AddStatusBarField added them.
  if (!s || field < 0 || field >= static_cast<int64_t>(s->fields.size())) return nullptr;
  return &s->fields[static_cast<size_t>(field)];
}

void setAppearance(Field& f, int64_t appearance) {
  // BorderLess takes precedence over Raised; with neither flag the field is sunken, the same
  // shadow AddStatusBarField sets at creation.
  GtkShadowType shadow = (appearance & PB_StatusBar_BorderLess) ? GTK_SHADOW_NONE
                         : (appearance & PB_StatusBar_Raised)   ? GTK_SHADOW_OUT
                                                                : GTK_SHADOW_IN;
  gtk_frame_set_shadow_type(GTK_FRAME(f.frame), shadow);
  // Alignment applies to labels and images, which are GtkMisc; progress bars skip it.
  if (GTK_IS_MISC(f.content)) {
    // Center wins over Right, so an appearance with both flags centres the content at 0.5.
    float x = (appearance & PB_StatusBar_Center) ? 0.5f : (appearance & PB_StatusBar_Right) ? 1.0f : 0.0f;
    gtk_misc_set_alignment(GTK_MISC(f.content), x, 0.5f);
  }
}

// Puts new content into a field, unless it already has that kind.
GtkWidget* fieldContent(Field& f, GType type) {
  // Keeps the current widget when it is already of the wanted type, so repeated text updates do
  // not rebuild the label.
  if (f.content && G_TYPE_CHECK_INSTANCE_TYPE(f.content, type)) return f.content;
  // Destroying the old child removes it from the frame, which can hold only one child, before the
  // new one is added.
  if (f.content) gtk_widget_destroy(f.content);
  if (type == GTK_TYPE_LABEL) {
    f.content = gtk_label_new("");
    gtk_label_set_ellipsize(GTK_LABEL(f.content), PANGO_ELLIPSIZE_END);
  } else if (type == GTK_TYPE_IMAGE) {
    f.content = gtk_image_new();
  } else {
    f.content = gtk_progress_bar_new();
  }
  gtk_container_add(GTK_CONTAINER(f.frame), f.content);
  gtk_widget_show(f.content);
  return f.content;
}

}  // namespace

namespace gui {

void ForgetBarsOfWindow(int64_t window) {
  // Menus are only taken out of their window box; the menu's own reference keeps the bar, so its
  // number stays valid.
  menus().forEach([&](int64_t, Menu& m) {
    if (m.bar && windowOfBar(m.bar) == window) {
      GtkWidget* box = gtk_widget_get_parent(m.bar);
      if (box) gtk_container_remove(GTK_CONTAINER(box), m.bar);  // our reference keeps it
    }
  });
  // Numbers are collected first and freed after each walk, so the registry is not changed while
  // forEach runs.
  std::vector<int64_t> gone;
  toolbars().forEach([&](int64_t n, ToolBar& t) {
    // Entries whose widget is already gone are also collected, whatever their window.
    if (!t.bar || windowOfBar(t.bar) == window) gone.push_back(n);
  });
  for (int64_t n : gone) {
    ToolBar* t = toolbars().find(n);
    // The weak pointer is removed and the field nulled before free, so the destructor's
    // destroyWatchedBar returns at once and leaves the widget to the window.
    if (t && t->bar) g_object_remove_weak_pointer(G_OBJECT(t->bar), reinterpret_cast<gpointer*>(&t->bar));
    if (t) t->bar = nullptr;  // the window destroys it
    toolbars().free(n);
  }
  gone.clear();
  statusbars().forEach([&](int64_t n, StatusBar& s) {
    if (!s.bar || windowOfBar(s.bar) == window) gone.push_back(n);
  });
  for (int64_t n : gone) {
    StatusBar* s = statusbars().find(n);
    if (s && s->bar) g_object_remove_weak_pointer(G_OBJECT(s->bar), reinterpret_cast<gpointer*>(&s->bar));
    if (s) s->bar = nullptr;
    statusbars().free(n);
  }
}

}  // namespace gui

// --- menus ------------------------------------------------------------------

int64_t CreateMenu(int64_t number, GtkWidget* windowId) { return createMenu(number, windowId, false); }
int64_t CreateImageMenu(int64_t number, GtkWidget* windowId) { return createMenu(number, windowId, true); }

void MenuTitle(const std::string& text) {
  Menu* m = buildingMenu();
  if (!m) return;
  GtkWidget* title = gtk_menu_item_new_with_mnemonic(mnemonicText(gui::ToUtf8(text)).c_str());
  GtkWidget* menu = gtk_menu_new();
  gtk_menu_item_set_submenu(GTK_MENU_ITEM(title), menu);
  gtk_menu_shell_append(GTK_MENU_SHELL(m->bar), title);
  gtk_widget_show_all(title);
  // Restarts the target stack with just this title's menu, dropping any submenus still open under
  // the previous title.
  m->shells.assign(1, menu);
}

void MenuItem(int64_t item, const std::string& text, GdkPixbuf* image) {
  Menu* m = buildingMenu();
  // Items need a title first; before MenuTitle the shell stack is empty and the call does nothing.
  if (!m || m->shells.empty()) return;
  GtkWidget* w = newMenuItem(*m, text, image);
  gtk_menu_shell_append(GTK_MENU_SHELL(m->shells.back()), w);
  g_signal_connect_data(w, "activate", G_CALLBACK(onMenuActivate), new ItemKey{m->number, item}, freeItemKey,
                        GConnectFlags(0));
  m->items[item] = w;
}

void OpenSubMenu(const std::string& text, GdkPixbuf* image) {
  Menu* m = buildingMenu();
  if (!m || m->shells.empty()) return;
  GtkWidget* w = newMenuItem(*m, text, image);
  GtkWidget* sub = gtk_menu_new();
  gtk_menu_item_set_submenu(GTK_MENU_ITEM(w), sub);
  gtk_menu_shell_append(GTK_MENU_SHELL(m->shells.back()), w);
  // The submenu becomes the target for items until CloseSubMenu pops it.
  m->shells.push_back(sub);
}

void CloseSubMenu() {
  Menu* m = buildingMenu();
  // The size check never pops the title's own menu, so extra CloseSubMenu calls are harmless.
  if (m && m->shells.size() > 1) m->shells.pop_back();
}

void MenuBar() {
  Menu* m = buildingMenu();
  if (!m || m->shells.empty()) return;
  GtkWidget* sep = gtk_separator_menu_item_new();
  gtk_widget_show(sep);
  // Adds a separator line to whichever menu or submenu is currently being filled.
  gtk_menu_shell_append(GTK_MENU_SHELL(m->shells.back()), sep);
}

void DisableMenuItem(int64_t menu, int64_t item, int64_t state) {
  Menu* m = menus().find(menu);
  if (!m) return;
  auto it = m->items.find(item);
  // State 0 enables the item and any other value disables it.
  if (it != m->items.end()) gtk_widget_set_sensitive(it->second, state == 0);
}

std::string GetMenuItemText(int64_t menu, int64_t item) {
  Menu* m = menus().find(menu);
  if (!m) return "";
  auto it = m->items.find(item);
  if (it == m->items.end()) return "";
  // Rebuilds the text from the row's labels, joining label and shortcut with a TAB; the labels
  // return text without mnemonic marks, so "&File" comes back as "File".
  GtkWidget* row = gtk_bin_get_child(GTK_BIN(it->second));
  GList* children = gtk_container_get_children(GTK_CONTAINER(row));
  std::string text;
  for (GList* l = children; l; l = l->next) {
    if (!text.empty()) text += '\t';
    text += gtk_label_get_text(GTK_LABEL(l->data));
  }
  g_list_free(children);
  return text;
}

void FreeMenu(int64_t number) {
  menus().free(number);
  if (currentMenu == number) currentMenu = -1;
}

int64_t IsMenu(int64_t number) { return menus().exists(number) ? 1 : 0; }

GtkWidget* MenuID(int64_t number) {
  Menu* m = menus().find(number);
  return m ? m->bar : nullptr;
}

int64_t MenuHeight() {
  static int64_t height = 0;
  // Measured once from a throwaway bar and cached; if GTK cannot start the result stays 0 and the
  // next call tries again.
  if (height > 0 || !gui::EnsureGtk()) return height;
  GtkWidget* bar = gtk_menu_bar_new();
  g_object_ref_sink(bar);
  GtkWidget* item = gtk_menu_item_new_with_label("Xg");
  gtk_menu_shell_append(GTK_MENU_SHELL(bar), item);
  gtk_widget_show_all(bar);
  height = requestedHeight(bar);
  gtk_widget_destroy(bar);
  g_object_unref(bar);
  return height;
}

// --- toolbars -----------------------------------------------------------------

int64_t CreateToolBar(int64_t number, GtkWidget* windowId) {
  if (!gui::EnsureGtk()) return 0;
  if (number != PB_Any) toolbars().free(number);
  Window* w = gui::WindowOfHandle(windowId);
  if (!w) return 0;
  auto t = std::make_unique<ToolBar>();
  t->bar = gtk_toolbar_new();
  // Unlike menus, no reference is taken here; when the window destroys the toolbar, GObject nulls
  // t->bar, which findToolBar checks.
  g_object_add_weak_pointer(G_OBJECT(t->bar), reinterpret_cast<gpointer*>(&t->bar));
  gtk_toolbar_set_style(GTK_TOOLBAR(t->bar), GTK_TOOLBAR_ICONS);
  gtk_toolbar_set_icon_size(GTK_TOOLBAR(t->bar), GTK_ICON_SIZE_SMALL_TOOLBAR);
  gui::AttachBar(*w, t->bar, gui::BarRole::ToolBar);
  GtkWidget* bar = t->bar;
  int64_t n = toolbars().put(number, std::move(t));
  currentToolBar = n;
  return number == PB_Any ? n : reinterpret_cast<int64_t>(bar);
}

void ToolBarStandardButton(int64_t item, int64_t icon, int64_t mode) {
  const char* stock = stockIcon(icon);
  GtkToolItem* tool;
  // Any mode other than PB_ToolBar_Toggle makes a plain button.
  if (mode == PB_ToolBar_Toggle) {
    tool = stock ? gtk_toggle_tool_button_new_from_stock(stock) : gtk_toggle_tool_button_new();
  } else {
    tool = stock ? gtk_tool_button_new_from_stock(stock) : gtk_tool_button_new(nullptr, nullptr);
  }
  addToolItem(item, tool);
}

void ToolBarImageButton(int64_t item, GdkPixbuf* image, int64_t mode) {
  // An image that fails the check becomes an empty image widget rather than a null icon.
  GtkWidget* icon = gtk_image_new_from_pixbuf(validImage(image));
  GtkToolItem* tool;
  if (mode == PB_ToolBar_Toggle) {
    tool = gtk_toggle_tool_button_new();
    gtk_tool_button_set_icon_widget(GTK_TOOL_BUTTON(tool), icon);
  } else {
    tool = gtk_tool_button_new(icon, nullptr);
  }
  addToolItem(item, tool);
}

void ToolBarSeparator() { addToolItem(INT64_MIN, gtk_separator_tool_item_new()); }

void ToolBarToolTip(int64_t toolbar, int64_t item, const std::string& text) {
  GtkToolItem* t = findToolItem(toolbar, item);
  if (t) gtk_tool_item_set_tooltip_text(t, gui::ToUtf8(text).c_str());
}

std::string GetToolBarToolTip(int64_t toolbar, int64_t item) {
  GtkToolItem* t = findToolItem(toolbar, item);
  if (!t) return {};
  // The item passes its tooltip on to its button.
  GtkWidget* child = gtk_bin_get_child(GTK_BIN(t));
  gchar* text = gtk_widget_get_tooltip_text(child ? child : GTK_WIDGET(t));
  const std::string out = text ? text : "";
  g_free(text);
  return out;
}

void DisableToolBarButton(int64_t toolbar, int64_t item, int64_t state) {
  GtkToolItem* t = findToolItem(toolbar, item);
  if (t) gtk_widget_set_sensitive(GTK_WIDGET(t), state == 0);
}

int64_t GetToolBarButtonState(int64_t toolbar, int64_t item) {
  GtkToolItem* t = findToolItem(toolbar, item);
  // Missing items and buttons that are not toggles read as 0.
  if (!t || !GTK_IS_TOGGLE_TOOL_BUTTON(t)) return 0;
  return gtk_toggle_tool_button_get_active(GTK_TOGGLE_TOOL_BUTTON(t)) ? 1 : 0;
}

void SetToolBarButtonState(int64_t toolbar, int64_t item, int64_t state) {
  GtkToolItem* t = findToolItem(toolbar, item);
  if (!t || !GTK_IS_TOGGLE_TOOL_BUTTON(t)) return;
  // gtk_toggle_tool_button_set_active emits the toggled signal, so the guard is kept alive across
  // that call.
  gui::QuietEvents quiet;
  gtk_toggle_tool_button_set_active(GTK_TOGGLE_TOOL_BUTTON(t), state != 0);
}

void FreeToolBar(int64_t number) {
  toolbars().free(number);
  if (currentToolBar == number) currentToolBar = -1;
}

// Unlike IsMenu, this also reports 0 for a toolbar whose widget its window has already destroyed.
int64_t IsToolBar(int64_t number) { return findToolBar(number) ? 1 : 0; }

GtkWidget* ToolBarID(int64_t number) {
  ToolBar* t = findToolBar(number);
  return t ? t->bar : nullptr;
}

int64_t ToolBarHeight(int64_t number) {
  ToolBar* t = findToolBar(number);
  return t ? requestedHeight(t->bar) : 0;
}

// --- status bars ------------------------------------------------------------------

int64_t CreateStatusBar(int64_t number, GtkWidget* windowId) {
  if (!gui::EnsureGtk()) return 0;
  if (number != PB_Any) statusbars().free(number);
  Window* w = gui::WindowOfHandle(windowId);
  if (!w) return 0;
  auto s = std::make_unique<StatusBar>();
  // A plain horizontal box with 2 pixels between fields and a 1 pixel border; it is only weakly
  // watched, like a toolbar.
  s->bar = gtk_hbox_new(FALSE, 2);
  gtk_container_set_border_width(GTK_CONTAINER(s->bar), 1);
  g_object_add_weak_pointer(G_OBJECT(s->bar), reinterpret_cast<gpointer*>(&s->bar));
  gui::AttachBar(*w, s->bar, gui::BarRole::StatusBar);
  GtkWidget* bar = s->bar;
  int64_t n = statusbars().put(number, std::move(s));
  currentStatusBar = n;
  return number == PB_Any ? n : reinterpret_cast<int64_t>(bar);
}

void AddStatusBarField(int64_t width) {
  StatusBar* s = findStatusBar(currentStatusBar);
  if (!s) return;
  Field f;
  f.frame = gtk_frame_new(nullptr);
  gtk_frame_set_shadow_type(GTK_FRAME(f.frame), GTK_SHADOW_IN);
  // PB_Ignore makes the field expand into the leftover width; any other width is a fixed request
  // of at least 1 pixel, so 0 or -5 both become 1.
  bool rest = width == PB_Ignore;
  if (!rest) gtk_widget_set_size_request(f.frame, static_cast<int>(std::max<int64_t>(width, 1)), -1);
  gtk_box_pack_start(GTK_BOX(s->bar), f.frame, rest, TRUE, 0);
  // Every new field starts as an empty, end-ellipsized label.
  fieldContent(f, GTK_TYPE_LABEL);
  gtk_widget_show(f.frame);
  // The field is copied into the vector after packing; its index there is its field number.
  s->fields.push_back(f);
  Window* w = FindWindow(windowOfBar(s->bar));
  if (w) gui::RefitWindow(*w);
}

void StatusBarText(int64_t number, int64_t field, const std::string& text, int64_t appearance) {
  Field* f = findField(number, field);
  if (!f) return;
  gtk_label_set_text(GTK_LABEL(fieldContent(*f, GTK_TYPE_LABEL)), gui::ToUtf8(text).c_str());
  setAppearance(*f, appearance);
}

void StatusBarImage(int64_t number, int64_t field, GdkPixbuf* image, int64_t appearance) {
  Field* f = findField(number, field);
  if (!f) return;
  gtk_image_set_from_pixbuf(GTK_IMAGE(fieldContent(*f, GTK_TYPE_IMAGE)), validImage(image));
  setAppearance(*f, appearance);
}

void StatusBarProgress(int64_t number, int64_t field, int64_t value, int64_t appearance, int64_t minimum,
                       int64_t maximum) {
  Field* f = findField(number, field);
  if (!f) return;
  double span = static_cast<double>(maximum - minimum);
  // Worked example: minimum 0, maximum 200, value 50 gives 0.25; value 250 gives 1.25, which is
  // clamped to 1.0; a maximum not above the minimum gives 0.
  double fraction = span > 0 ? static_cast<double>(value - minimum) / span : 0.0;
  gtk_progress_bar_set_fraction(GTK_PROGRESS_BAR(fieldContent(*f, GTK_TYPE_PROGRESS_BAR)),
                                std::clamp(fraction, 0.0, 1.0));
  setAppearance(*f, appearance);
}

std::string GetStatusBarText(int64_t number, int64_t field) {
  Field* f = findField(number, field);
  // A field that currently shows an image or a progress bar returns empty text.
  if (!f || !GTK_IS_LABEL(f->content)) return "";
  return gtk_label_get_text(GTK_LABEL(f->content));
}

void FreeStatusBar(int64_t number) {
  statusbars().free(number);
  if (currentStatusBar == number) currentStatusBar = -1;
}

int64_t IsStatusBar(int64_t number) { return findStatusBar(number) ? 1 : 0; }

GtkWidget* StatusBarID(int64_t number) {
  StatusBar* s = findStatusBar(number);
  return s ? s->bar : nullptr;
}

int64_t StatusBarHeight(int64_t number) {
  StatusBar* s = findStatusBar(number);
  // Returns 0 for a missing status bar or one whose widget is gone.
  return s ? requestedHeight(s->bar) : 0;
}

}  // namespace pb
