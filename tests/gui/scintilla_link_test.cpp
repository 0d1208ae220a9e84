// The Scintilla build is a dependency we make ourselves; this fails at once
// when that build or its link breaks.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <Scintilla.h>
#include <ScintillaWidget.h>

#include <cstring>
#include <string>

TEST(ScintillaLink, WidgetKeepsTheTextItWasGiven) {
  ASSERT_TRUE(gtk_init_check(nullptr, nullptr)) << "no display";
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  GtkWidget* sci = scintilla_new();
  ASSERT_NE(sci, nullptr);
  gtk_container_add(GTK_CONTAINER(window), sci);
  gtk_widget_show_all(window);
  ScintillaObject* so = SCINTILLA(sci);
  const char* text = "Procedure Open_Form_100()\n  ; é\nEndProcedure";
  scintilla_send_message(so, SCI_SETTEXT, 0, reinterpret_cast<sptr_t>(text));
  auto length = scintilla_send_message(so, SCI_GETLENGTH, 0, 0);
  ASSERT_EQ(length, static_cast<sptr_t>(std::strlen(text)));
  std::string back(length + 1, '\0');
  scintilla_send_message(so, SCI_GETTEXT, length + 1, reinterpret_cast<sptr_t>(back.data()));
  back.resize(length);
  EXPECT_EQ(back, text);
  gtk_widget_destroy(window);
}
