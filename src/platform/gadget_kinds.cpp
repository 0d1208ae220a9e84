// The gadget kinds that hold no item lists: buttons, texts, strings, check
// and option boxes, frames, images, hyperlinks, containers, scroll areas,
// panels, splitters, bars, spins, IP addresses, dates, calendars, editors
// and canvases.
#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <vector>

#include "platform/events.h"
#include "platform/gadgets.h"
#include "platform/guistate.h"
#include "platform/images.h"
#include "platform/xerrors.h"

namespace pb {
namespace gui {
namespace {

// Returns the label's text, or an empty string when GTK gives none. Text gadgets read their label
// through it, and panels read their tab labels through it.
std::string labelText(GtkWidget* label) {
  const char* t = gtk_label_get_text(GTK_LABEL(label));
  return t ? t : "";
}

// Each signal handler gets its gadget number back from the data it was connected with,
// NumberData(p.number). This one posts a left click for plain buttons, image buttons and check
// boxes.
void onClicked(GtkButton*, gpointer data) { PostGadgetEvent(DataNumber(data), PB_EventType_LeftClick); }
// The first argument is never read, so the same handler also serves scroll bar adjustments and the
// editor's text buffer. It posts Change for entries, spins, track bars, IP fields and editors.
void onChanged(GtkWidget*, gpointer data) { PostGadgetEvent(DataNumber(data), PB_EventType_Change); }

// An event box without a visible window has an input-only GdkWindow of its
// own, which GTK keeps private; it is the child window that names the box.
GdkWindow* inputWindowOf(GtkWidget* box) {
  // Before the box is realized it has no window, and there is nothing to search. For a box without
  // a visible window, box->window is the window it shares with its parent. Its input-only window
  // is one of that window's children, and it is found by its user data.
  if (!box->window) return nullptr;
  for (GList* l = gdk_window_peek_children(box->window); l; l = l->next) {
    gpointer user = nullptr;
    gdk_window_get_user_data(GDK_WINDOW(l->data), &user);
    if (user == box) return GDK_WINDOW(l->data);
  }
  return nullptr;
}

// An event box that paints nothing takes presses while the parent's background shows through.
// Frames, images, hyperlinks, IP addresses and dates are built on it.
GtkWidget* inputBox() {
  GtkWidget* box = gtk_event_box_new();
  gtk_event_box_set_visible_window(GTK_EVENT_BOX(box), FALSE);
  return box;
}

// Puts `child` into `box`, inside a sunken frame when `border` is set.
void addBordered(GtkWidget* box, GtkWidget* child, bool border) {
  // With no border the child goes straight into the box.
  if (!border) {
    gtk_container_add(GTK_CONTAINER(box), child);
    return;
  }
  // The frame, not the child, becomes the box's only child. Code that reaches the child through
  // the box must allow for that layer.
  GtkWidget* frame = gtk_frame_new(nullptr);
  gtk_frame_set_shadow_type(GTK_FRAME(frame), GTK_SHADOW_IN);
  gtk_container_add(GTK_CONTAINER(frame), child);
  gtk_container_add(GTK_CONTAINER(box), frame);
}

// The max is applied last, so lo wins when lo > hi: clampValue(5, 10, 3) gives max(10, min(5, 3))
// = 10. Callers that allow an inverted range pass max(minimum, maximum) as hi.
int64_t clampValue(int64_t v, int64_t lo, int64_t hi) { return std::max(lo, std::min(v, hi)); }

// --- dates ---------------------------------------------------------------
// Dates are seconds since 1970 of local time read as UTC, the form Date()
// gives, so they are split with gmtime and made with timegm.

int64_t nowAsDate() {
  // localtime_r gives the local wall clock, and timegm turns those fields back into seconds as if
  // they were UTC. If the local clock reads 14:00, splitDate of the result also reads 14:00,
  // whatever the zone.
  time_t t = time(nullptr);
  struct tm local;
  localtime_r(&t, &local);
  return static_cast<int64_t>(timegm(&local));
}

// This is the reverse of nowAsDate. gmtime_r splits the seconds without applying any zone, so the
// fields come back exactly as they were stored.
struct tm splitDate(int64_t date) {
  time_t t = static_cast<time_t>(date);
  struct tm parts;
  gmtime_r(&t, &parts);
  return parts;
}

// Zero-pads to two digits, so 7 gives "07" and 12 gives "12". All callers pass values from 0 to
// 99.
std::string two(int v) {
  char b[8];
  g_snprintf(b, sizeof b, "%02d", v);
  return b;
}

// Walks the mask once. Where a token starts, its value replaces it; every other character is
// copied unchanged. With tm_hour 9 and tm_min 5, the mask "%hh:%ii h" gives "09:05 h".
std::string formatDate(const std::string& mask, int64_t date) {
  struct tm p = splitDate(date);
  std::string out;
  for (size_t i = 0; i < mask.size();) {
    // compare() shortens the compared part where the mask ends, so a token cut off at the end of
    // the mask does not match and its characters are copied literally.
    auto at = [&](const char* token) { return mask.compare(i, std::char_traits<char>::length(token), token) == 0; };
    // The four-digit year is tried before "%yy". Otherwise "%yyyy" would be read as a two-digit
    // year followed by the letters "yy".
    if (at("%yyyy")) {
      out += std::to_string(p.tm_year + 1900);
      i += 5;
    } else if (at("%yy")) {
      out += two((p.tm_year + 1900) % 100);
      i += 3;
    } else if (at("%mm")) {
      out += two(p.tm_mon + 1);
      i += 3;
    } else if (at("%dd")) {
      out += two(p.tm_mday);
      i += 3;
    } else if (at("%hh")) {
      out += two(p.tm_hour);
      i += 3;
    } else if (at("%ii")) {
      out += two(p.tm_min);
      i += 3;
    } else if (at("%ss")) {
      out += two(p.tm_sec);
      i += 3;
    } else {
      // Any other character is copied, including a '%' that starts no known token.
      out += mask[i++];
    }
  }
  return out;
}

// Used when a date gadget is created with an empty mask and when its text is set to an empty
// string.
const char* const kDefaultDateMask = "%yyyy/%mm/%dd %hh:%ii";

// =========================================================================
// Buttons

class ButtonImpl : public Gadget {
 public:
  // Set from PB_Button_Toggle when the button is created. Only then is the widget a
  // GtkToggleButton, so state() and setState() check this flag before they cast.
  bool toggle = false;
  std::string text() override {
    const char* t = gtk_button_get_label(GTK_BUTTON(id));
    return t ? t : "";
  }
  void setText(const std::string& t) override { gtk_button_set_label(GTK_BUTTON(id), t.c_str()); }
  // A plain button always reports 0.
  int64_t state() override { return toggle && gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(id)) ? 1 : 0; }
  void setState(int64_t s) override {
    if (toggle) gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(id), s != 0);
  }
};

// Its only child is the image, so text is always empty and setting text does nothing.
class ButtonImageImpl : public ButtonImpl {
 public:
  GtkWidget* image = nullptr;
  std::string text() override { return ""; }
  void setText(const std::string&) override {}
  // Only attribute 1 is handled. The value is a pixbuf pointer passed as an integer. It is taken
  // when null, which empties the image, or when IsImageID still knows it; any other value leaves
  // the image as it is.
  void setAttribute(int64_t attribute, int64_t value) override {
    // Attribute 1 swaps the image (an ImageID).
    auto* pixbuf = reinterpret_cast<GdkPixbuf*>(value);
    if (attribute == 1 && (!pixbuf || IsImageID(pixbuf))) gtk_image_set_from_pixbuf(GTK_IMAGE(image), pixbuf);
  }
};

// =========================================================================
// String

class StringImpl : public Gadget {
 public:
  // gtk_entry_get_text never gives null for an entry, so no check is needed here.
  std::string text() override { return gtk_entry_get_text(GTK_ENTRY(id)); }
  void setText(const std::string& t) override { gtk_entry_set_text(GTK_ENTRY(id), t.c_str()); }
  // An entry draws its text in the text colour and its field in the base colour, so fg and bg
  // would not show. Returning false tells the caller this colour type does not apply to the
  // gadget.
  bool setColor(int type, const GdkColor* c) override {
    if (type == PB_Gadget_FrontColor)
      gtk_widget_modify_text(id, GTK_STATE_NORMAL, c);
    else if (type == PB_Gadget_BackColor)
      gtk_widget_modify_base(id, GTK_STATE_NORMAL, c);
    else
      return false;
    return true;
  }
};

// Digits only, upper or lower case: the inserted text is rewritten before
// the entry takes it, typed or pasted alike. A numeric field keeps a minus
// sign at its very start, so that a negative value set into it (a gadget
// moved past its form's edge) shows as it is.
std::string filterEntryText(int64_t flags, const char* text, int length, int position = 0) {
  // A negative length means the text is NUL-terminated, as GTK's insert-text passes it. Numeric
  // wins over the case flags. Inserting "-12a" at position 0 keeps "-12"; inserting it at position
  // 3 keeps "12". Upper and lower case are converted with the UTF-8 aware GLib calls.
  std::string in(text, static_cast<size_t>(length < 0 ? std::strlen(text) : length));
  if (flags & PB_String_Numeric) {
    std::string digits;
    for (size_t i = 0; i < in.size(); ++i)
      if ((in[i] >= '0' && in[i] <= '9') || (in[i] == '-' && i == 0 && position == 0)) digits += in[i];
    return digits;
  }
  if (flags & PB_String_UpperCase) {
    gchar* up = g_utf8_strup(in.c_str(), -1);
    std::string r = up;
    g_free(up);
    return r;
  }
  if (flags & PB_String_LowerCase) {
    gchar* down = g_utf8_strdown(in.c_str(), -1);
    std::string r = down;
    g_free(down);
    return r;
  }
  return in;
}

void onEntryInsert(GtkEditable* editable, gchar* text, gint length, gint* position, gpointer data) {
  // The string flags come as a pointer-sized integer, as FilterEntryInput, StringGadget and
  // IPAddressGadget connect them.
  auto flags = static_cast<int64_t>(reinterpret_cast<intptr_t>(data));
  std::string filtered = filterEntryText(flags, text, length, *position);
  // When filtering changed nothing, the handler returns and GTK inserts the text as usual.
  if (filtered == std::string(text, static_cast<size_t>(length < 0 ? std::strlen(text) : length))) return;
  // The handler is blocked while it inserts the filtered text itself. Without the block, that
  // insert would run through this handler again. gtk_editable_insert_text also moves *position
  // past the new text, so the cursor follows.
  g_signal_handlers_block_by_func(editable, reinterpret_cast<gpointer>(onEntryInsert), data);
  gtk_editable_insert_text(editable, filtered.c_str(), static_cast<gint>(filtered.size()), position);
  g_signal_handlers_unblock_by_func(editable, reinterpret_cast<gpointer>(onEntryInsert), data);
  // Stopping the emission keeps the default handler from inserting the unfiltered text as well.
  g_signal_stop_emission_by_name(editable, "insert-text");
}

// =========================================================================
// Text, frame, image, hyperlink

// gtk_widget_modify_bg gives its widget a style of its own, made anew, which
// costs as much as the rest of a text gadget, and the designer colours every
// text it shows. So texts of one colour share one style: their theme style
// with that background. Modifiers (a font) stay with the widget and come
// back with its theme style when the colour is taken away.
GtkStyle* sharedBackground(GtkWidget* w, const GdkColor& c) {
  // The theme style is found through the widget's path and class path, the same lookup GTK's rc
  // styles use. So each shared style starts from what the widget would get without a colour.
  gchar* path = nullptr;
  gchar* classPath = nullptr;
  gtk_widget_path(w, nullptr, &path, nullptr);
  gtk_widget_class_path(w, nullptr, &classPath, nullptr);
  GtkStyle* theme = gtk_rc_get_style_by_paths(gtk_widget_get_settings(w), path, classPath, G_OBJECT_TYPE(w));
  g_free(path);
  g_free(classPath);
  // Used when no rc style matches.
  if (!theme) theme = gtk_widget_get_default_style();
  // Colours are few; every style lives as long as the program, and the
  // theme styles they were made from with them (they are the keys).
  static std::map<std::pair<GtkStyle*, guint32>, GtkStyle*> styles;
  // Only the high byte of each 16-bit channel counts. Red 0xFFFF, green 0, blue 0x8000 give the
  // key 0xFF0080, and colours that differ only in their low bytes share one style.
  const guint32 rgb = (guint32{c.red} >> 8) << 16 | (guint32{c.green} >> 8) << 8 | guint32{c.blue} >> 8;
  // On first use operator[] inserts a null entry, which is then filled in below.
  GtkStyle*& shared = styles[{theme, rgb}];
  if (!shared) {
    // The theme style is referenced because its pointer is part of the key and must not be freed
    // and reused. The copy changes only the normal background.
    g_object_ref(theme);
    shared = gtk_style_copy(theme);
    shared->bg[GTK_STATE_NORMAL] = c;
  }
  return shared;
}

class TextImpl : public Gadget {
 public:
  // The label inside the event box (or inside its border frame). Text, foreground colour and
  // wrapping are applied to it, while the background goes to the box.
  GtkWidget* label = nullptr;
  // Pixels taken off the gadget's width before deciding whether the text fits. TextGadget sets 4
  // when the text has a border frame.
  int border = 0;
  std::string text() override { return labelText(label); }
  // New text may cross the available width, so wrapping is decided again.
  void setText(const std::string& t) override {
    gtk_label_set_text(GTK_LABEL(label), t.c_str());
    fitWrap();
  }
  // The foreground goes to the label. The background is set as a shared style on the gadget's own
  // widget, and a null colour restores the default style through gtk_widget_set_style.
  bool setColor(int type, const GdkColor* c) override {
    if (type == PB_Gadget_FrontColor)
      gtk_widget_modify_fg(label, GTK_STATE_NORMAL, c);
    else if (type == PB_Gadget_BackColor)
      gtk_widget_set_style(id, c ? sharedBackground(id, *c) : nullptr);
    else
      return false;
    return true;
  }
  // A new font changes the text's width, so wrapping is decided again.
  void applyFont(const PangoFontDescription* f) override {
    Gadget::applyFont(f);
    fitWrap();
  }
  // Called when the gadget's size changes, since the available width changes with it.
  void resized() override { fitWrap(); }
  // Its text on one line, as a text too long for its width would need
  // (wrapped, it would ask only for the width it was given).
  GtkRequisition requiredSize() override {
    // Wrapping is turned off and the size request cleared only for the base measurement, and
    // fitWrap puts both back afterwards. Otherwise asking for the size would leave the label
    // unwrapped.
    const bool wrapped = gtk_label_get_line_wrap(GTK_LABEL(label));
    if (wrapped) {
      gtk_label_set_line_wrap(GTK_LABEL(label), FALSE);
      gtk_widget_set_size_request(label, -1, -1);
    }
    const GtkRequisition r = Gadget::requiredSize();
    if (wrapped) fitWrap();
    return r;
  }

 private:
  // A wrapping label needs its width, or GTK wraps it at a width of its own;
  // but GTK+ 2 draws a wrapping label with a width of its own at the left
  // whatever its alignment. So text that fits stays one unwrapped line,
  // which the alignment centres or right-aligns, and only longer text wraps.
  void fitWrap() {
    // Always at least 1. With width 100 and border 4, room is 96: a text 120 pixels wide wraps
    // with a width request of 96, while one 80 wide stays a single line with no width request.
    const int room = std::max(width - border, 1);
    int textWidth = 0;
    // While wrapping, the label's own layout is already broken to the room. Its width would then
    // never exceed the room, and the text could never unwrap again.
    if (gtk_label_get_line_wrap(GTK_LABEL(label))) {
      // Its own layout is wrapped: the text's width is measured apart.
      PangoLayout* layout = gtk_widget_create_pango_layout(label, gtk_label_get_text(GTK_LABEL(label)));
      pango_layout_get_pixel_size(layout, &textWidth, nullptr);
      g_object_unref(layout);
    } else {
      // The label lays its text out in one line anyway, to show it.
      pango_layout_get_pixel_size(gtk_label_get_layout(GTK_LABEL(label)), &textWidth, nullptr);
    }
    const bool wrap = textWidth > room;
    gtk_label_set_line_wrap(GTK_LABEL(label), wrap);
    // Asked again for the size it has, GTK would still lay the form out anew.
    const int wanted = wrap ? room : -1;
    // The current request is read first, so an unchanged request is not set again.
    int oldWidth = 0, oldHeight = 0;
    gtk_widget_get_size_request(label, &oldWidth, &oldHeight);
    if (oldWidth != wanted || oldHeight != -1) gtk_widget_set_size_request(label, wanted, -1);
  }
};

// The frame inside the input box. Its label carries the gadget's text.
class FrameImpl : public Gadget {
 public:
  GtkWidget* frame = nullptr;
  std::string text() override {
    const char* t = gtk_frame_get_label(GTK_FRAME(frame));
    return t ? t : "";
  }
  void setText(const std::string& t) override {
    // An empty text removes the label altogether rather than leaving room for an empty one.
    gtk_frame_set_label(GTK_FRAME(frame), t.empty() ? nullptr : t.c_str());
  }
};

// Gadgets placed over a frame must keep their clicks: the frame's input
// window goes below its siblings.
void lowerFrameInput(GtkWidget* box, gpointer) {
  // The input window exists only once the box is realized, so this runs after "map". When there is
  // no input window, nothing is lowered.
  GdkWindow* input = inputWindowOf(box);
  if (input) gdk_window_lower(input);
}

// shown keeps the pixbuf being displayed, so state() can return it as an integer, or 0 when there
// is none.
class ImageImpl : public Gadget {
 public:
  GtkWidget* image = nullptr;
  GdkPixbuf* shown = nullptr;
  int64_t state() override { return reinterpret_cast<int64_t>(shown); }
  void setState(int64_t s) override {
    auto* pixbuf = reinterpret_cast<GdkPixbuf*>(s);
    // A pointer that IsImageID does not know is refused and the image stays as it was. Null clears
    // the image.
    if (pixbuf && !IsImageID(pixbuf)) return;
    shown = pixbuf;
    gtk_image_set_from_pixbuf(GTK_IMAGE(image), pixbuf);
  }
};

// The caption is kept apart from the label because the label holds markup built from caption,
// colour and underline. hover is true while the pointer is over the link.
class HyperLinkImpl : public Gadget {
 public:
  GtkWidget* label = nullptr;
  std::string caption;
  GdkColor color{};
  bool underline = false;
  bool hover = false;
  void show() {
    // Escaping keeps '<' and '&' in the caption shown as text. The colour is written from each
    // channel's high byte, so red 0xFFFF, green 0 and blue 0x8000 give "#ff0080". The underline
    // shows when the flag is set or the pointer is over the link.
    gchar* escaped = g_markup_escape_text(caption.c_str(), -1);
    gchar* markup = g_strdup_printf("<span foreground=\"#%02x%02x%02x\"%s>%s</span>", color.red >> 8, color.green >> 8,
                                    color.blue >> 8, (underline || hover) ? " underline=\"single\"" : "", escaped);
    gtk_label_set_markup(GTK_LABEL(label), markup);
    g_free(markup);
    g_free(escaped);
  }
  std::string text() override { return caption; }
  void setText(const std::string& t) override {
    caption = t;
    show();
  }
  bool setColor(int type, const GdkColor* c) override {
    if (type != PB_Gadget_FrontColor) return false;
    // A null colour means black.
    color = c ? *c : GdkColor{0, 0, 0, 0};
    show();
    return true;
  }
};

// Handles both enter and leave. The hand cursor is set on the box's input window while the pointer
// is inside and cleared on leave. Returning FALSE lets other handlers see the crossing too.
gboolean onLinkCrossing(GtkWidget* box, GdkEventCrossing* e, gpointer data) {
  // The cast gives null when the number now names a gadget of another kind, and then nothing is
  // done.
  auto* g = dynamic_cast<HyperLinkImpl*>(FindGadget(DataNumber(data)));
  if (!g) return FALSE;
  g->hover = e->type == GDK_ENTER_NOTIFY;
  g->show();
  GdkWindow* input = inputWindowOf(box);
  if (input && g->hover) {
    GdkCursor* hand = gdk_cursor_new(GDK_HAND2);
    gdk_window_set_cursor(input, hand);
    gdk_cursor_unref(hand);
  } else if (input) {
    gdk_window_set_cursor(input, nullptr);
  }
  return FALSE;
}

// =========================================================================
// Check box and option

class CheckBoxImpl : public Gadget {
 public:
  // The label comes from the check button itself, as with plain buttons.
  std::string text() override {
    const char* t = gtk_button_get_label(GTK_BUTTON(id));
    return t ? t : "";
  }
  void setText(const std::string& t) override { gtk_button_set_label(GTK_BUTTON(id), t.c_str()); }
  int64_t state() override {
    // The inconsistent state is checked first, because the active flag says nothing while the box
    // shows that third state.
    if (gtk_toggle_button_get_inconsistent(GTK_TOGGLE_BUTTON(id))) return -1;
    return gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(id)) ? 1 : 0;
  }
  // -1 makes it inconsistent and inactive, 1 makes it active, and 0 clears both. Any other value
  // also clears both.
  void setState(int64_t s) override {
    gtk_toggle_button_set_inconsistent(GTK_TOGGLE_BUTTON(id), s == -1);
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(id), s == 1);
  }
};

// Options of one group share a hidden first radio button: GTK always keeps
// one radio of a group active, and it is this one while the user has not
// chosen, so a group starts with nothing chosen and can be cleared again.
class OptionImpl : public CheckBoxImpl {
 public:
  // Every option of a group holds one reference to the shared hidden radio button, which is never
  // put in a container. The destructor gives back this option's reference.
  GtkWidget* anchor = nullptr;
  ~OptionImpl() override {
    if (anchor) g_object_unref(anchor);
  }
  // Options have no third state, so the check box's -1 case is skipped.
  int64_t state() override { return gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(id)) ? 1 : 0; }
  // Clearing an option that is not chosen does nothing. Activating the anchor then would take the
  // choice away from whichever option of the group holds it.
  void setState(int64_t s) override {
    if (s)
      gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(id), TRUE);
    else if (state() && anchor)
      gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(anchor), TRUE);
  }
};

// Posts only when the option is active after the click, so an option being switched off posts
// nothing.
void onOptionClicked(GtkButton* button, gpointer data) {
  if (gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(button)))
    PostGadgetEvent(DataNumber(data), PB_EventType_LeftClick);
}

// =========================================================================
// Container, scroll area, panel, splitter

GtkShadowType containerShadow(int64_t flags) {
  // When several border flags are set, the first match wins, in the order Double, Single, Raised,
  // Flat. No flag means no border.
  if (flags & PB_Container_Double) return GTK_SHADOW_ETCHED_OUT;
  if (flags & PB_Container_Single) return GTK_SHADOW_IN;
  if (flags & PB_Container_Raised) return GTK_SHADOW_OUT;
  if (flags & PB_Container_Flat) return GTK_SHADOW_ETCHED_IN;
  return GTK_SHADOW_NONE;
}

// fixed is the list area inside the container's frame, where its child gadgets are placed.
class ContainerImpl : public Gadget {
 public:
  GtkWidget* fixed = nullptr;
  // The tab argument is ignored: a container has one area.
  GtkWidget* listArea(int64_t) override { return fixed; }
  // Both the event box and the list area are painted, so the colour fills the frame's inside as
  // well.
  bool setColor(int type, const GdkColor* c) override {
    if (type != PB_Gadget_BackColor) return false;
    gtk_widget_modify_bg(id, GTK_STATE_NORMAL, c);
    gtk_widget_modify_bg(fixed, GTK_STATE_NORMAL, c);
    return true;
  }
};

// id is the scrolled window itself, set in ScrollAreaGadget, so h() and v() can read its
// adjustments.
class ScrollAreaImpl : public ContainerImpl {
 public:
  GtkWidget* viewport = nullptr;
  // The size request given to the list area, which the viewport scrolls over.
  int innerWidth = 0, innerHeight = 0;
  // The step increment of both adjustments, 10 unless the creation command or an attribute sets
  // another.
  int64_t step = 10;
  GtkAdjustment* h() { return gtk_scrolled_window_get_hadjustment(GTK_SCROLLED_WINDOW(id)); }
  GtkAdjustment* v() { return gtk_scrolled_window_get_vadjustment(GTK_SCROLLED_WINDOW(id)); }
  // Sets the list area's size and the step on both adjustments. gtk_adjustment_changed is needed
  // because the step field is written directly, and the scroll bars would not notice it otherwise.
  void applyInner() {
    gtk_widget_set_size_request(fixed, innerWidth, innerHeight);
    for (GtkAdjustment* a : {h(), v()}) {
      a->step_increment = static_cast<double>(step);
      gtk_adjustment_changed(a);
    }
  }
  int64_t attribute(int64_t a) override {
    switch (a) {
      case PB_ScrollArea_InnerWidth: return innerWidth;
      case PB_ScrollArea_InnerHeight: return innerHeight;
      // The scroll position is a double in the adjustment and is truncated to whole pixels.
      case PB_ScrollArea_X: return static_cast<int64_t>(gtk_adjustment_get_value(h()));
      case PB_ScrollArea_Y: return static_cast<int64_t>(gtk_adjustment_get_value(v()));
      case PB_ScrollArea_ScrollStep: return step;
      default: return 0;
    }
  }
  void setAttribute(int64_t a, int64_t value) override {
    switch (a) {
      case PB_ScrollArea_InnerWidth:
        // A new inner size is put through LiveSize before it is stored and applied.
        innerWidth = LiveSize(value);
        applyInner();
        break;
      case PB_ScrollArea_InnerHeight:
        innerHeight = LiveSize(value);
        applyInner();
        break;
      case PB_ScrollArea_X: gtk_adjustment_set_value(h(), static_cast<double>(value)); break;
      case PB_ScrollArea_Y: gtk_adjustment_set_value(v(), static_cast<double>(value)); break;
      // The new step is stored and pushed to both adjustments through applyInner.
      case PB_ScrollArea_ScrollStep:
        step = value;
        applyInner();
        break;
      default: break;
    }
  }
  // The viewport and the list area are painted. Painting the scrolled window itself would not show
  // behind them.
  bool setColor(int type, const GdkColor* c) override {
    if (type != PB_Gadget_BackColor) return false;
    gtk_widget_modify_bg(viewport, GTK_STATE_NORMAL, c);
    gtk_widget_modify_bg(fixed, GTK_STATE_NORMAL, c);
    return true;
  }
};

class PanelImpl : public Gadget {
 public:
  // pages holds one list area per tab, and labels holds each tab's label. Both keep the notebook's
  // order: index i is notebook page i.
  std::vector<GtkWidget*> pages;
  std::vector<GtkWidget*> labels;
  GtkNotebook* nb() { return GTK_NOTEBOOK(id); }
  // A negative tab means the current page. A tab past the end, or no current page, gives null.
  GtkWidget* listArea(int64_t tab) override {
    if (tab < 0) {
      int cur = gtk_notebook_get_current_page(nb());
      return cur >= 0 && cur < static_cast<int>(pages.size()) ? pages[static_cast<size_t>(cur)] : nullptr;
    }
    return tab < static_cast<int64_t>(pages.size()) ? pages[static_cast<size_t>(tab)] : nullptr;
  }
  int64_t addItem(int64_t position, const std::string& text, GdkPixbuf* image, int64_t) override {
    // A position out of range appends. With 3 pages, -1 or 7 both become 3.
    if (position < 0 || position > static_cast<int64_t>(pages.size())) position = static_cast<int64_t>(pages.size());
    GtkWidget* page = NewGadgetListArea();
    GtkWidget* label = gtk_label_new(text.c_str());
    // With a valid image the tab is an hbox of image and label. The label is still what labels
    // keeps, so item text and fonts reach it.
    GtkWidget* tab = label;
    if (image && IsImageID(image)) {
      tab = gtk_hbox_new(FALSE, 2);
      gtk_box_pack_start(GTK_BOX(tab), gtk_image_new_from_pixbuf(image), FALSE, FALSE, 0);
      gtk_box_pack_start(GTK_BOX(tab), label, FALSE, FALSE, 0);
    }
    gtk_widget_show_all(tab);
    gtk_widget_show(page);
    // The panel's font is given to the new label, so it matches the tabs added before it.
    if (font) gtk_widget_modify_font(label, font);
    gtk_notebook_insert_page(nb(), page, tab, static_cast<int>(position));
    pages.insert(pages.begin() + position, page);
    labels.insert(labels.begin() + position, label);
    WireInnerWidget(*this, page);
    // While the panel's own list is open, the new tab's list is current.
    GadgetList* cur = CurrentGadgetList();
    if (cur && cur->ownerIsGadget && cur->owner == number) cur->fixed = page;
    return 1;
  }
  void removeItem(int64_t item) override {
    if (item < 0 || item >= static_cast<int64_t>(pages.size())) return;
    // Gadgets whose parent is this panel and whose area is this page are forgotten with their own
    // children. They are collected first and forgotten after the walk over Gadgets().
    GtkWidget* page = pages[static_cast<size_t>(item)];
    std::vector<int64_t> inside;
    Gadgets().forEach([&](int64_t n, Gadget& g) {
      if (g.parent == number && g.area == page) inside.push_back(n);
    });
    for (int64_t n : inside) ForgetGadgetTree(n);  // their widgets go with the page
    GadgetList* cur = CurrentGadgetList();
    // An open list that points at this page is cleared, because the page widget goes with the
    // notebook page below.
    if (cur && cur->fixed == page) cur->fixed = nullptr;
    pages.erase(pages.begin() + item);
    labels.erase(labels.begin() + item);
    gtk_notebook_remove_page(nb(), static_cast<int>(item));
  }
  void clearItems() override {
    while (!pages.empty()) removeItem(static_cast<int64_t>(pages.size()) - 1);
  }
  int64_t countItems() override { return static_cast<int64_t>(pages.size()); }
  std::string itemText(int64_t item, int64_t) override {
    if (item < 0 || item >= static_cast<int64_t>(labels.size())) return "";
    return labelText(labels[static_cast<size_t>(item)]);
  }
  void setItemText(int64_t item, const std::string& t, int64_t) override {
    if (item >= 0 && item < static_cast<int64_t>(labels.size()))
      gtk_label_set_text(GTK_LABEL(labels[static_cast<size_t>(item)]), t.c_str());
  }
  // The current tab's label text, or empty when there are no tabs, since state() then gives -1.
  std::string text() override { return itemText(state(), 0); }
  // -1 when the panel has no tabs; otherwise GTK's current page.
  int64_t state() override { return pages.empty() ? -1 : gtk_notebook_get_current_page(nb()); }
  void setState(int64_t s) override {
    if (s >= 0 && s < static_cast<int64_t>(pages.size())) gtk_notebook_set_current_page(nb(), static_cast<int>(s));
  }
  // The notebook and every tab label get the font. The base applyFont is not called.
  void applyFont(const PangoFontDescription* f) override {
    gtk_widget_modify_font(id, const_cast<PangoFontDescription*>(f));
    for (GtkWidget* l : labels) gtk_widget_modify_font(l, const_cast<PangoFontDescription*>(f));
  }
};

// Posts Change whenever the notebook switches its current page.
void onSwitchPage(GtkNotebook*, gpointer, guint, gpointer data) {
  PostGadgetEvent(DataNumber(data), PB_EventType_Change);
}

class SplitterImpl : public Gadget {
 public:
  // The numbers of the gadgets in the two panes, as given to SplitterGadget. The minimum sizes are
  // stored and read back through attribute().
  int64_t first = 0, second = 0;
  int64_t firstMinimum = 0, secondMinimum = 0;
  // The separator's position in pixels from the top or left edge.
  int64_t state() override { return gtk_paned_get_position(GTK_PANED(id)); }
  // The position is put through LiveSize before the paned takes it.
  void setState(int64_t s) override { gtk_paned_set_position(GTK_PANED(id), LiveSize(s)); }
  int64_t attribute(int64_t a) override {
    switch (a) {
      case PB_Splitter_FirstMinimumSize: return firstMinimum;
      case PB_Splitter_SecondMinimumSize: return secondMinimum;
      case PB_Splitter_FirstGadget: return first;
      case PB_Splitter_SecondGadget: return second;
      default: return 0;
    }
  }
  void setAttribute(int64_t a, int64_t value) override {
    if (a == PB_Splitter_FirstMinimumSize) firstMinimum = value;
    if (a == PB_Splitter_SecondMinimumSize) secondMinimum = value;
  }
  void applyFont(const PangoFontDescription*) override {}  // the children keep their own
};

// =========================================================================
// Progress bar, scroll bar, track bar, spin

class RangeImpl : public Gadget {
 public:
  // The range shared by progress bars, scroll bars, track bars and spins, 0 to 100 until set.
  int64_t minimum = 0, maximum = 100;
};

class ProgressImpl : public RangeImpl {
 public:
  // The bar is also the gadget's outer widget. value is kept here because the bar itself holds
  // only a fraction.
  GtkWidget* bar = nullptr;
  int64_t value = 0;
  void show() {
    // The fraction of the range the value covers: minimum 0, maximum 200 and value 50 give 0.25.
    // An empty or inverted range shows an empty bar.
    double span = static_cast<double>(maximum - minimum);
    double f = span > 0 ? static_cast<double>(value - minimum) / span : 0.0;
    gtk_progress_bar_set_fraction(GTK_PROGRESS_BAR(bar), std::clamp(f, 0.0, 1.0));
  }
  int64_t state() override { return value; }
  void setState(int64_t s) override {
    // Clamped into the range. With an inverted range the upper bound becomes minimum, so the value
    // is minimum.
    value = clampValue(s, minimum, std::max(minimum, maximum));
    show();
  }
  int64_t attribute(int64_t a) override {
    return a == PB_ProgressBar_Minimum ? minimum : a == PB_ProgressBar_Maximum ? maximum : 0;
  }
  // After any attribute change the current value is clamped again. A value of 80 becomes 50 when
  // the maximum is set to 50.
  void setAttribute(int64_t a, int64_t v) override {
    if (a == PB_ProgressBar_Minimum) minimum = v;
    if (a == PB_ProgressBar_Maximum) maximum = v;
    setState(value);
  }
  // The front colour goes to the prelight and selected backgrounds, the back colour to the normal
  // and active ones.
  bool setColor(int type, const GdkColor* c) override {
    if (type == PB_Gadget_FrontColor) {
      gtk_widget_modify_bg(bar, GTK_STATE_PRELIGHT, c);
      gtk_widget_modify_bg(bar, GTK_STATE_SELECTED, c);
    } else if (type == PB_Gadget_BackColor) {
      gtk_widget_modify_bg(bar, GTK_STATE_NORMAL, c);
      gtk_widget_modify_bg(bar, GTK_STATE_ACTIVE, c);
    } else {
      return false;
    }
    return true;
  }
};

class ScrollBarImpl : public RangeImpl {
 public:
  // The page length, taken as at least 1 when applied.
  int64_t page = 1;
  GtkAdjustment* adj() { return gtk_range_get_adjustment(GTK_RANGE(id)); }
  // Rewrites the adjustment from minimum, maximum and page. With minimum 0, maximum 99 and page
  // 10: upper is 100 and page size is 10, so the last value reached is 90. The current value is
  // then clamped again to the new bounds.
  void applyRange() {
    // The largest value a scroll bar reaches is maximum - page length + 1.
    GtkAdjustment* a = adj();
    a->lower = static_cast<double>(minimum);
    a->upper = static_cast<double>(maximum + 1);
    a->page_size = static_cast<double>(std::max<int64_t>(page, 1));
    a->page_increment = a->page_size;
    a->step_increment = 1;
    gtk_adjustment_changed(a);
    gtk_adjustment_set_value(
        a, std::clamp(gtk_adjustment_get_value(a), a->lower, std::max(a->lower, a->upper - a->page_size)));
  }
  // The adjustment holds a double, so the value is rounded to the nearest whole number.
  int64_t state() override { return static_cast<int64_t>(std::llround(gtk_adjustment_get_value(adj()))); }
  // GTK+ 2 clamps a value set by the program to the upper end only.
  void setState(int64_t s) override {
    // With minimum 0, maximum 99 and page 10, top is 90. With maximum 5 and page 10 it would be
    // -4, and the max brings it back to the minimum, 0.
    int64_t top = std::max(minimum, maximum - std::max<int64_t>(page, 1) + 1);
    gtk_adjustment_set_value(adj(), static_cast<double>(clampValue(s, minimum, top)));
  }
  int64_t attribute(int64_t a) override {
    return a == PB_ScrollBar_Minimum      ? minimum
           : a == PB_ScrollBar_Maximum    ? maximum
           : a == PB_ScrollBar_PageLength ? page
                                          : 0;
  }
  // Any attribute change applies the whole range again, and the current value is clamped with it.
  void setAttribute(int64_t a, int64_t v) override {
    if (a == PB_ScrollBar_Minimum) minimum = v;
    if (a == PB_ScrollBar_Maximum) maximum = v;
    if (a == PB_ScrollBar_PageLength) page = v;
    applyRange();
  }
};

class TrackBarImpl : public RangeImpl {
 public:
  // Set from PB_TrackBar_Ticks. When it is off, no marks are drawn.
  bool ticks = false;
  void applyRange() {
    // GTK needs lower below upper, so an empty range is widened by one: minimum and maximum 5 give
    // 5 to 6.
    gtk_range_set_range(GTK_RANGE(id), static_cast<double>(minimum),
                        static_cast<double>(std::max(maximum, minimum + 1)));
    if (!ticks) return;
    // Marks are cleared first, so applying the range again does not add a second set.
    gtk_scale_clear_marks(GTK_SCALE(id));
    int64_t span = std::max<int64_t>(maximum - minimum, 1);
    // Up to a span of 100 every value gets a mark. Beyond that there is a mark every tenth of the
    // span: 0 to 1000 gives a step of 100 and 11 marks.
    int64_t step = span <= 100 ? 1 : span / 10;
    GtkPositionType side = GTK_IS_VSCALE(id) ? GTK_POS_RIGHT : GTK_POS_BOTTOM;
    for (int64_t v = minimum; v <= maximum; v += step)
      gtk_scale_add_mark(GTK_SCALE(id), static_cast<double>(v), side, nullptr);
  }
  // The scale holds a double, so the value is rounded to the nearest whole number.
  int64_t state() override { return static_cast<int64_t>(std::llround(gtk_range_get_value(GTK_RANGE(id)))); }
  void setState(int64_t s) override { gtk_range_set_value(GTK_RANGE(id), static_cast<double>(s)); }
  int64_t attribute(int64_t a) override {
    return a == PB_TrackBar_Minimum ? minimum : a == PB_TrackBar_Maximum ? maximum : 0;
  }
  void setAttribute(int64_t a, int64_t v) override {
    if (a == PB_TrackBar_Minimum) minimum = v;
    if (a == PB_TrackBar_Maximum) maximum = v;
    applyRange();
  }
};

class SpinImpl : public RangeImpl {
 public:
  // Set from PB_Spin_Numeric. It decides whether the text is read as the value and rewritten from
  // it.
  bool numeric = false;
  GtkSpinButton* spin() { return GTK_SPIN_BUTTON(id); }
  // The entry's text, which without numeric is whatever the program last set.
  std::string text() override { return gtk_entry_get_text(GTK_ENTRY(id)); }
  void setText(const std::string& t) override { gtk_entry_set_text(GTK_ENTRY(id), t.c_str()); }
  int64_t state() override { return static_cast<int64_t>(std::llround(gtk_spin_button_get_value(spin()))); }
  void setState(int64_t s) override { gtk_spin_button_set_value(spin(), static_cast<double>(s)); }
  int64_t attribute(int64_t a) override { return a == PB_Spin_Minimum ? minimum : a == PB_Spin_Maximum ? maximum : 0; }
  void setAttribute(int64_t a, int64_t v) override {
    if (a == PB_Spin_Minimum) minimum = v;
    if (a == PB_Spin_Maximum) maximum = v;
    // The upper bound is never below the lower: an inverted range becomes the single value
    // minimum.
    gtk_spin_button_set_range(spin(), static_cast<double>(minimum), static_cast<double>(std::max(minimum, maximum)));
  }
  bool setColor(int type, const GdkColor* c) override {
    if (type == PB_Gadget_FrontColor)
      gtk_widget_modify_text(id, GTK_STATE_NORMAL, c);
    else if (type == PB_Gadget_BackColor)
      gtk_widget_modify_base(id, GTK_STATE_NORMAL, c);
    else
      return false;
    return true;
  }
};

// Without PB_Spin_Numeric the text belongs to the program: the arrows
// change the value only, and typed text is not read back as a number.
gint onSpinInput(GtkSpinButton* spin, gdouble* value, gpointer data) {
  auto* g = dynamic_cast<SpinImpl*>(FindGadget(DataNumber(data)));
  if (!g || g->numeric) return FALSE;
  *value = gtk_spin_button_get_value(spin);
  return TRUE;
}

// TRUE tells GTK the text was already written, so a value change does not overwrite the program's
// text. Numeric spins return FALSE and show the number.
gboolean onSpinOutput(GtkSpinButton*, gpointer data) {
  auto* g = dynamic_cast<SpinImpl*>(FindGadget(DataNumber(data)));
  return (g && !g->numeric) ? TRUE : FALSE;
}

// =========================================================================
// IP address

class IPAddressImpl : public Gadget {
 public:
  // Field 0 is the lowest byte of the number, and each next field lies 8 bits higher.
  GtkWidget* fields[4] = {};
  int64_t state() override {
    int64_t ip = 0;
    for (int i = 0; i < 4; ++i) {
      // A field is read as a number and clamped, so "300" counts as 255 and an empty field as 0.
      int64_t v = std::clamp<int64_t>(std::atoll(gtk_entry_get_text(GTK_ENTRY(fields[i]))), 0, 255);
      ip |= v << (8 * i);
    }
    return ip;
  }
  void setState(int64_t ip) override {
    for (int i = 0; i < 4; ++i)
      gtk_entry_set_text(GTK_ENTRY(fields[i]), std::to_string((ip >> (8 * i)) & 0xFF).c_str());
  }
  // The fields are written in order, lowest byte first, joined by dots.
  std::string text() override {
    int64_t ip = state();
    return std::to_string(ip & 0xFF) + "." + std::to_string((ip >> 8) & 0xFF) + "." +
           std::to_string((ip >> 16) & 0xFF) + "." + std::to_string((ip >> 24) & 0xFF);
  }
  // The appended dot ends the last field. Characters other than digits and dots are skipped,
  // fields after the fourth are dropped, and missing ones stay 0. "7.8" gives 7, 8, 0, 0, and
  // "1.2.x3" gives 1, 2, 3, 0.
  void setText(const std::string& t) override {
    int64_t ip = 0;
    int field = 0;
    int64_t v = 0;
    for (char c : t + ".") {
      if (c == '.') {
        if (field < 4) ip |= std::clamp<int64_t>(v, 0, 255) << (8 * field);
        ++field;
        v = 0;
      } else if (c >= '0' && c <= '9') {
        v = v * 10 + (c - '0');
      }
    }
    setState(ip);
  }
  // Focus goes to the first field.
  GtkWidget* focusWidget() override { return fields[0]; }
};

// =========================================================================
// Date and calendar

class CalendarImpl : public Gadget {
 public:
  GtkCalendar* cal() { return GTK_CALENDAR(id); }
  // GTK's month is 0-based like tm_mon, so it is copied as is. The time of day is midnight, and
  // timegm gives the same UTC-read form the rest of the date code uses.
  int64_t state() override {
    guint y, m, d;
    gtk_calendar_get_date(cal(), &y, &m, &d);
    struct tm p = {};
    p.tm_year = static_cast<int>(y) - 1900;
    p.tm_mon = static_cast<int>(m);
    p.tm_mday = static_cast<int>(d);
    return static_cast<int64_t>(timegm(&p));
  }
  // The month is selected before the day, so the day is checked against the right month.
  void setState(int64_t date) override {
    struct tm p = splitDate(date);
    gtk_calendar_select_month(cal(), static_cast<guint>(p.tm_mon), static_cast<guint>(p.tm_year + 1900));
    gtk_calendar_select_day(cal(), static_cast<guint>(p.tm_mday));
  }
  bool setColor(int type, const GdkColor* c) override { return colorCalendar(id, type, c); }
  // Static so that DateImpl can colour its popup calendar the same way. The title colours are the
  // widget's fg and bg, and greyed days use the text colour of the insensitive state.
  static bool colorCalendar(GtkWidget* w, int type, const GdkColor* c) {
    switch (type) {
      case PB_Gadget_FrontColor: gtk_widget_modify_text(w, GTK_STATE_NORMAL, c); return true;
      case PB_Gadget_BackColor: gtk_widget_modify_base(w, GTK_STATE_NORMAL, c); return true;
      case PB_Gadget_TitleFrontColor: gtk_widget_modify_fg(w, GTK_STATE_NORMAL, c); return true;
      case PB_Gadget_TitleBackColor: gtk_widget_modify_bg(w, GTK_STATE_NORMAL, c); return true;
      case PB_Gadget_GrayTextColor: gtk_widget_modify_text(w, GTK_STATE_INSENSITIVE, c); return true;
      default: return false;
    }
  }
};

// Posts Change when the user or the program selects a day.
void onDaySelected(GtkCalendar*, gpointer data) { PostGadgetEvent(DataNumber(data), PB_EventType_Change); }

// entry shows the date formatted by mask, and check is the optional check box. popup is a separate
// popup window holding calendar. date is in the seconds form of nowAsDate.
class DateImpl : public Gadget {
 public:
  GtkWidget* entry = nullptr;
  GtkWidget* check = nullptr;
  GtkWidget* popup = nullptr;
  GtkWidget* calendar = nullptr;
  std::string mask = kDefaultDateMask;
  int64_t date = 0;
  // Rewrites the entry from mask and date. It must run after either of them changes.
  void show() { gtk_entry_set_text(GTK_ENTRY(entry), formatDate(mask, date).c_str()); }
  // Returns the formatted text, while setText takes a mask.
  std::string text() override { return gtk_entry_get_text(GTK_ENTRY(entry)); }
  // The text of a date gadget is its mask.
  void setText(const std::string& t) override {
    mask = t.empty() ? kDefaultDateMask : t;
    show();
  }
  int64_t state() override { return date; }
  void setState(int64_t d) override {
    date = d;
    show();
  }
  // The entry takes front and back colours. All types also go to the popup calendar, and its
  // answer is the result.
  bool setColor(int type, const GdkColor* c) override {
    if (type == PB_Gadget_FrontColor) gtk_widget_modify_text(entry, GTK_STATE_NORMAL, c);
    if (type == PB_Gadget_BackColor) gtk_widget_modify_base(entry, GTK_STATE_NORMAL, c);
    return CalendarImpl::colorCalendar(calendar, type, c);
  }
  GtkWidget* focusWidget() override { return entry; }
  // The popup is a top-level window, not part of the gadget's widget tree, so it is destroyed here
  // on its own.
  void release() override {
    if (popup) gtk_widget_destroy(popup);
    popup = nullptr;
  }
};

// Double-clicking a day in the popup calendar ends up here.
void onDatePicked(GtkCalendar* cal, gpointer data) {
  auto* g = dynamic_cast<DateImpl*>(FindGadget(DataNumber(data)));
  if (!g) return;
  guint y, m, d;
  gtk_calendar_get_date(cal, &y, &m, &d);
  // The old date is split so that its time of day survives. A date at 13:45 moved to another day
  // stays at 13:45.
  struct tm p = splitDate(g->date);
  p.tm_year = static_cast<int>(y) - 1900;
  p.tm_mon = static_cast<int>(m);
  p.tm_mday = static_cast<int>(d);
  g->date = static_cast<int64_t>(timegm(&p));
  g->show();
  // The popup closes once a day is picked, and Change is posted.
  gtk_widget_hide(g->popup);
  PostGadgetEvent(g->number, PB_EventType_Change);
}

// The button toggles the popup: when it is shown, a click hides it.
void onDateButton(GtkButton* button, gpointer data) {
  auto* g = dynamic_cast<DateImpl*>(FindGadget(DataNumber(data)));
  if (!g) return;
  if (GTK_WIDGET_VISIBLE(g->popup)) {
    gtk_widget_hide(g->popup);
    return;
  }
  {
    // The calendar is set to the gadget's date under a QuietEvents guard, in its own block.
    QuietEvents quiet;
    struct tm p = splitDate(g->date);
    gtk_calendar_select_month(GTK_CALENDAR(g->calendar), static_cast<guint>(p.tm_mon),
                              static_cast<guint>(p.tm_year + 1900));
    gtk_calendar_select_day(GTK_CALENDAR(g->calendar), static_cast<guint>(p.tm_mday));
  }
  int x = 0, y = 0;
  GtkWidget* w = GTK_WIDGET(button);
  // The popup is placed under the gadget: the origin of the outer widget's window plus its
  // allocation, moved down by its height. If the widget is not realized yet, it opens at 0,0.
  if (g->outer->window) {
    gdk_window_get_origin(g->outer->window, &x, &y);
    x += g->outer->allocation.x;
    y += g->outer->allocation.y + g->outer->allocation.height;
  }
  gtk_window_move(GTK_WINDOW(g->popup), x, y);
  gtk_window_set_transient_for(GTK_WINDOW(g->popup), GTK_WINDOW(gtk_widget_get_toplevel(w)));
  gtk_widget_show_all(g->popup);
}

void onDateCheck(GtkToggleButton* check, gpointer data) {
  auto* g = dynamic_cast<DateImpl*>(FindGadget(DataNumber(data)));
  // The entry is greyed out while the box is unchecked. The date itself does not change.
  if (g) gtk_widget_set_sensitive(g->entry, gtk_toggle_button_get_active(check));
}

// =========================================================================
// Editor

class EditorImpl : public Gadget {
 public:
  GtkTextBuffer* buffer() { return gtk_text_view_get_buffer(GTK_TEXT_VIEW(id)); }
  // The whole buffer is read, including hidden characters.
  std::string text() override {
    GtkTextIter a, b;
    gtk_text_buffer_get_bounds(buffer(), &a, &b);
    gchar* t = gtk_text_buffer_get_text(buffer(), &a, &b, TRUE);
    std::string r = t;
    g_free(t);
    return r;
  }
  void setText(const std::string& t) override { gtk_text_buffer_set_text(buffer(), t.c_str(), -1); }
  int64_t countItems() override {
    // A GTK buffer always has at least one line, so an empty buffer is counted as 0 items. "a\n"
    // counts as 2 lines, the second empty.
    return gtk_text_buffer_get_char_count(buffer()) == 0 ? 0 : gtk_text_buffer_get_line_count(buffer());
  }
  std::string itemText(int64_t item, int64_t) override {
    if (item < 0 || item >= countItems()) return "";
    GtkTextIter a, b;
    // The text runs from the start of the line to its end, without the line break.
    gtk_text_buffer_get_iter_at_line(buffer(), &a, static_cast<gint>(item));
    b = a;
    if (!gtk_text_iter_ends_line(&b)) gtk_text_iter_forward_to_line_end(&b);
    gchar* t = gtk_text_buffer_get_text(buffer(), &a, &b, TRUE);
    std::string r = t;
    g_free(t);
    return r;
  }
  int64_t addItem(int64_t position, const std::string& t, GdkPixbuf*, int64_t) override {
    int64_t n = countItems();
    GtkTextIter at;
    // Into an empty buffer the text goes in alone, with no line break.
    if (n == 0) {
      gtk_text_buffer_set_text(buffer(), t.c_str(), -1);
    } else if (position < 0 || position >= n) {
      // A position out of range appends after a new break: "a\nb" with "x" becomes "a\nb\nx".
      gtk_text_buffer_get_end_iter(buffer(), &at);
      std::string line = "\n" + t;
      gtk_text_buffer_insert(buffer(), &at, line.c_str(), -1);
    } else {
      // Otherwise the text and a break go before that line: "a\nb" with "x" at 1 becomes
      // "a\nx\nb".
      gtk_text_buffer_get_iter_at_line(buffer(), &at, static_cast<gint>(position));
      std::string line = t + "\n";
      gtk_text_buffer_insert(buffer(), &at, line.c_str(), -1);
    }
    return 1;
  }
  void removeItem(int64_t item) override {
    int64_t n = countItems();
    if (item < 0 || item >= n) return;
    GtkTextIter a, b;
    gtk_text_buffer_get_iter_at_line(buffer(), &a, static_cast<gint>(item));
    b = a;
    // A line other than the last is deleted together with its own break: removing 0 from "a\nb"
    // gives "b".
    if (!gtk_text_iter_forward_line(&b)) {
      // The last line takes the line break before it along.
      if (item > 0) {
        gtk_text_iter_backward_char(&a);
      }
      gtk_text_buffer_get_end_iter(buffer(), &b);
    }
    gtk_text_buffer_delete(buffer(), &a, &b);
  }
  void setItemText(int64_t item, const std::string& t, int64_t) override {
    if (item < 0 || item >= countItems()) return;
    GtkTextIter a, b;
    gtk_text_buffer_get_iter_at_line(buffer(), &a, static_cast<gint>(item));
    b = a;
    if (!gtk_text_iter_ends_line(&b)) gtk_text_iter_forward_to_line_end(&b);
    // Deleting revalidates a at the deletion point, so the new text goes where the old line was,
    // and the line's break stays.
    gtk_text_buffer_delete(buffer(), &a, &b);
    gtk_text_buffer_insert(buffer(), &a, t.c_str(), -1);
  }
  void clearItems() override { gtk_text_buffer_set_text(buffer(), "", -1); }
  int64_t attribute(int64_t a) override {
    int64_t r = 0;
    // The attribute may name both flags at once. The result is 1 when any flag asked for is on.
    if ((a & PB_Editor_ReadOnly) && !gtk_text_view_get_editable(GTK_TEXT_VIEW(id))) r = 1;
    if ((a & PB_Editor_WordWrap) && gtk_text_view_get_wrap_mode(GTK_TEXT_VIEW(id)) != GTK_WRAP_NONE) r = 1;
    return r;
  }
  void setAttribute(int64_t a, int64_t value) override {
    // Every flag in a takes the same value. A nonzero value for ReadOnly makes the view not
    // editable.
    if (a & PB_Editor_ReadOnly) gtk_text_view_set_editable(GTK_TEXT_VIEW(id), value == 0);
    if (a & PB_Editor_WordWrap) gtk_text_view_set_wrap_mode(GTK_TEXT_VIEW(id), value ? GTK_WRAP_WORD : GTK_WRAP_NONE);
  }
  bool setColor(int type, const GdkColor* c) override {
    if (type == PB_Gadget_FrontColor)
      gtk_widget_modify_text(id, GTK_STATE_NORMAL, c);
    else if (type == PB_Gadget_BackColor)
      gtk_widget_modify_base(id, GTK_STATE_NORMAL, c);
    else
      return false;
    return true;
  }
};

// =========================================================================
// Canvas

class CanvasImpl : public Gadget {
 public:
  // The backing image the program draws on. Expose events copy it to the screen, and the
  // destructor frees it.
  cairo_surface_t* surface = nullptr;
  ~CanvasImpl() override {
    if (surface) cairo_surface_destroy(surface);
  }
  void resized() override {
    // Always at least 1 by 1. Keeping the same size does nothing.
    int w = std::max(width, 1), h = std::max(height, 1);
    if (surface && cairo_image_surface_get_width(surface) == w && cairo_image_surface_get_height(surface) == h) return;
    cairo_surface_t* next = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_t* cr = cairo_create(next);
    // The new surface starts white, and the old drawing is copied to its top-left corner. Growing
    // keeps the drawing with white beyond it, and shrinking crops it.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    if (surface) {
      cairo_set_source_surface(cr, surface, 0, 0);
      cairo_paint(cr);
      cairo_surface_destroy(surface);
    }
    cairo_destroy(cr);
    surface = next;
    gtk_widget_queue_draw(id);
  }
};

// Only the exposed region is repainted from the surface. TRUE ends the expose there; before any
// surface exists GTK draws as usual.
gboolean onCanvasExpose(GtkWidget* w, GdkEventExpose* e, gpointer data) {
  auto* g = dynamic_cast<CanvasImpl*>(FindGadget(DataNumber(data)));
  if (!g || !g->surface) return FALSE;
  cairo_t* cr = gdk_cairo_create(w->window);
  gdk_cairo_region(cr, e->region);
  cairo_clip(cr);
  cairo_set_source_surface(cr, g->surface, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  return TRUE;
}

}  // namespace

// Lets other code give an entry the same insert filter as string gadgets. The string flags travel
// as the signal's data.
void FilterEntryInput(GtkWidget* entry, int64_t stringFlags) {
  g_signal_connect(entry, "insert-text", G_CALLBACK(onEntryInsert),
                   reinterpret_cast<gpointer>(static_cast<intptr_t>(stringFlags)));
}

// Null when the number is unknown or names another kind of gadget.
cairo_surface_t* CanvasSurface(int64_t gadget) {
  auto* g = dynamic_cast<CanvasImpl*>(FindGadget(gadget));
  return g ? g->surface : nullptr;
}

// Queues a redraw of the gadget's widget, so drawing on the surface shows. Any kind of gadget is
// accepted.
void CanvasChanged(int64_t gadget) {
  Gadget* g = FindGadget(gadget);
  if (g) gtk_widget_queue_draw(g->id);
}

}  // namespace gui

using gui::DataNumber;
using gui::NumberData;

// =========================================================================
// Creation commands

int64_t ButtonGadget(int64_t number, int64_t x, int64_t y, int64_t width, int64_t height, const std::string& text,
                     int64_t flags) {
  // These steps recur in the commands below. A QuietEvents guard lives for the whole command, and
  // BeginGadget decides the number; when it fails the command returns 0. The gadget object and its
  // widgets are built, signals are connected with p.number, and PlaceGadget takes the object and
  // gives the result.
  gui::QuietEvents quiet;
  auto p = gui::BeginGadget(number);
  if (!p.ok) return 0;
  auto g = std::make_unique<gui::ButtonImpl>();
  g->type = PB_GadgetType_Button;
  g->flags = flags;
  g->toggle = (flags & PB_Button_Toggle) != 0;
  // Text passes through ToUtf8 before GTK sees it, here and in every command below that takes
  // text.
  std::string t = gui::ToUtf8(text);
  g->outer = g->toggle ? gtk_toggle_button_new_with_label(t.c_str()) : gtk_button_new_with_label(t.c_str());
  if (flags & PB_Button_Right) gtk_button_set_alignment(GTK_BUTTON(g->outer), 1.0f, 0.5f);
  // When both Right and Left are set, Left wins, since it is applied last.
  if (flags & PB_Button_Left) gtk_button_set_alignment(GTK_BUTTON(g->outer), 0.0f, 0.5f);
  GtkWidget* label = gtk_bin_get_child(GTK_BIN(g->outer));
  // Wrapping is turned on only when the button's child really is a label.
  if ((flags & PB_Button_MultiLine) && GTK_IS_LABEL(label)) gtk_label_set_line_wrap(GTK_LABEL(label), TRUE);
  if (flags & PB_Button_Default) GTK_WIDGET_SET_FLAGS(g->outer, GTK_CAN_DEFAULT);
  g_signal_connect(g->outer, "clicked", G_CALLBACK(gui::onClicked), NumberData(p.number));
  // The widget is kept because g is moved into PlaceGadget. The default is grabbed only after
  // placing, when the button lies in a window that can take it.
  GtkWidget* button = g->outer;
  int64_t r = gui::PlaceGadget(p, std::move(g), x, y, width, height);
  if (flags & PB_Button_Default) gtk_widget_grab_default(button);
  return r;
}

int64_t ButtonImageGadget(int64_t number, int64_t x, int64_t y, int64_t width, int64_t height, GdkPixbuf* image,
                          int64_t flags) {
  gui::QuietEvents quiet;
  auto p = gui::BeginGadget(number);
  if (!p.ok) return 0;
  auto g = std::make_unique<gui::ButtonImageImpl>();
  g->type = PB_GadgetType_ButtonImage;
  g->flags = flags;
  g->toggle = (flags & PB_Button_Toggle) != 0;
  g->outer = g->toggle ? gtk_toggle_button_new() : gtk_button_new();
  // A pointer IsImageID does not know gives an empty image.
  g->image = gtk_image_new_from_pixbuf(image && IsImageID(image) ? image : nullptr);
  gtk_container_add(GTK_CONTAINER(g->outer), g->image);
  g_signal_connect(g->outer, "clicked", G_CALLBACK(gui::onClicked), NumberData(p.number));
  return gui::PlaceGadget(p, std::move(g), x, y, width, height);
}

int64_t StringGadget(int64_t number, int64_t x, int64_t y, int64_t width, int64_t height, const std::string& text,
                     int64_t flags) {
  gui::QuietEvents quiet;
  auto p = gui::BeginGadget(number);
  if (!p.ok) return 0;
  auto g = std::make_unique<gui::StringImpl>();
  g->type = PB_GadgetType_String;
  g->flags = flags;
  g->outer = gtk_entry_new();
  GtkEntry* entry = GTK_ENTRY(g->outer);
  if (flags & PB_String_Password) gtk_entry_set_visibility(entry, FALSE);
  if (flags & PB_String_ReadOnly) gtk_editable_set_editable(GTK_EDITABLE(entry), FALSE);
  if (flags & PB_String_BorderLess) gtk_entry_set_has_frame(entry, FALSE);
  // The insert filter is connected only when one of these flags is set. The flags travel as the
  // signal's data.
  if (flags & (PB_String_Numeric | PB_String_UpperCase | PB_String_LowerCase))
    g_signal_connect(entry, "insert-text", G_CALLBACK(gui::onEntryInsert),
                     reinterpret_cast<gpointer>(static_cast<intptr_t>(flags)));
  // The initial text is filtered the same way. "changed" is connected only after it is set, so
  // setting it posts no Change.
  gtk_entry_set_text(entry, gui::filterEntryText(flags, gui::ToUtf8(text).c_str(), -1).c_str());
  g_signal_connect(entry, "changed", G_CALLBACK(gui::onChanged), NumberData(p.number));
  return gui::PlaceGadget(p, std::move(g), x, y, width, height);
}

int64_t TextGadget(int64_t number, int64_t x, int64_t y, int64_t width, int64_t height, const std::string& text,
                   int64_t flags) {
  gui::QuietEvents quiet;
  auto p = gui::BeginGadget(number);
  if (!p.ok) return 0;
  auto g = std::make_unique<gui::TextImpl>();
  g->type = PB_GadgetType_Text;
  g->flags = flags;
  g->outer = gtk_event_box_new();  // a label has no window; the box takes presses and colours
  g->label = gtk_label_new(gui::ToUtf8(text).c_str());
  // Center wins over Right. The text sits at the top of the gadget.
  float xalign = (flags & PB_Text_Center) ? 0.5f : (flags & PB_Text_Right) ? 1.0f : 0.0f;
  gtk_misc_set_alignment(GTK_MISC(g->label), xalign, 0.0f);
  gtk_label_set_justify(GTK_LABEL(g->label), (flags & PB_Text_Center)  ? GTK_JUSTIFY_CENTER
                                             : (flags & PB_Text_Right) ? GTK_JUSTIFY_RIGHT
                                                                       : GTK_JUSTIFY_LEFT);
  gui::addBordered(g->outer, g->label, flags & PB_Text_Border);
  // Four pixels of the width are left out when fitWrap decides whether the text fits.
  if (flags & PB_Text_Border) g->border = 4;
  return gui::PlaceGadget(p, std::move(g), x, y, width, height);
}

int64_t CheckBoxGadget(int64_t number, int64_t x, int64_t y, int64_t width, int64_t height, const std::string& text,
                       int64_t flags) {
  gui::QuietEvents quiet;
  auto p = gui::BeginGadget(number);
  if (!p.ok) return 0;
  auto g = std::make_unique<gui::CheckBoxImpl>();
  g->type = PB_GadgetType_CheckBox;
  g->flags = flags;
  g->outer = gtk_check_button_new_with_label(gui::ToUtf8(text).c_str());
  if (flags & PB_CheckBox_Right) gtk_button_set_alignment(GTK_BUTTON(g->outer), 1.0f, 0.5f);
  if (flags & PB_CheckBox_Center) gtk_button_set_alignment(GTK_BUTTON(g->outer), 0.5f, 0.5f);
  g_signal_connect(g->outer, "clicked", G_CALLBACK(gui::onClicked), NumberData(p.number));
  return gui::PlaceGadget(p, std::move(g), x, y, width, height);
}

int64_t OptionGadget(int64_t number, int64_t x, int64_t y, int64_t width, int64_t height, const std::string& text) {
  gui::QuietEvents quiet;
  auto p = gui::BeginGadget(number);
  if (!p.ok) return 0;
  auto g = std::make_unique<gui::OptionImpl>();
  g->type = PB_GadgetType_Option;
  // An option right after another option in the same list joins its group.
  int64_t last = 0;
  // The last gadget of the list area is looked up. The group is joined only when it is an option
  // placed in this same area.
  auto* previous =
      gui::LastGadgetOfArea(p.list->fixed, last) ? dynamic_cast<gui::OptionImpl*>(gui::FindGadget(last)) : nullptr;
  if (previous && previous->area == p.list->fixed) {
    // The group's anchor is shared, with one more reference for this option.
    g->anchor = GTK_WIDGET(g_object_ref(previous->anchor));
  } else {
    // A new group gets its own hidden anchor. Sinking it makes the options' references its only
    // owners.
    g->anchor = gtk_radio_button_new(nullptr);
    g_object_ref_sink(g->anchor);
  }
  g->outer = gtk_radio_button_new_with_label_from_widget(GTK_RADIO_BUTTON(g->anchor), gui::ToUtf8(text).c_str());
  g_signal_connect(g->outer, "clicked", G_CALLBACK(gui::onOptionClicked), NumberData(p.number));
  return gui::PlaceGadget(p, std::move(g), x, y, width, height);
}

int64_t FrameGadget(int64_t number, int64_t x, int64_t y, int64_t width, int64_t height, const std::string& text,
                    int64_t flags) {
  gui::QuietEvents quiet;
  auto p = gui::BeginGadget(number);
  if (!p.ok) return 0;
  auto g = std::make_unique<gui::FrameImpl>();
  g->type = PB_GadgetType_Frame;
  g->flags = flags;
  g->outer = gui::inputBox();
  std::string t = gui::ToUtf8(text);
  // An empty text gives a frame with no label.
  g->frame = gtk_frame_new(t.empty() ? nullptr : t.c_str());
  gtk_frame_set_shadow_type(GTK_FRAME(g->frame), GTK_SHADOW_ETCHED_IN);
  gtk_container_add(GTK_CONTAINER(g->outer), g->frame);
  // Connected after "map", because the box's input window exists only once it is realized.
  g_signal_connect_after(g->outer, "map", G_CALLBACK(gui::lowerFrameInput), nullptr);
  return gui::PlaceGadget(p, std::move(g), x, y, width, height);
}

int64_t ImageGadget(int64_t number, int64_t x, int64_t y, int64_t width, int64_t height, GdkPixbuf* image,
                    int64_t flags) {
  gui::QuietEvents quiet;
  auto p = gui::BeginGadget(number);
  if (!p.ok) return 0;
  auto g = std::make_unique<gui::ImageImpl>();
  g->type = PB_GadgetType_Image;
  g->flags = flags;
  g->postsClicks = true;
  g->postsDragStart = true;
  g->outer = gui::inputBox();
  // Only an image IsImageID knows is shown and stored; otherwise the gadget starts empty.
  g->shown = image && IsImageID(image) ? image : nullptr;
  g->image = gtk_image_new_from_pixbuf(g->shown);
  gui::addBordered(g->outer, g->image, flags & PB_Image_Border);
  return gui::PlaceGadget(p, std::move(g), x, y, width, height);
}

int64_t HyperLinkGadget(int64_t number, int64_t x, int64_t y, int64_t width, int64_t height, const std::string& text,
                        int64_t color, int64_t flags) {
  gui::QuietEvents quiet;
  auto p = gui::BeginGadget(number);
  if (!p.ok) return 0;
  auto g = std::make_unique<gui::HyperLinkImpl>();
  g->type = PB_GadgetType_HyperLink;
  g->flags = flags;
  g->postsClicks = true;
  g->outer = gui::inputBox();
  // Crossing events must be in the box's mask, or onLinkCrossing would never run.
  gtk_widget_add_events(g->outer, GDK_ENTER_NOTIFY_MASK | GDK_LEAVE_NOTIFY_MASK);
  g->label = gtk_label_new(nullptr);
  gtk_misc_set_alignment(GTK_MISC(g->label), 0.0f, 0.0f);
  gtk_container_add(GTK_CONTAINER(g->outer), g->label);
  g->caption = gui::ToUtf8(text);
  g->color = gui::ToGdkColor(color);
  g->underline = (flags & PB_HyperLink_Underline) != 0;
  g->show();
  g_signal_connect(g->outer, "enter-notify-event", G_CALLBACK(gui::onLinkCrossing), NumberData(p.number));
  g_signal_connect(g->outer, "leave-notify-event", G_CALLBACK(gui::onLinkCrossing), NumberData(p.number));
  // The front colour is recorded in its 24-bit form, as it was given.
  g->colors[PB_Gadget_FrontColor] = color & 0xFFFFFF;
  return gui::PlaceGadget(p, std::move(g), x, y, width, height);
}

int64_t ContainerGadget(int64_t number, int64_t x, int64_t y, int64_t width, int64_t height, int64_t flags) {
  gui::QuietEvents quiet;
  auto p = gui::BeginGadget(number);
  if (!p.ok) return 0;
  auto g = std::make_unique<gui::ContainerImpl>();
  g->type = PB_GadgetType_Container;
  g->flags = flags;
  // The event box is there so that a background colour can be painted behind the frame.
  g->outer = gtk_event_box_new();
  GtkWidget* frame = gtk_frame_new(nullptr);
  gtk_frame_set_shadow_type(GTK_FRAME(frame), gui::containerShadow(flags));
  g->fixed = gui::NewGadgetListArea();
  gtk_container_add(GTK_CONTAINER(frame), g->fixed);
  gtk_container_add(GTK_CONTAINER(g->outer), frame);
  int64_t r = gui::PlaceGadget(p, std::move(g), x, y, width, height);
  // The container's list is opened after it is placed, so the gadgets created next go into it.
  OpenGadgetList(p.number);
  return r;
}

int64_t ScrollAreaGadget(int64_t number, int64_t x, int64_t y, int64_t width, int64_t height, int64_t innerWidth,
                         int64_t innerHeight, int64_t scrollStep, int64_t flags) {
  gui::QuietEvents quiet;
  auto p = gui::BeginGadget(number);
  if (!p.ok) return 0;
  auto g = std::make_unique<gui::ScrollAreaImpl>();
  g->type = PB_GadgetType_ScrollArea;
  g->flags = flags;
  g->outer = gtk_scrolled_window_new(nullptr, nullptr);
  // id is the scrolled window, which h() and v() read their adjustments from.
  g->id = g->outer;
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(g->outer), GTK_POLICY_AUTOMATIC, GTK_POLICY_AUTOMATIC);
  g->viewport = gtk_viewport_new(nullptr, nullptr);
  gtk_viewport_set_shadow_type(GTK_VIEWPORT(g->viewport), (flags & PB_ScrollArea_BorderLess) ? GTK_SHADOW_NONE
                                                          : (flags & PB_ScrollArea_Raised)   ? GTK_SHADOW_OUT
                                                          : (flags & PB_ScrollArea_Single)   ? GTK_SHADOW_IN
                                                                                             : GTK_SHADOW_ETCHED_IN);
  // The viewport takes button presses and releases.
  gtk_widget_add_events(g->viewport, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK);
  g->fixed = gui::NewGadgetListArea();
  gtk_container_add(GTK_CONTAINER(g->viewport), g->fixed);
  gtk_container_add(GTK_CONTAINER(g->outer), g->viewport);
  g->innerWidth = LiveSize(innerWidth);
  g->innerHeight = LiveSize(innerHeight);
  g->step = scrollStep;
  // Size and step are applied before the gadget is placed.
  g->applyInner();
  int64_t r = gui::PlaceGadget(p, std::move(g), x, y, width, height);
  OpenGadgetList(p.number);
  return r;
}

int64_t PanelGadget(int64_t number, int64_t x, int64_t y, int64_t width, int64_t height) {
  gui::QuietEvents quiet;
  auto p = gui::BeginGadget(number);
  if (!p.ok) return 0;
  auto g = std::make_unique<gui::PanelImpl>();
  g->type = PB_GadgetType_Panel;
  g->outer = gtk_notebook_new();
  // Tabs that do not fit can be scrolled.
  gtk_notebook_set_scrollable(GTK_NOTEBOOK(g->outer), TRUE);
  g_signal_connect(g->outer, "switch-page", G_CALLBACK(gui::onSwitchPage), NumberData(p.number));
  int64_t r = gui::PlaceGadget(p, std::move(g), x, y, width, height);
  // The panel starts with no tab. Each addItem points the open list at its new page.
  OpenGadgetList(p.number);
  return r;
}

int64_t SplitterGadget(int64_t number, int64_t x, int64_t y, int64_t width, int64_t height, int64_t gadget1,
                       int64_t gadget2, int64_t flags) {
  gui::QuietEvents quiet;
  // The same gadget twice, or the splitter's own number, is refused before BeginGadget runs.
  if (gadget1 == gadget2 || gadget1 == number || gadget2 == number) return 0;
  auto p = gui::BeginGadget(number);
  if (!p.ok) return 0;
  gui::Gadget* c1 = gui::FindGadget(gadget1);
  gui::Gadget* c2 = gui::FindGadget(gadget2);
  // Both gadgets must exist.
  if (!c1 || !c2) return 0;
  auto g = std::make_unique<gui::SplitterImpl>();
  g->type = PB_GadgetType_Splitter;
  g->flags = flags;
  g->first = gadget1;
  g->second = gadget2;
  // "Vertical" names the separator: the gadgets stand left and right of it.
  g->outer = (flags & PB_Splitter_Vertical) ? gtk_hpaned_new() : gtk_vpaned_new();
  int i = 0;
  for (gui::Gadget* c : {c1, c2}) {
    GtkWidget* child = c->outer;
    // The extra reference keeps each child alive while it is taken out of its old parent and
    // before the paned takes it.
    g_object_ref(child);
    if (gtk_widget_get_parent(child)) gtk_container_remove(GTK_CONTAINER(gtk_widget_get_parent(child)), child);
    // Its fixed size request is cleared, so the pane decides its size.
    gtk_widget_set_size_request(child, -1, -1);
    // A fixed pane does not grow when the splitter is resized. Both panes may still shrink.
    bool fixedSize = i == 0 ? (flags & PB_Splitter_FirstFixed) : (flags & PB_Splitter_SecondFixed);
    if (i == 0)
      gtk_paned_pack1(GTK_PANED(g->outer), child, !fixedSize, TRUE);
    else
      gtk_paned_pack2(GTK_PANED(g->outer), child, !fixedSize, TRUE);
    g_object_unref(child);
    // The child now lies in the paned, not in a list area.
    c->area = nullptr;
    ++i;
  }
  // The separator starts in the middle: half the width for a vertical separator, half the height
  // otherwise.
  int64_t half = (flags & PB_Splitter_Vertical) ? width / 2 : height / 2;
  gtk_paned_set_position(GTK_PANED(g->outer), static_cast<int>(std::max<int64_t>(half, 0)));
  int64_t r = gui::PlaceGadget(p, std::move(g), x, y, width, height);
  // The children are given the splitter as parent only when it was placed.
  if (r) {
    c1->parent = p.number;
    c2->parent = p.number;
  }
  return r;
}

int64_t ProgressBarGadget(int64_t number, int64_t x, int64_t y, int64_t width, int64_t height, int64_t minimum,
                          int64_t maximum, int64_t flags) {
  gui::QuietEvents quiet;
  auto p = gui::BeginGadget(number);
  if (!p.ok) return 0;
  auto g = std::make_unique<gui::ProgressImpl>();
  g->type = PB_GadgetType_ProgressBar;
  g->flags = flags;
  g->minimum = minimum;
  g->maximum = maximum;
  // The bar starts at its minimum.
  g->value = minimum;
  // A progress bar has a window of its own that takes presses: no box.
  g->bar = gtk_progress_bar_new();
  g->outer = g->bar;
  if (flags & PB_ProgressBar_Vertical)
    gtk_progress_bar_set_orientation(GTK_PROGRESS_BAR(g->bar), GTK_PROGRESS_BOTTOM_TO_TOP);
  g->show();
  return gui::PlaceGadget(p, std::move(g), x, y, width, height);
}

int64_t ScrollBarGadget(int64_t number, int64_t x, int64_t y, int64_t width, int64_t height, int64_t minimum,
                        int64_t maximum, int64_t pageLength, int64_t flags) {
  gui::QuietEvents quiet;
  auto p = gui::BeginGadget(number);
  if (!p.ok) return 0;
  auto g = std::make_unique<gui::ScrollBarImpl>();
  g->type = PB_GadgetType_ScrollBar;
  g->flags = flags;
  g->minimum = minimum;
  g->maximum = maximum;
  g->page = pageLength;
  // The adjustment's fields here are only a start. applyRange sets its bounds, page size and steps
  // again from the gadget's values.
  GtkObject* adj = gtk_adjustment_new(static_cast<double>(minimum), static_cast<double>(minimum),
                                      static_cast<double>(maximum + 1), 1, 1, 1);
  g->outer = (flags & PB_ScrollBar_Vertical) ? gtk_vscrollbar_new(GTK_ADJUSTMENT(adj))
                                             : gtk_hscrollbar_new(GTK_ADJUSTMENT(adj));
  g->id = g->outer;
  g->applyRange();
  // Connected to the adjustment, so both user and program changes of the value post Change.
  g_signal_connect(adj, "value-changed", G_CALLBACK(gui::onChanged), NumberData(p.number));
  return gui::PlaceGadget(p, std::move(g), x, y, width, height);
}

int64_t TrackBarGadget(int64_t number, int64_t x, int64_t y, int64_t width, int64_t height, int64_t minimum,
                       int64_t maximum, int64_t flags) {
  gui::QuietEvents quiet;
  auto p = gui::BeginGadget(number);
  if (!p.ok) return 0;
  auto g = std::make_unique<gui::TrackBarImpl>();
  g->type = PB_GadgetType_TrackBar;
  g->flags = flags;
  g->minimum = minimum;
  g->maximum = maximum;
  g->ticks = (flags & PB_TrackBar_Ticks) != 0;
  // The upper bound is at least one above the minimum, as in applyRange.
  double hi = static_cast<double>(std::max(maximum, minimum + 1));
  g->outer = (flags & PB_TrackBar_Vertical) ? gtk_vscale_new_with_range(static_cast<double>(minimum), hi, 1)
                                            : gtk_hscale_new_with_range(static_cast<double>(minimum), hi, 1);
  g->id = g->outer;
  // The scale does not draw its value as text.
  gtk_scale_set_draw_value(GTK_SCALE(g->outer), FALSE);
  // A vertical track bar has its minimum at the bottom.
  if (flags & PB_TrackBar_Vertical) gtk_range_set_inverted(GTK_RANGE(g->outer), TRUE);
  g->applyRange();
  g_signal_connect(g->outer, "value-changed", G_CALLBACK(gui::onChanged), NumberData(p.number));
  return gui::PlaceGadget(p, std::move(g), x, y, width, height);
}

int64_t SpinGadget(int64_t number, int64_t x, int64_t y, int64_t width, int64_t height, int64_t minimum,
                   int64_t maximum, int64_t flags) {
  gui::QuietEvents quiet;
  auto p = gui::BeginGadget(number);
  if (!p.ok) return 0;
  auto g = std::make_unique<gui::SpinImpl>();
  g->type = PB_GadgetType_Spin;
  g->flags = flags;
  g->minimum = minimum;
  g->maximum = maximum;
  g->numeric = (flags & PB_Spin_Numeric) != 0;
  // An inverted range becomes the single value minimum. The spin shows no decimals.
  g->outer =
      gtk_spin_button_new_with_range(static_cast<double>(minimum), static_cast<double>(std::max(minimum, maximum)), 1);
  gtk_spin_button_set_digits(GTK_SPIN_BUTTON(g->outer), 0);
  gtk_spin_button_set_numeric(GTK_SPIN_BUTTON(g->outer), g->numeric);
  if (flags & PB_Spin_ReadOnly) gtk_editable_set_editable(GTK_EDITABLE(g->outer), FALSE);
  // The entry starts with the minimum as text.
  gtk_entry_set_text(GTK_ENTRY(g->outer), std::to_string(minimum).c_str());
  gpointer data = NumberData(p.number);
  // The input and output handlers decide whether the text follows the value. Both a value change
  // and a text change post Change.
  g_signal_connect(g->outer, "input", G_CALLBACK(gui::onSpinInput), data);
  g_signal_connect(g->outer, "output", G_CALLBACK(gui::onSpinOutput), data);
  g_signal_connect(g->outer, "value-changed", G_CALLBACK(gui::onChanged), data);
  g_signal_connect(g->outer, "changed", G_CALLBACK(gui::onChanged), data);
  return gui::PlaceGadget(p, std::move(g), x, y, width, height);
}

int64_t IPAddressGadget(int64_t number, int64_t x, int64_t y, int64_t width, int64_t height) {
  gui::QuietEvents quiet;
  auto p = gui::BeginGadget(number);
  if (!p.ok) return 0;
  auto g = std::make_unique<gui::IPAddressImpl>();
  g->type = PB_GadgetType_IPAddress;
  g->outer = gui::inputBox();
  GtkWidget* row = gtk_hbox_new(FALSE, 0);
  for (int i = 0; i < 4; ++i) {
    // A dot label stands between neighbouring fields.
    if (i > 0) gtk_box_pack_start(GTK_BOX(row), gtk_label_new("."), FALSE, FALSE, 1);
    g->fields[i] = gtk_entry_new();
    // Each field takes at most three characters, and the numeric filter lets only digits in.
    gtk_entry_set_max_length(GTK_ENTRY(g->fields[i]), 3);
    gtk_entry_set_width_chars(GTK_ENTRY(g->fields[i]), 3);
    gtk_entry_set_alignment(GTK_ENTRY(g->fields[i]), 0.5f);
    gtk_entry_set_text(GTK_ENTRY(g->fields[i]), "0");
    g_signal_connect(g->fields[i], "insert-text", G_CALLBACK(gui::onEntryInsert),
                     reinterpret_cast<gpointer>(static_cast<intptr_t>(PB_String_Numeric)));
    g_signal_connect(g->fields[i], "changed", G_CALLBACK(gui::onChanged), NumberData(p.number));
    gtk_box_pack_start(GTK_BOX(row), g->fields[i], TRUE, TRUE, 0);
  }
  gtk_container_add(GTK_CONTAINER(g->outer), row);
  return gui::PlaceGadget(p, std::move(g), x, y, width, height);
}

int64_t CalendarGadget(int64_t number, int64_t x, int64_t y, int64_t width, int64_t height, int64_t date,
                       int64_t flags) {
  gui::QuietEvents quiet;
  auto p = gui::BeginGadget(number);
  if (!p.ok) return 0;
  auto g = std::make_unique<gui::CalendarImpl>();
  g->type = PB_GadgetType_Calendar;
  g->flags = flags;
  g->outer = gtk_calendar_new();
  g->id = g->outer;
  // A date of 0 means the current time.
  g->setState(date ? date : gui::nowAsDate());
  g_signal_connect(g->outer, "day-selected", G_CALLBACK(gui::onDaySelected), NumberData(p.number));
  return gui::PlaceGadget(p, std::move(g), x, y, width, height);
}

int64_t DateGadget(int64_t number, int64_t x, int64_t y, int64_t width, int64_t height, const std::string& mask,
                   int64_t date, int64_t flags) {
  gui::QuietEvents quiet;
  auto p = gui::BeginGadget(number);
  if (!p.ok) return 0;
  auto g = std::make_unique<gui::DateImpl>();
  g->type = PB_GadgetType_Date;
  g->flags = flags;
  g->mask = mask.empty() ? gui::kDefaultDateMask : gui::ToUtf8(mask);
  // A date of 0 means the current time.
  g->date = date ? date : gui::nowAsDate();
  g->outer = gui::inputBox();
  GtkWidget* row = gtk_hbox_new(FALSE, 0);
  gpointer data = NumberData(p.number);
  if (flags & PB_Date_CheckBox) {
    g->check = gtk_check_button_new();
    // The check box starts checked, so the entry starts enabled.
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(g->check), TRUE);
    g_signal_connect(g->check, "toggled", G_CALLBACK(gui::onDateCheck), data);
    gtk_box_pack_start(GTK_BOX(row), g->check, FALSE, FALSE, 0);
  }
  g->entry = gtk_entry_new();
  // The entry is only for display. A width of one character lets it shrink, and the row stretches
  // it.
  gtk_editable_set_editable(GTK_EDITABLE(g->entry), FALSE);
  gtk_entry_set_width_chars(GTK_ENTRY(g->entry), 1);
  gtk_box_pack_start(GTK_BOX(row), g->entry, TRUE, TRUE, 0);
  GtkWidget* button = gtk_button_new();
  gtk_container_add(GTK_CONTAINER(button), gtk_arrow_new(GTK_ARROW_DOWN, GTK_SHADOW_NONE));
  g_signal_connect(button, "clicked", G_CALLBACK(gui::onDateButton), data);
  gtk_box_pack_start(GTK_BOX(row), button, FALSE, FALSE, 0);
  gtk_container_add(GTK_CONTAINER(g->outer), row);
  // The popup is its own top-level window, freed in release().
  g->popup = gtk_window_new(GTK_WINDOW_POPUP);
  g->calendar = gtk_calendar_new();
  gtk_container_add(GTK_CONTAINER(g->popup), g->calendar);
  // A double click on a day picks it. A single click only moves the calendar.
  g_signal_connect(g->calendar, "day-selected-double-click", G_CALLBACK(gui::onDatePicked), data);
  g->show();
  return gui::PlaceGadget(p, std::move(g), x, y, width, height);
}

int64_t EditorGadget(int64_t number, int64_t x, int64_t y, int64_t width, int64_t height, int64_t flags) {
  gui::QuietEvents quiet;
  auto p = gui::BeginGadget(number);
  if (!p.ok) return 0;
  auto g = std::make_unique<gui::EditorImpl>();
  g->type = PB_GadgetType_Editor;
  g->flags = flags;
  g->outer = gtk_scrolled_window_new(nullptr, nullptr);
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(g->outer), GTK_POLICY_AUTOMATIC, GTK_POLICY_AUTOMATIC);
  gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(g->outer), GTK_SHADOW_IN);
  // The text view is the gadget's id, and the scrolled window around it is the outer widget.
  g->id = gtk_text_view_new();
  gtk_container_add(GTK_CONTAINER(g->outer), g->id);
  // The masked flag is the value, so a set flag turns that attribute on.
  g->setAttribute(PB_Editor_ReadOnly, flags & PB_Editor_ReadOnly);
  g->setAttribute(PB_Editor_WordWrap, flags & PB_Editor_WordWrap);
  // Connected to the buffer, so text set by the program posts Change too.
  g_signal_connect(gtk_text_view_get_buffer(GTK_TEXT_VIEW(g->id)), "changed", G_CALLBACK(gui::onChanged),
                   NumberData(p.number));
  return gui::PlaceGadget(p, std::move(g), x, y, width, height);
}

int64_t CanvasGadget(int64_t number, int64_t x, int64_t y, int64_t width, int64_t height, int64_t flags) {
  gui::QuietEvents quiet;
  auto p = gui::BeginGadget(number);
  if (!p.ok) return 0;
  auto g = std::make_unique<gui::CanvasImpl>();
  g->type = PB_GadgetType_Canvas;
  g->flags = flags;
  g->postsClicks = true;
  g->id = gtk_drawing_area_new();
  // The drawing area can take keyboard focus only with this flag.
  if (flags & PB_Canvas_Keyboard) GTK_WIDGET_SET_FLAGS(g->id, GTK_CAN_FOCUS);
  if (flags & PB_Canvas_Border) {
    g->outer = gtk_frame_new(nullptr);
    gtk_frame_set_shadow_type(GTK_FRAME(g->outer), GTK_SHADOW_IN);
    gtk_container_add(GTK_CONTAINER(g->outer), g->id);
  } else {
    // Without a border, the drawing area is the outer widget itself.
    g->outer = g->id;
  }
  g_signal_connect(g->id, "expose-event", G_CALLBACK(gui::onCanvasExpose), NumberData(p.number));
  return gui::PlaceGadget(p, std::move(g), x, y, width, height);
}

}  // namespace pb
