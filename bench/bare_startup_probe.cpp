// The toolkit's floor for the designer's start-up: a bare GTK+ 2 program
// (no runtime, no records, no texts or preferences) that opens the windows
// the designer opens at start-up, with the same icons decoded from the same
// PNG files and about the same widgets: the main window with its menu and
// toolbar, the toolbox, the property panel's first tab, the object tree with
// one row, and an empty form. It writes "main loop" and "painted" where
// startup_probe does, so shell_startup_bench times both from exec, side by
// side.
#include <gtk/gtk.h>

#include <initializer_list>

#include "painted.h"
#include "resources/embedded.h"

namespace {

// Decodes one embedded PNG through a loader typed as png, ignoring errors, and returns a new
// reference the caller must unref, or null when the data yields no image.
GdkPixbuf* decode(const resources::EmbeddedFile& file) {
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type("png", nullptr);
  gdk_pixbuf_loader_write(loader, file.data, file.size, nullptr);
  gdk_pixbuf_loader_close(loader, nullptr);
  GdkPixbuf* image = gdk_pixbuf_loader_get_pixbuf(loader);
  // The loader owns the pixbuf it made, so without this ref the image would go with the loader
  // released on the next line.
  if (image) g_object_ref(image);
  g_object_unref(loader);
  return image;
}

// Makes an image widget for an embedded file, or an empty image when decoding fails, so a bad icon
// still leaves a widget in its place.
GtkWidget* imageOf(const resources::EmbeddedFile& file) {
  GdkPixbuf* image = decode(file);
  GtkWidget* w = image ? gtk_image_new_from_pixbuf(image) : gtk_image_new();
  // The image widget keeps its own reference to the pixbuf, so the one from decode is dropped
  // here.
  if (image) g_object_unref(image);
  return w;
}

// Makes a top-level window at a fixed place with a default size, not yet shown; every window of
// the probe gets the same icon.
GtkWidget* toplevel(const char* title, int x, int y, int width, int height, GdkPixbuf* icon) {
  GtkWidget* w = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(w), title);
  gtk_window_move(GTK_WINDOW(w), x, y);
  gtk_window_set_default_size(GTK_WINDOW(w), width, height);
  gtk_window_set_icon(GTK_WINDOW(w), icon);
  return w;
}

// Adds one titled menu to the bar. Each name in `icons` is both the entry's mnemonic label and the
// file its icon is decoded from, so every entry costs one PNG decode.
GtkWidget* menu(GtkWidget* bar, const char* title, std::initializer_list<const char*> icons) {
  GtkWidget* item = gtk_menu_item_new_with_mnemonic(title);
  GtkWidget* m = gtk_menu_new();
  for (const char* icon : icons) {
    GtkWidget* entry = gtk_image_menu_item_new_with_mnemonic(icon);
    gtk_image_menu_item_set_image(GTK_IMAGE_MENU_ITEM(entry), imageOf(resources::ShellIcon(icon)));
    gtk_menu_shell_append(GTK_MENU_SHELL(m), entry);
  }
  gtk_menu_item_set_submenu(GTK_MENU_ITEM(item), m);
  gtk_menu_shell_append(GTK_MENU_SHELL(bar), item);
  return item;
}

void mainWindow(GdkPixbuf* icon) {
  // The main window sits at the top left, 350 x 140, with the other tool windows stacked below it.
  GtkWidget* w = toplevel("Velmora", 0, 0, 350, 140, icon);
  GtkWidget* box = gtk_vbox_new(FALSE, 0);
  GtkWidget* bar = gtk_menu_bar_new();
  menu(bar, "_Project",
       {"mn_newproject.png", "mn_loadproject.png", "mn_saveproject.png", "mn_saveprojectas.png", "mn_createcode.png",
        "mn_preferences.png", "mn_exit.png"});
  menu(bar, "_Tools",
       {"mn_codeviewer.png", "mn_menubuilder.png", "mn_toolbarbuilder.png", "mn_statusbarbuilder.png",
        "mn_colorpicker.png"});
  menu(bar, "_Info", {"mn_help.png", "mn_about.png"});
  gtk_box_pack_start(GTK_BOX(box), bar, FALSE, FALSE, 0);
  GtkWidget* tools = gtk_toolbar_new();
  gtk_toolbar_set_style(GTK_TOOLBAR(tools), GTK_TOOLBAR_ICONS);
  // Each button is followed by a separator, so the toolbar holds 16 items for these 8 icons.
  for (const char* name : {"tb_delete.png", "tb_newform.png", "tb_menubuilder.png", "tb_toolbarbuilder.png",
                           "tb_statusbarbuilder.png", "tb_codeview.png", "tb_purebasic.png", "tb_savecode.png"}) {
    // The image becomes the button's icon widget, and the null label leaves it without text.
    GtkToolItem* b = gtk_tool_button_new(imageOf(resources::ShellIcon(name)), nullptr);
    gtk_toolbar_insert(GTK_TOOLBAR(tools), b, -1);
    gtk_toolbar_insert(GTK_TOOLBAR(tools), gtk_separator_tool_item_new(), -1);
  }
  gtk_box_pack_start(GTK_BOX(box), tools, FALSE, FALSE, 0);
  // An empty label that expands takes the rest of the window's height below the two bars.
  gtk_box_pack_start(GTK_BOX(box), gtk_label_new(""), TRUE, TRUE, 0);
  gtk_container_add(GTK_CONTAINER(w), box);
  gtk_widget_show_all(w);
}

void toolbox(GdkPixbuf* icon) {
  GtkWidget* w = toplevel("Gadgets", 0, 150, 350, 130, icon);
  GtkWidget* tabs = gtk_notebook_new();
  // The table has 4 rows of 10 equal cells for the 32 gadget icons. Icon i goes to column i % 10
  // and row i / 10, so the last one (i = 31) lands at column 1, row 3.
  GtkWidget* grid = gtk_table_new(4, 10, TRUE);
  int i = 0;
  for (const char* name :
       {"button.png", "buttonimage.png", "calendar.png", "canvas.png", "checkbox.png", "combobox.png",
        "container.png", "date.png", "editor.png", "explorercombo.png", "explorerlist.png", "explorertree.png",
        "frame.png", "hyperlink.png", "image.png", "ipaddress.png", "listicon.png", "listview.png", "opengl.png",
        "option.png", "panel.png", "progressbar.png", "scintilla.png", "scrollarea.png", "scrollbar.png", "spin.png",
        "splitter.png", "string.png", "text.png", "trackbar.png", "tree.png", "web.png"}) {
    GtkWidget* b = gtk_button_new();
    // With no relief, the buttons show only their icons, as a flat palette.
    gtk_button_set_relief(GTK_BUTTON(b), GTK_RELIEF_NONE);
    gtk_container_add(GTK_CONTAINER(b), imageOf(resources::KindIcon(name)));
    gtk_table_attach_defaults(GTK_TABLE(grid), b, i % 10, i % 10 + 1, i / 10, i / 10 + 1);
    ++i;
  }
  gtk_notebook_append_page(GTK_NOTEBOOK(tabs), grid, gtk_label_new("Gadgetlist"));
  gtk_container_add(GTK_CONTAINER(w), tabs);
  gtk_widget_show_all(w);
}

// Puts a caption in `row` and an entry in `row + 1`, both across `span` columns, so each field
// takes two table rows; every entry starts with the text Form_100.
GtkWidget* field(GtkWidget* table, const char* title, int column, int row, int span) {
  gtk_table_attach_defaults(GTK_TABLE(table), gtk_label_new(title), column, column + span, row, row + 1);
  GtkWidget* entry = gtk_entry_new();
  gtk_entry_set_text(GTK_ENTRY(entry), "Form_100");
  gtk_table_attach_defaults(GTK_TABLE(table), entry, column, column + span, row + 1, row + 2);
  return entry;
}

GtkWidget* flagList() {
  // Column 0 holds the tick shown by the toggle renderer and column 1 the flag's name; every flag
  // starts unticked.
  GtkListStore* rows = gtk_list_store_new(2, G_TYPE_BOOLEAN, G_TYPE_STRING);
  for (const char* flag : {"Window_SystemMenu", "Window_MinimizeGadget", "Window_MaximizeGadget",
                           "Window_SizeGadget", "Window_Invisible", "Window_TitleBar", "Window_Tool"}) {
    GtkTreeIter it;
    gtk_list_store_append(rows, &it);
    gtk_list_store_set(rows, &it, 0, FALSE, 1, flag, -1);
  }
  GtkWidget* list = gtk_tree_view_new_with_model(GTK_TREE_MODEL(rows));
  // The view holds its own reference to the store, so dropping this one leaves the view as its
  // owner.
  g_object_unref(rows);
  GtkTreeViewColumn* column = gtk_tree_view_column_new();
  gtk_tree_view_column_set_title(column, "Flags");
  GtkCellRenderer* tick = gtk_cell_renderer_toggle_new();
  // Tick and name share one column: the toggle keeps its width and the text takes the rest.
  gtk_tree_view_column_pack_start(column, tick, FALSE);
  gtk_tree_view_column_add_attribute(column, tick, "active", 0);
  GtkCellRenderer* text = gtk_cell_renderer_text_new();
  gtk_tree_view_column_pack_start(column, text, TRUE);
  gtk_tree_view_column_add_attribute(column, text, "text", 1);
  gtk_tree_view_append_column(GTK_TREE_VIEW(list), column);
  GtkWidget* scrolled = gtk_scrolled_window_new(nullptr, nullptr);
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scrolled), GTK_POLICY_AUTOMATIC, GTK_POLICY_AUTOMATIC);
  gtk_container_add(GTK_CONTAINER(scrolled), list);
  return scrolled;
}

void propertyPanel(GdkPixbuf* icon) {
  GtkWidget* w = toplevel("Properties", 0, 290, 350, 340, icon);
  GtkWidget* tabs = gtk_notebook_new();
  // The table has 8 rows by 4 columns. Ident and Caption share rows 0 and 1, the four X fields
  // take rows 2 and 3, the check boxes take rows 4 and 5, and the flag list spans rows 6 and 7
  // across all columns.
  GtkWidget* table = gtk_table_new(8, 4, TRUE);
  field(table, "Ident", 0, 0, 2);
  field(table, "Caption", 2, 0, 2);
  // Four one-column fields, all captioned X, put their captions in row 2 and their entries in row
  // 3.
  for (int c = 0; c < 4; ++c) field(table, "X", c, 2, 1);
  gtk_table_attach_defaults(GTK_TABLE(table), gtk_check_button_new_with_label("Disabled"), 0, 2, 4, 5);
  gtk_table_attach_defaults(GTK_TABLE(table), gtk_check_button_new_with_label("Invisible"), 0, 2, 5, 6);
  gtk_table_attach_defaults(GTK_TABLE(table), flagList(), 0, 4, 6, 8);
  gtk_notebook_append_page(GTK_NOTEBOOK(tabs), table, gtk_label_new("General"));
  // The later tabs are built when first shown, as in the designer.
  for (const char* title : {"Items", "Images&Fonts", "Extra", "Colours"})
    gtk_notebook_append_page(GTK_NOTEBOOK(tabs), gtk_fixed_new(), gtk_label_new(title));
  gtk_container_add(GTK_CONTAINER(w), tabs);
  gtk_widget_show_all(w);
}

void objectTree(GdkPixbuf* icon) {
  // The tool windows stack down the left edge, each 10 pixels below the one above: main at y 0
  // (height 140), toolbox at 150 (130), properties at 290 (340), and objects at 640.
  GtkWidget* w = toplevel("Objects", 0, 640, 350, 280, icon);
  GtkTreeStore* rows = gtk_tree_store_new(1, G_TYPE_STRING);
  GtkTreeIter it;
  gtk_tree_store_append(rows, &it, nullptr);
  gtk_tree_store_set(rows, &it, 0, "Form_100 - Form_100", -1);
  GtkWidget* tree = gtk_tree_view_new_with_model(GTK_TREE_MODEL(rows));
  g_object_unref(rows);
  // One column with no header, so the tree shows only the form's single row.
  gtk_tree_view_set_headers_visible(GTK_TREE_VIEW(tree), FALSE);
  gtk_tree_view_insert_column_with_attributes(GTK_TREE_VIEW(tree), -1, "", gtk_cell_renderer_text_new(), "text", 0,
                                              nullptr);
  GtkWidget* scrolled = gtk_scrolled_window_new(nullptr, nullptr);
  gtk_container_add(GTK_CONTAINER(scrolled), tree);
  gtk_container_add(GTK_CONTAINER(w), scrolled);
  gtk_widget_show_all(w);
}

void form(GdkPixbuf* icon) {
  // The form stands right of the 350-wide column of tool windows, at x 380, and holds only an
  // empty fixed area.
  GtkWidget* w = toplevel("Form_100", 380, 100, 600, 440, icon);
  gtk_container_add(GTK_CONTAINER(w), gtk_fixed_new());
  gtk_widget_show_all(w);
}

}  // namespace

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  // The decoded program icon is shared by all five windows and never unreffed, so it lives until
  // the process ends.
  GdkPixbuf* icon = decode(resources::ShellIcon("program.png"));
  // The windows are shown in the order of these calls.
  mainWindow(icon);
  toolbox(icon);
  propertyPanel(icon);
  objectTree(icon);
  form(icon);
  // Every window is already shown before this call, so what it reports covers building all five.
  ReportMainLoopAndPainted();
  return 0;
}
