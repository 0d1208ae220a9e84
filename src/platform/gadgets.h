// Numbered gadgets.
//
// Every creation command takes the number, x, y, width and height in the
// current gadget list, then the arguments of its kind. It returns the
// number for PB_Any, else the GadgetID as an integer; 0 when the gadget
// cannot be made (then nothing is left, and an old gadget of that number is
// gone all the same). Creating queues no events.
//
// GadgetID and the "event" signal: the GtkWidget that GadgetID returns (the
// creation result for a given number) receives every mouse button press
// and release made anywhere on the gadget through its GTK "event" signal,
// before the gadget handles it, also for kinds without a window of their
// own (text, frame, image: they sit in an event box, which is the
// GadgetID) and for kinds whose inner widgets keep presses to themselves
// (combo boxes, date, IP address, editors, lists, trees, explorers,
// Scintilla): the layer passes those presses on to the GadgetID's "event"
// signal. A handler that returns FALSE lets the gadget go on normally.
// Presses stop at the gadget: they do not reach a container or window the
// gadget lies in.
//
// GadgetID by kind: the GtkButton/GtkToggleButton (button, button image;
// gtk_widget_modify_bg on it colours the button), the GtkEntry (string),
// the GtkTreeView (list view, list icon, tree, explorer list and tree), the
// GtkTextView (editor), the GtkComboBox (combo box, explorer combo), the
// GtkNotebook (panel), the GtkPaned (splitter), the GtkSpinButton, the
// GtkCalendar, the scrollbar or scale, the GtkDrawingArea (canvas, OpenGL),
// the Scintilla widget, the web view, and a GtkEventBox for text, frame,
// image, hyperlink, container, date, IP address and progress bar.
#pragma once

#include <cstdint>
#include <string>

#include "platform/objects.h"

typedef struct _GtkWidget GtkWidget;
typedef struct _GdkPixbuf GdkPixbuf;
typedef struct _PangoFontDescription PangoFontDescription;

namespace pb {

// GadgetType results.
constexpr int64_t PB_GadgetType_Button = 1;
constexpr int64_t PB_GadgetType_String = 2;
constexpr int64_t PB_GadgetType_Text = 3;
constexpr int64_t PB_GadgetType_CheckBox = 4;
constexpr int64_t PB_GadgetType_Option = 5;
constexpr int64_t PB_GadgetType_ListView = 6;
constexpr int64_t PB_GadgetType_Frame = 7;
constexpr int64_t PB_GadgetType_ComboBox = 8;
constexpr int64_t PB_GadgetType_Image = 9;
constexpr int64_t PB_GadgetType_HyperLink = 10;
constexpr int64_t PB_GadgetType_Container = 11;
constexpr int64_t PB_GadgetType_ListIcon = 12;
constexpr int64_t PB_GadgetType_IPAddress = 13;
constexpr int64_t PB_GadgetType_ProgressBar = 14;
constexpr int64_t PB_GadgetType_ScrollBar = 15;
constexpr int64_t PB_GadgetType_ScrollArea = 16;
constexpr int64_t PB_GadgetType_TrackBar = 17;
constexpr int64_t PB_GadgetType_Web = 18;
constexpr int64_t PB_GadgetType_ButtonImage = 19;
constexpr int64_t PB_GadgetType_Calendar = 20;
constexpr int64_t PB_GadgetType_Date = 21;
constexpr int64_t PB_GadgetType_Editor = 22;
constexpr int64_t PB_GadgetType_ExplorerList = 23;
constexpr int64_t PB_GadgetType_ExplorerTree = 24;
constexpr int64_t PB_GadgetType_ExplorerCombo = 25;
constexpr int64_t PB_GadgetType_Spin = 26;
constexpr int64_t PB_GadgetType_Tree = 27;
constexpr int64_t PB_GadgetType_Panel = 28;
constexpr int64_t PB_GadgetType_Splitter = 29;
constexpr int64_t PB_GadgetType_Scintilla = 31;
constexpr int64_t PB_GadgetType_Canvas = 33;
constexpr int64_t PB_GadgetType_OpenGL = 34;

// Creation flags, by kind.
constexpr int64_t PB_Button_Right = 1, PB_Button_Left = 2, PB_Button_Toggle = 4, PB_Button_Default = 8,
                  PB_Button_MultiLine = 16;
constexpr int64_t PB_Calendar_Borderless = 1;
constexpr int64_t PB_Canvas_Border = 1, PB_Canvas_ClipMouse = 2, PB_Canvas_Keyboard = 4, PB_Canvas_DrawFocus = 12;
constexpr int64_t PB_CheckBox_Right = 1, PB_CheckBox_Center = 2;
constexpr int64_t PB_ComboBox_Editable = 1, PB_ComboBox_LowerCase = 2, PB_ComboBox_UpperCase = 4, PB_ComboBox_Image = 8;
constexpr int64_t PB_Container_BorderLess = 0, PB_Container_Flat = 1, PB_Container_Raised = 2, PB_Container_Single = 4,
                  PB_Container_Double = 8;
constexpr int64_t PB_Date_UpDown = 1, PB_Date_CheckBox = 2;
constexpr int64_t PB_Editor_ReadOnly = 1, PB_Editor_WordWrap = 2;
constexpr int64_t PB_Explorer_NoMyDocuments = 1, PB_Explorer_NoFiles = 2, PB_Explorer_NoDriveRequester = 4,
                  PB_Explorer_AutoSort = 8, PB_Explorer_BorderLess = 16, PB_Explorer_AlwaysShowSelection = 32,
                  PB_Explorer_NoParentFolder = 64, PB_Explorer_NoFolders = 128, PB_Explorer_NoDirectoryChange = 256,
                  PB_Explorer_NoSort = 512, PB_Explorer_MultiSelect = 1024, PB_Explorer_GridLines = 2048,
                  PB_Explorer_HeaderDragDrop = 4096, PB_Explorer_FullRowSelect = 8192, PB_Explorer_NoLines = 16384,
                  PB_Explorer_NoButtons = 32768, PB_Explorer_DrivesOnly = 65536, PB_Explorer_Editable = 131072;
constexpr int64_t PB_HyperLink_Underline = 1;
constexpr int64_t PB_Image_Border = 1;
constexpr int64_t PB_ListIcon_MultiSelect = 1, PB_ListIcon_CheckBoxes = 2, PB_ListIcon_GridLines = 4;
constexpr int64_t PB_ListView_Multiselect = 1, PB_ListView_Clickselect = 2;
constexpr int64_t PB_OpenGL_Keyboard = 4;
constexpr int64_t PB_ProgressBar_Smooth = 0, PB_ProgressBar_Vertical = 1;
constexpr int64_t PB_ScrollArea_Flat = 1, PB_ScrollArea_Raised = 2, PB_ScrollArea_Single = 4,
                  PB_ScrollArea_BorderLess = 8, PB_ScrollArea_Center = 16;
constexpr int64_t PB_ScrollBar_Vertical = 1;
constexpr int64_t PB_Spin_ReadOnly = 4, PB_Spin_Numeric = 8;
constexpr int64_t PB_Splitter_Vertical = 1, PB_Splitter_Separator = 2, PB_Splitter_FirstFixed = 4,
                  PB_Splitter_SecondFixed = 8;
constexpr int64_t PB_String_Password = 1, PB_String_ReadOnly = 2, PB_String_UpperCase = 4, PB_String_LowerCase = 8,
                  PB_String_Numeric = 16, PB_String_BorderLess = 32;
constexpr int64_t PB_Text_Right = 1, PB_Text_Center = 2, PB_Text_Border = 4;
constexpr int64_t PB_TrackBar_Ticks = 1, PB_TrackBar_Vertical = 2;
constexpr int64_t PB_Tree_NoLines = 1, PB_Tree_NoButtons = 2, PB_Tree_CheckBoxes = 4;

// SetGadgetColor types.
constexpr int64_t PB_Gadget_FrontColor = 1;
constexpr int64_t PB_Gadget_BackColor = 2;
constexpr int64_t PB_Gadget_LineColor = 3;
constexpr int64_t PB_Gadget_TitleFrontColor = 4;
constexpr int64_t PB_Gadget_TitleBackColor = 5;
constexpr int64_t PB_Gadget_GrayTextColor = 6;

// Item states.
constexpr int64_t PB_Tree_Selected = 1, PB_Tree_Expanded = 2, PB_Tree_Checked = 4, PB_Tree_Collapsed = 8;
constexpr int64_t PB_ListIcon_Selected = 1, PB_ListIcon_Checked = 2;

// Gadget attributes (Get/SetGadgetAttribute), by kind.
constexpr int64_t PB_ScrollArea_InnerWidth = 1, PB_ScrollArea_InnerHeight = 2, PB_ScrollArea_X = 3, PB_ScrollArea_Y = 4,
                  PB_ScrollArea_ScrollStep = 5;
constexpr int64_t PB_ProgressBar_Minimum = 1, PB_ProgressBar_Maximum = 2;
constexpr int64_t PB_TrackBar_Minimum = 1, PB_TrackBar_Maximum = 2;
constexpr int64_t PB_ScrollBar_Minimum = 1, PB_ScrollBar_Maximum = 2, PB_ScrollBar_PageLength = 3;
constexpr int64_t PB_Spin_Minimum = 1, PB_Spin_Maximum = 2;
constexpr int64_t PB_Splitter_FirstMinimumSize = 1, PB_Splitter_SecondMinimumSize = 2, PB_Splitter_FirstGadget = 3,
                  PB_Splitter_SecondGadget = 4;
// Editor attributes are the flag bits (PB_Editor_ReadOnly, PB_Editor_WordWrap);
// several may be given at once, the value sets them all.

// Item attributes (Get/SetGadgetItemAttribute).
constexpr int64_t PB_ListIcon_ColumnWidth = 1;
constexpr int64_t PB_Tree_SubLevel = 1;

// Web gadget states.
constexpr int64_t PB_Web_Back = 1, PB_Web_Forward = 2, PB_Web_Stop = 3, PB_Web_Refresh = 4;

// GadgetWidth/GadgetHeight modes: the current size, or the size the
// gadget's contents need (its text, for example).
constexpr int64_t PB_Gadget_ActualSize = 0;
constexpr int64_t PB_Gadget_RequiredSize = 1;

// --- creation -----------------------------------------------------------

int64_t ButtonGadget(int64_t number, int64_t x, int64_t y, int64_t width, int64_t height, const std::string& text,
                     int64_t flags = 0);
int64_t ButtonImageGadget(int64_t number, int64_t x, int64_t y, int64_t width, int64_t height, GdkPixbuf* image,
                          int64_t flags = 0);
int64_t CalendarGadget(int64_t number, int64_t x, int64_t y, int64_t width, int64_t height, int64_t date = 0,
                       int64_t flags = 0);
int64_t CanvasGadget(int64_t number, int64_t x, int64_t y, int64_t width, int64_t height, int64_t flags = 0);
int64_t CheckBoxGadget(int64_t number, int64_t x, int64_t y, int64_t width, int64_t height, const std::string& text,
                       int64_t flags = 0);
int64_t ComboBoxGadget(int64_t number, int64_t x, int64_t y, int64_t width, int64_t height, int64_t flags = 0);
// Opens its gadget list (CloseGadgetList returns to the previous one).
int64_t ContainerGadget(int64_t number, int64_t x, int64_t y, int64_t width, int64_t height, int64_t flags = 0);
// An empty mask gives "%yyyy/%mm/%dd %hh:%ii". Dates are seconds since
// 1970-01-01 of local time (as Date gives them); 0 shows today.
int64_t DateGadget(int64_t number, int64_t x, int64_t y, int64_t width, int64_t height, const std::string& mask = "",
                   int64_t date = 0, int64_t flags = 0);
int64_t EditorGadget(int64_t number, int64_t x, int64_t y, int64_t width, int64_t height, int64_t flags = 0);
int64_t ExplorerComboGadget(int64_t number, int64_t x, int64_t y, int64_t width, int64_t height,
                            const std::string& path, int64_t flags = 0);
int64_t ExplorerListGadget(int64_t number, int64_t x, int64_t y, int64_t width, int64_t height, const std::string& path,
                           int64_t flags = 0);
int64_t ExplorerTreeGadget(int64_t number, int64_t x, int64_t y, int64_t width, int64_t height, const std::string& path,
                           int64_t flags = 0);
int64_t FrameGadget(int64_t number, int64_t x, int64_t y, int64_t width, int64_t height, const std::string& text,
                    int64_t flags = 0);
// color is 0xBBGGRR.
int64_t HyperLinkGadget(int64_t number, int64_t x, int64_t y, int64_t width, int64_t height, const std::string& text,
                        int64_t color, int64_t flags = 0);
int64_t ImageGadget(int64_t number, int64_t x, int64_t y, int64_t width, int64_t height, GdkPixbuf* image,
                    int64_t flags = 0);
int64_t IPAddressGadget(int64_t number, int64_t x, int64_t y, int64_t width, int64_t height);
// The first column's title and width are given here.
int64_t ListIconGadget(int64_t number, int64_t x, int64_t y, int64_t width, int64_t height, const std::string& title,
                       int64_t titleWidth, int64_t flags = 0);
int64_t ListViewGadget(int64_t number, int64_t x, int64_t y, int64_t width, int64_t height, int64_t flags = 0);
// Returns 0 when the display has no OpenGL (GLX).
int64_t OpenGLGadget(int64_t number, int64_t x, int64_t y, int64_t width, int64_t height, int64_t flags = 0);
// Option gadgets created one after the other in one gadget list form a
// group; none is chosen at first.
int64_t OptionGadget(int64_t number, int64_t x, int64_t y, int64_t width, int64_t height, const std::string& text);
// Opens its gadget list; AddGadgetItem then adds a tab and makes that
// tab's list current.
int64_t PanelGadget(int64_t number, int64_t x, int64_t y, int64_t width, int64_t height);
int64_t ProgressBarGadget(int64_t number, int64_t x, int64_t y, int64_t width, int64_t height, int64_t minimum,
                          int64_t maximum, int64_t flags = 0);
// Opens its gadget list, an inner area of innerWidth x innerHeight.
int64_t ScrollAreaGadget(int64_t number, int64_t x, int64_t y, int64_t width, int64_t height, int64_t innerWidth,
                         int64_t innerHeight, int64_t scrollStep = 10, int64_t flags = 0);
int64_t ScrollBarGadget(int64_t number, int64_t x, int64_t y, int64_t width, int64_t height, int64_t minimum,
                        int64_t maximum, int64_t pageLength, int64_t flags = 0);
int64_t SpinGadget(int64_t number, int64_t x, int64_t y, int64_t width, int64_t height, int64_t minimum,
                   int64_t maximum, int64_t flags = 0);
// Takes the two existing gadgets into its two panes; freeing the splitter
// frees them too.
int64_t SplitterGadget(int64_t number, int64_t x, int64_t y, int64_t width, int64_t height, int64_t gadget1,
                       int64_t gadget2, int64_t flags = 0);
int64_t StringGadget(int64_t number, int64_t x, int64_t y, int64_t width, int64_t height, const std::string& text,
                     int64_t flags = 0);
int64_t TextGadget(int64_t number, int64_t x, int64_t y, int64_t width, int64_t height, const std::string& text,
                   int64_t flags = 0);
int64_t TrackBarGadget(int64_t number, int64_t x, int64_t y, int64_t width, int64_t height, int64_t minimum,
                       int64_t maximum, int64_t flags = 0);
int64_t TreeGadget(int64_t number, int64_t x, int64_t y, int64_t width, int64_t height, int64_t flags = 0);
// A socket that the helper program VelmoraWebView fills with its web view
// once the gadget is realized (webview.h); the gadget is made also when
// the helper is missing, and then stays blank.
int64_t WebGadget(int64_t number, int64_t x, int64_t y, int64_t width, int64_t height, const std::string& url,
                  int64_t flags = 0);

// --- gadget lists -------------------------------------------------------

// Makes the window's gadget area the current list (open nested lists are
// forgotten). Returns the WindowID of the list that was current before.
GtkWidget* UseGadgetList(GtkWidget* windowId);
// Makes a container's, scroll area's or panel's list current; for a panel
// with tab >= 0 that tab's list. Returns 0 when there is no such list.
int64_t OpenGadgetList(int64_t gadget, int64_t tab = -1);
// Back to the list that was current before the last Open.
void CloseGadgetList();

// --- common commands --------------------------------------------------------

int64_t IsGadget(int64_t number);
GtkWidget* GadgetID(int64_t number);
int64_t GadgetType(int64_t number);
// Frees the gadget and every gadget inside it (container, panel, scroll
// area, splitter).
void FreeGadget(int64_t number);
int64_t GadgetX(int64_t number);
int64_t GadgetY(int64_t number);
int64_t GadgetWidth(int64_t number, int64_t mode = PB_Gadget_ActualSize);
int64_t GadgetHeight(int64_t number, int64_t mode = PB_Gadget_ActualSize);
// PB_Ignore keeps a coordinate.
void ResizeGadget(int64_t number, int64_t x, int64_t y, int64_t width, int64_t height);
void HideGadget(int64_t number, int64_t state);
void DisableGadget(int64_t number, int64_t state);
void GadgetToolTip(int64_t number, const std::string& text);
// Gadget -1 (PB_Default) sets the font of gadgets created afterwards; a
// font that is freed later is no longer used for new gadgets. Font nullptr
// (or the handle -1) returns to the toolkit's font.
void SetGadgetFont(int64_t number, PangoFontDescription* font);
PangoFontDescription* GetGadgetFont(int64_t number);
// Colour 0xBBGGRR, -1 back to the default.
void SetGadgetColor(int64_t number, int64_t colorType, int64_t color);
int64_t GetGadgetColor(int64_t number, int64_t colorType);
void SetGadgetText(int64_t number, const std::string& text);
std::string GetGadgetText(int64_t number);
void SetGadgetState(int64_t number, int64_t state);
int64_t GetGadgetState(int64_t number);
void SetGadgetData(int64_t number, int64_t value);
int64_t GetGadgetData(int64_t number);
void SetGadgetAttribute(int64_t number, int64_t attribute, int64_t value);
int64_t GetGadgetAttribute(int64_t number, int64_t attribute);
void SetActiveGadget(int64_t number);
// The gadget with the keyboard focus in the active window, -1 none.
int64_t GetActiveGadget();
// The window a gadget belongs to, -1 for an unknown gadget.
int64_t GadgetWindow(int64_t number);

// --- items and columns --------------------------------------------------------

// Position -1 appends. For a tree `flags` is the sub-level; for a panel
// the item is a new tab. List-icon rows take their column texts separated
// by line feeds; on a list-icon gadget item -1 is the column's header.
int64_t AddGadgetItem(int64_t number, int64_t position, const std::string& text, GdkPixbuf* image = nullptr,
                      int64_t flags = 0);
void RemoveGadgetItem(int64_t number, int64_t item);
void ClearGadgetItems(int64_t number);
int64_t CountGadgetItems(int64_t number);
std::string GetGadgetItemText(int64_t number, int64_t item, int64_t column = 0);
void SetGadgetItemText(int64_t number, int64_t item, const std::string& text, int64_t column = 0);
int64_t GetGadgetItemState(int64_t number, int64_t item);
void SetGadgetItemState(int64_t number, int64_t item, int64_t state);
int64_t GetGadgetItemData(int64_t number, int64_t item);
void SetGadgetItemData(int64_t number, int64_t item, int64_t value);
void SetGadgetItemImage(int64_t number, int64_t item, GdkPixbuf* image);
int64_t GetGadgetItemAttribute(int64_t number, int64_t item, int64_t attribute, int64_t column = 0);
void SetGadgetItemAttribute(int64_t number, int64_t item, int64_t attribute, int64_t value, int64_t column = 0);
int64_t AddGadgetColumn(int64_t number, int64_t position, const std::string& title, int64_t width);
void RemoveGadgetColumn(int64_t number, int64_t column);

// Test seam: the next `count` gadget creations fail (return 0, make
// nothing), as a gadget whose toolkit part cannot be made does.
void FailNextGadgetCreations(int count);

}  // namespace pb
