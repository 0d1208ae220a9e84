// The head of a generated program: comment box, options, GTK section, the
// enumeration of every constant, fonts, included images and the helper
// procedures the rest of the code calls.
#include <algorithm>

#include "codegen/generator_index.h"
#include "model/names.h"
#include "platform/gadgets.h"
#include "platform/text.h"

namespace {

// The enumeration's entries, as the head writes them.
struct HeadLists {
  // Each list holds enumeration lines already prefixed, mostly "  #Name"; enumeration() adds more
  // leading blanks to the menu and toolbar lists, so their depth in the output differs from the
  // raw prefix.
  std::vector<std::string> Windows, Gadgets, StatusBars, ToolBars, Menus, MenuItems, ToolBarButtons, Fonts;
  // Parallel to ImageLabels: index i of one pairs with index i of the other, which includedImages
  // reads side by side.
  std::vector<std::string> ImageLabels, ImageFiles;  // files as paths, not yet literals
  // Set when any form carries an image file; only then are the SetWindowBackgroundImage procedures
  // written.
  bool BackgroundImage = false;
  // Set when any record has the Scintilla gadget type, whatever its kind; this adds
  // InitScintilla() at the end of the head.
  bool Scintilla = false;
};

// Pushes to both image lists together so they never differ in length; directory and file are
// joined with nothing between them, so a separator has to be on one of them already.
void addImage(HeadLists& l, const std::string& label, const std::string& directory, const std::string& file) {
  l.ImageLabels.push_back(label);
  l.ImageFiles.push_back(directory + file);
}

// Gathers, in one pass per list, the names and image files the head enumerates; objects come
// sorted by name, while bar entries from the menu, toolbar and status-bar lists follow in their
// own list order after them.
HeadLists collect(const ProjectView& p, const std::string& imageDirectory) {
  HeadLists l;
  // Constants are enumerated by name, character codes compared, equal names
  // keeping their list order.
  std::vector<const DesignObject*> sorted;
  sorted.reserve(static_cast<std::size_t>(p.Objects.size()));
  for (const DesignObject& r : p.Objects) sorted.push_back(&r);
  // std::string's operator< compares bytes, so upper case sorts first: "Zeta" comes before "alpha"
  // because 'Z' is 90 and 'a' is 97.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const DesignObject* a, const DesignObject* b) { return a->Name < b->Name; });
  for (const DesignObject* r : sorted) {
    switch (r->Kind) {
      case KindForm: l.Windows.push_back("  #" + r->Name); break;
      case KindGadget: l.Gadgets.push_back("  #" + r->Name); break;
      case BarStatusBar: l.StatusBars.push_back("  #" + r->Name); break;
      case BarToolBar: l.ToolBars.push_back("  #" + r->Name); break;
      case BarMenu: l.Menus.push_back("  #" + r->Name); break;
      default: break;
    }
    // The label is the name, an underscore and the image number: a record "Form1" with Image 3
    // gives the label "Form1_3".
    if ((r->Kind == KindForm || r->Kind == KindGadget) && !r->ImageFile.empty()) {
      addImage(l, r->Name + "_" + Dec(r->Image), imageDirectory, r->ImageFile);
      if (r->Kind == KindForm) l.BackgroundImage = true;
    }
  }
  for (const DesignObject& r : p.Objects)
    if (r.Type == pb::PB_GadgetType_Scintilla) l.Scintilla = true;

  std::vector<const FontEntry*> fonts;
  for (const FontEntry& f : p.Fonts) fonts.push_back(&f);
  // All font entries are sorted, but only those of KindFont become enumeration names.
  std::stable_sort(fonts.begin(), fonts.end(),
                   [](const FontEntry* a, const FontEntry* b) { return a->Name < b->Name; });
  for (const FontEntry* f : fonts)
    if (f->Kind == KindFont) l.Fonts.push_back(f->Name);

  for (const BarEntry& e : p.Menus) {
    if (e.Kind == BarMenu) l.Menus.push_back(" #" + e.Name);
    if (e.Kind != BarMenuEntry) continue;
    // The entry's name is written as it stands, with no "#" added here.
    if (IsMenuItemConstant(e)) l.MenuItems.push_back("  " + e.Name);
    // Menu images use the entry's Image text itself as their label.
    if (!e.ImageFile.empty()) addImage(l, e.Image, imageDirectory, e.ImageFile);
  }
  for (const BarEntry& e : p.ToolBars) {
    if (e.Kind == BarToolBar) l.ToolBars.push_back(" #" + e.Name);
    if (e.Kind != BarToolButton) continue;
    // Buttons with an empty name get no constant.
    if (!e.Name.empty()) l.ToolBarButtons.push_back("#" + e.Name);
    if (!e.ImageFile.empty()) addImage(l, e.Image, imageDirectory, e.ImageFile);
  }
  for (const BarEntry& e : p.StatusBars) {
    if (e.Kind == BarStatusBar) l.StatusBars.push_back("  #" + e.Name);
    if (e.Kind == BarStatusField && !e.ImageFile.empty())
      addImage(l, "StatusBar_" + e.Image, imageDirectory, e.ImageFile);
  }
  return l;
}

void append(CodeList& out, std::initializer_list<const char*> lines) {
  for (const char* line : lines) out.emplace_back(line);
}

void commentBox(CodeList& out, const CodeBoxTexts& texts) {
  const std::string stars = "; " + std::string(81, '*');
  out.push_back(stars);
  std::string version = "; *" + std::string(15, ' ') + "Velmora V 1.2.0";
  // Pads the version line to 82 characters and closes it with a star, so it ends in the same
  // column as the borders: 3 + 15 + 15 characters leave 49 blanks.
  version += std::string(82 - version.size(), ' ') + "*";
  out.push_back(version);
  // The box texts are written as given; their own width decides where the closing star falls.
  for (const std::string& text : texts) out.push_back("; * " + text + "*");
  out.push_back(stars);
  out.emplace_back();
}

void gtkSection(CodeList& out, bool explicitOn) {
  append(out, {";-GTK Section", "  gtk_init_(0,0)", "  gdk_init_(0,0)", ""});
  // With EnableExplicit every variable must be declared, so the GTK variables are written as
  // Global declarations; otherwise they are plain lines.
  if (explicitOn)
    append(out, {"  Global GtkTextBuffer, *buffer", "  Global color.GdkColor", "  Global start.GtkTextIter",
                 "  Global ende.GtkTextIter"});
  else
    append(out, {"  GtkTextBuffer *buffer", "  color.GdkColor", "  start.GtkTextIter", "  ende.GtkTextIter"});
  out.emplace_back();
  out.emplace_back("  ImportC \"\"");
  // The parameter names are GDK's and GTK's own.
  static const char* const imports[][2] = {
      {"gdk_color_parse_(spec.p-Ascii, *color.GdkColor)", "gdk_color_parse"},
      {"gtk_widget_modify_bg_(*buffer.GtkTextBuffer, state, *color.p-Ascii)", "gtk_widget_modify_bg"},
      {"gtk_widget_modify_fg_(*buffer.GtkTextBuffer, state, *color.p-Ascii)", "gtk_widget_modify_fg"},
      {"gtk_widget_modify_text_(*buffer.GtkTextBuffer, state, *color.p-Ascii)", "gtk_widget_modify_text"},
      {"gtk_text_buffer_create_tag_(*buffer.GtkTextBuffer,tag_name.p-Ascii,first_property_name.p-ascii,"
       "tag_value.p-Ascii ,null=0)",
       "gtk_text_buffer_create_tag"},
      {"gtk_text_buffer_apply_tag_by_name_(*buffer.GtkTextBuffer, name.p-Ascii,*start,*end)",
       "gtk_text_buffer_apply_tag_by_name"},
  };
  // Each import line pairs the underscore-suffixed name the code calls with the library symbol it
  // binds, as in "    gdk_color_parse_(...) As \"gdk_color_parse\"".
  for (const auto& imp : imports) out.push_back(std::string("    ") + imp[0] + " As \"" + imp[1] + "\"");
  append(out, {"  EndImport", ""});
}

// The Windows group is always written, even empty; menu bars appear only when some menu item
// exists, and toolbars only when some button exists, so a bar without entries declares no
// constant.
void enumeration(CodeList& out, const HeadLists& l, bool gadgetFont) {
  append(out, {";- Enumeration Velmora", "Enumeration", "; Windows"});
  out.insert(out.end(), l.Windows.begin(), l.Windows.end());
  if (!l.MenuItems.empty()) {
    out.emplace_back("; Menue");
    for (const std::string& e : l.Menus) out.push_back(" " + e);
    for (const std::string& e : l.MenuItems) out.push_back(" " + e);
  }
  if (!l.ToolBarButtons.empty()) {
    out.emplace_back("; ToolBar");
    for (const std::string& e : l.ToolBars) out.push_back(" " + e);
    for (const std::string& e : l.ToolBarButtons) out.push_back("   " + e);
  }
  if (!l.Gadgets.empty()) {
    out.emplace_back("; Gadget");
    out.insert(out.end(), l.Gadgets.begin(), l.Gadgets.end());
  }
  if (!l.StatusBars.empty()) {
    out.emplace_back("; StatusBar");
    out.insert(out.end(), l.StatusBars.begin(), l.StatusBars.end());
  }
  if (!l.ImageLabels.empty()) {
    out.emplace_back("; Image");
    for (const std::string& label : l.ImageLabels) out.push_back("  #" + label);
  }
  // Additional fonts are enumerated only with the gadget-font option, the same condition under
  // which fontLines loads them.
  if (gadgetFont && !l.Fonts.empty()) {
    out.emplace_back("; Font");
    for (const std::string& name : l.Fonts) out.push_back("  #" + name);
  }
  // #GadgetFont is always the last constant, after any additional fonts.
  if (gadgetFont) append(out, {"; Basic Font for Gadgets!", "  #GadgetFont"});
  append(out, {"EndEnumeration", ";- Enumeration Velmora finished", ""});
}

void fontLines(CodeList& out, const HeadLists& l, const CodeOptions& o, const ProjectView& p) {
  out.emplace_back("; Font to use for all gadgets in program, except where another font is used explicitly");
  // The font size option is text, turned into a number through pb::Val before it is written.
  out.push_back("If LoadFont(#GadgetFont, " + StringLiteral(o.GadgetFontName) + ", " + Dec(pb::Val(o.GadgetFontSize)) +
                ", " + Dec(o.GadgetFontStyle) + ")");
  append(out,
         {"  If IsFont(#GadgetFont)", "    SetGadgetFont(#PB_Default, FontID(#GadgetFont))", "  EndIf", "EndIf", ""});
  // l.Fonts only decides whether additional font lines are written; the lines themselves come from
  // p.Fonts in its list order.
  if (l.Fonts.empty()) return;
  out.emplace_back("; Additional Fonts");
  for (const FontEntry& f : p.Fonts)
    out.push_back("If LoadFont(#" + f.Name + ", " + StringLiteral(f.FontName) + ", " + Dec(f.Size) + ", " +
                  Dec(f.Style) + ") : EndIf");
  out.emplace_back();
}

void includedImages(CodeList& out, const HeadLists& l, const std::string& iconFile) {
  // Built before the branches because both the image branch and the icon-only branch write the
  // same line.
  const std::string iconLine = "  IncludeBinary " + StringLiteral(iconFile);
  if (!l.ImageLabels.empty()) {
    append(out, {"; Included Images", "DataSection"});
    // The icon's WindowIcon label, when present, comes before the other images in the DataSection.
    if (!iconFile.empty()) {
      out.emplace_back("  WindowIcon:");
      out.push_back(iconLine);
    }
    for (std::size_t i = 0; i < l.ImageLabels.size(); ++i) {
      out.push_back("  " + l.ImageLabels[i] + ":");
      out.push_back("  IncludeBinary " + StringLiteral(l.ImageFiles[i]));
    }
    append(out, {"EndDataSection", "", "; Loaded Image Decoder"});
    // Extensions are compared exactly: a.JPG or a.jpeg load no decoder.
    bool png = false, jpg = false, tif = false;
    // The icon is checked first, and the three flags let each decoder appear once: icon "a.png"
    // with images "b.png" and "c.jpg" gives UsePNGImageDecoder() once and UseJPEGImageDecoder()
    // once.
    if (pb::GetExtensionPart(iconFile) == "png") {
      out.emplace_back("UsePNGImageDecoder()");
      png = true;
    }
    for (const std::string& file : l.ImageFiles) {
      const std::string ext = pb::GetExtensionPart(file);
      if (ext == "png" && !png) {
        out.emplace_back("UsePNGImageDecoder()");
        png = true;
      } else if (ext == "jpg" && !jpg) {
        out.emplace_back("UseJPEGImageDecoder()");
        jpg = true;
      } else if (ext == "tif" && !tif) {
        out.emplace_back("UseTIFFImageDecoder()");
        tif = true;
      }
    }
  } else if (!iconFile.empty()) {
    append(out, {"; Included Images", "DataSection", "  WindowIcon:"});
    out.push_back(iconLine);
    // With only an icon, the PNG decoder is written whatever the icon's extension.
    append(out, {"EndDataSection", "", "; Loaded Image Decoder", "UsePNGImageDecoder()"});
  }
  // The blank line is written even when neither images nor an icon produced anything.
  out.emplace_back();
}

void helperProcedures(CodeList& out, const HeadLists& l, bool icon) {
  // AddWindowIcon is written only when a window icon file is set, as AppendHeader passes.
  if (icon)
    append(out, {"Procedure AddWindowIcon(WinID, IconID)", "     CompilerSelect  #PB_Compiler_OS",
                 "          CompilerCase  #PB_OS_Linux", "               gtk_window_set_icon_(WinID, IconID)",
                 "          CompilerCase #PB_OS_Windows",
                 "               SendMessage_(WinID,#WM_SETICON,#False,IconID)", "          CompilerCase #PB_OS_MacOS",
                 "               ; :?:", "     CompilerEndSelect", "EndProcedure", ""});
  // The Windows variant's name has a capital G; PureBasic ignores the case
  // of procedure names, and existing files carry it so.
  if (l.BackgroundImage)
    append(out, {"CompilerIf #PB_Compiler_OS = #PB_OS_Linux",
                 "  Procedure SetWindowBackgroundImage(hWnd.I, hImage.I)",
                 "    Protected *Background",
                 "    Protected FixedBox.I",
                 "    Protected *Style.GtkStyle",
                 "",
                 "    gdk_pixbuf_render_pixmap_and_mask_(hImage, @*Background, 0, 0)",
                 "    *Style = gtk_style_new_()",
                 "    *Style\\bg_pixmap[0] = *Background",
                 "    FixedBox = g_list_nth_data_(gtk_container_get_children_(gtk_bin_get_child_(hWnd)), 0)",
                 "    gtk_widget_set_style_(FixedBox, *Style)",
                 "  EndProcedure",
                 "",
                 "CompilerElseIf #PB_Compiler_OS = #PB_OS_Windows",
                 "  Procedure SetWindowBackGroundImage(hWnd, hImage)",
                 "    SetClassLongPtr_(hWnd, #GCL_HBRBACKGROUND, CreatePatternBrush_(hImage))",
                 "    InvalidateRect_(hWnd, 0, #True)",
                 "  EndProcedure",
                 "CompilerEndIf",
                 ""});
  // SwapBR is always written: bswap reverses the four bytes and ror moves them right by one byte,
  // so $00112233 becomes $33221100 and then $00332211, swapping the outer two colour bytes.
  append(out, {"Procedure SwapBR(Color)", "  !mov eax, [p.v_Color]", "  !bswap eax", "  !ror eax, 8",
               "  ProcedureReturn", "EndProcedure", ""});
  if (l.Scintilla) append(out, {"InitScintilla()", ""});
}

}  // namespace

void CodeGenerator::AppendHeader(CodeList& out) const {
  const Index& x = *index_;
  // The lists are collected once and shared by the enumeration, font, image and helper steps
  // below.
  const HeadLists l = collect(x.Project, x.Options.ImageDirectory);
  // The option is text; any value whose number is not zero turns EnableExplicit on.
  const bool explicitOn = pb::Val(x.Options.EnableExplicitOption) != 0;
  // Compared as exact text: only "1" enables the gadget font, not "01" or " 1".
  const bool gadgetFont = x.Options.UseGadgetFont == "1";

  commentBox(out, x.BoxTexts);
  // EnableExplicit comes right after the comment box, ahead of the GTK section, whose declarations
  // it governs.
  if (explicitOn) append(out, {"EnableExplicit", ""});
  // Case-sensitive on purpose: only ".pb" files get the GTK section, ".pbi"
  // and ".PB" do not.
  if (pb::GetExtensionPart(x.Target.CodeFile) == "pb" || pb::GetExtensionPart(x.Target.ViewerFile) == "pb")
    gtkSection(out, explicitOn);
  // The enumeration must come before fontLines and the DataSection, since LoadFont and the image
  // labels use the constants it declares.
  enumeration(out, l, gadgetFont);
  if (gadgetFont) fontLines(out, l, x.Options, x.Project);
  includedImages(out, l, x.Target.WindowIconFile);
  // Helpers come last; the icon flag follows the same icon file that decided the WindowIcon label.
  helperProcedures(out, l, !x.Target.WindowIconFile.empty());
}
