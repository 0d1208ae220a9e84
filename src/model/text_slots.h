// The slots of the text table `Lng` (language.h), named by their English
// text: code writes `Lng[txt::ErrorTitle]`, never a bare slot. Slot 0 is
// always empty; a catalog replaces the texts, never the slots. A new slot
// gets its name here and its place in kTextSlots.
#pragma once

namespace txt {
constexpr int Empty = 0;
constexpr int AboutTitle = 1;
constexpr int Ok = 2;
constexpr int SettingsTitle = 3;
constexpr int Language = 4;
// Settings rows: labels, then (143 up) the titles of their requesters.
constexpr int ColorPickerLabel = 5;
constexpr int PureBasicDirLabel = 6;
constexpr int ProgramDirLabel = 7;
constexpr int ProjectDirLabel = 8;
constexpr int ImageDirLabel = 9;
constexpr int NoEventLoop = 10;       // "Don't create event loop"
constexpr int SelectBaseFont = 11;    // "Select a basic font for all gadgets"
constexpr int ActualFont = 12;        // "Actual Font:"
constexpr int ActualSystemFont = 13;  // "Actual Font: System Font"
constexpr int FontSize = 14;          // "Size:   "
constexpr int Apply = 15;
constexpr int Cancel = 16;
// Save-options dialog.
constexpr int SelectOptions = 17;
constexpr int FileExists = 18;        // "File exists already, select a different Filename"
constexpr int UpdateExceptLoop = 19;  // "Update Code File, except Event Loop"
constexpr int UpdateWithLoop = 20;    // "Update Code File, including Event Loop"
constexpr int OverwriteCode = 21;     // "Overwrite existing Code File"
// Main toolbar tooltips.
constexpr int TipDelete = 22;
constexpr int TipNewForm = 23;
constexpr int TipMenuBuilder = 24;
constexpr int TipToolBarBuilder = 25;
constexpr int TipStatusBarBuilder = 26;
constexpr int TipViewCode = 27;
constexpr int TipPureBasic = 28;
constexpr int TipSaveCode = 29;
// Builders.
constexpr int MenuBuilderTitle = 30;
constexpr int EnterMenuText = 31;
constexpr int ChangeId = 32;
constexpr int Add = 33;
constexpr int Delete = 34;
constexpr int Insert = 35;
constexpr int Replace = 36;
constexpr int Title = 37;
constexpr int Item = 38;
constexpr int Sub = 39;
constexpr int Close = 40;
constexpr int Bar = 41;
constexpr int Up = 42;
constexpr int Down = 43;
constexpr int Icon = 44;
constexpr int ModernLook = 45;
constexpr int Shortcut = 46;
constexpr int DeleteAll = 47;
constexpr int ToolBarBuilderTitle = 48;
constexpr int Images = 49;  // "         Images"
constexpr int ToolTip = 50;
constexpr int StandardIcon = 51;
constexpr int UserIcon = 52;
constexpr int SeparationBar = 53;
constexpr int Toggle = 54;
// Names of the standard toolbar icons.
constexpr int IconNew = 55;
constexpr int IconOpen = 56;
constexpr int IconSave = 57;
constexpr int IconPrint = 58;
constexpr int IconPrintPreview = 59;
constexpr int IconFind = 60;
constexpr int IconCut = 61;
constexpr int IconCopy = 62;
constexpr int IconPaste = 63;
constexpr int IconUndo = 64;
constexpr int IconRedo = 65;
constexpr int Properties = 66;  // also the properties window's title
constexpr int IconHelp = 67;
constexpr int StatusBarBuilderTitle = 68;
constexpr int FieldWidth = 69;  // "     Width"
constexpr int EnterTextOrImage = 70;
constexpr int Image = 71;
constexpr int ProgressBar = 72;
constexpr int MinMax = 73;
constexpr int Ignore = 74;
constexpr int NoBorder = 75;
constexpr int Raised = 76;
constexpr int Standard = 77;
constexpr int Centered = 78;
constexpr int Right = 79;
// Tool windows and the property panel.
constexpr int GadgetSelectorTitle = 80;
constexpr int GadgetsTitle = 81;
constexpr int GadgetList = 82;  // "Gadgetlist", the toolbox's tab
constexpr int General = 83;
constexpr int Ident = 84;
constexpr int Caption = 85;
constexpr int Min = 86;
constexpr int Max = 87;
constexpr int Width = 88;
constexpr int Height = 89;
constexpr int Disabled = 90;
constexpr int Invisible = 91;
constexpr int SplitterPosition = 92;
constexpr int FirstColumnWidth = 93;
constexpr int Flags = 94;
constexpr int Items = 95;
constexpr int Text = 96;
constexpr int Sublevel = 97;
constexpr int ColumnsItems = 98;       // "Columns - Items"
constexpr int ImagesFonts = 99;        // "Images&Fonts"
constexpr int ImagesFontsLabel = 100;  // "Images&&Fonts", the "&" escaped for a label
constexpr int BackgroundImage = 101;   // "Window Background Image"
constexpr int Image1 = 102;
constexpr int Image2 = 103;
constexpr int SelectNewFont = 104;
constexpr int CancelFont = 105;
constexpr int SelectLoadedFont = 106;
constexpr int SelectFont = 107;
constexpr int Extra = 108;
constexpr int ToolTipText = 109;
constexpr int Directory = 110;
constexpr int AlignResize = 111;       // "Align & Resize Gadgets"
constexpr int AlignResizeLabel = 112;  // "Align && Resize Gadgets"
constexpr int Colours = 113;
constexpr int BaseColour = 114;
constexpr int PrelightColour = 115;
constexpr int ActiveColour = 116;
constexpr int ForegroundColour = 117;
constexpr int ForegroundTextColour = 118;
constexpr int BackgroundTextColour = 119;
constexpr int ToolBox = 120;
constexpr int DeleteGadget = 121;
constexpr int CreateNewForm = 122;
constexpr int ViewCode = 123;
constexpr int ViewerTitle = 124;
constexpr int CodeViewerTitle = 125;
// Message titles.
constexpr int WarningTitle = 126;  // "Warning!!!"
constexpr int ErrorTitle = 127;    // "Error"
constexpr int MissingFile = 128;   // "Missing File!"
// The About window's text, in order.
constexpr int AboutTagline = 129;
constexpr int AboutStory1 = 130, AboutStory2 = 131, AboutStory3 = 132, AboutStory4 = 133, AboutStory5 = 134,
              AboutStory6 = 135;
constexpr int AboutRequires = 136;
constexpr int AboutLastUpdate = 137;
// Requester titles and the Settings tree.
constexpr int SaveProjectTitle = 138;
constexpr int OpenProjectTitle = 139;
constexpr int LoadFont = 140;
constexpr int DirsPrograms = 141;  // "Directories & Programs"
constexpr int Options = 142;
constexpr int ChooseColorPicker = 143;
constexpr int ChoosePureBasicDir = 144;
constexpr int ChooseProgramDir = 145;  // "Choose your Working Directory"
constexpr int ChooseProjectDir = 146;
constexpr int ChooseImageDir = 147;
// The main menu.
constexpr int MenuProject = 148;
constexpr int MenuNewProject = 149;
constexpr int MenuLoadProject = 150;
constexpr int MenuSaveProject = 151;
constexpr int MenuSaveProjectAs = 152;
constexpr int MenuExit = 153;
constexpr int MenuTools = 154;
constexpr int MenuCodeViewer = 155;
constexpr int MenuCreateCode = 156;
constexpr int MenuMenuBuilder = 157;
constexpr int MenuToolBarBuilder = 158;
constexpr int MenuStatusBarBuilder = 159;
constexpr int MenuColorPicker = 160;
constexpr int MenuRefreshAll = 161;
constexpr int MenuInfo = 162;
constexpr int MenuAbout = 163;
constexpr int MenuHelp = 164;
// Status-bar builder list headers.
constexpr int TypeHeader = 165;         // " Type"
constexpr int TextOrImageHeader = 166;  // "          Text or Image"
constexpr int StyleHeader = 167;        // "  Style"
constexpr int UpdateForm = 168;         // "Update Form", measured for the canvas
constexpr int WithRightClick = 169;
constexpr int EnterMozPath = 170;  // "Please enter path to << libgtkembedmoz.so >>"
// Calendar and date gadgets' colour labels.
constexpr int BackgroundMonthTitle = 171;
constexpr int OtherMonth = 172;
constexpr int TextColourDays = 173;
constexpr int TextColourMonthTitle = 174;
constexpr int Column = 175;
constexpr int DeleteItem = 176;
// The four comment lines at the head of generated code.
constexpr int CodeNote1 = 177, CodeNote2 = 178, CodeNote3 = 179, CodeNote4 = 180;
constexpr int Information = 181;
constexpr int SaveCode = 182;
constexpr int SelectProgramIcon = 183;
constexpr int SelectCodeFile = 184;
constexpr int SelectImageFor = 185;
constexpr int SelectToolBarImage = 186;  // "Select image for <<   ToolBar   >>"
constexpr int SelectImage = 187;
constexpr int ChangeOrder = 188;
constexpr int SelectFirstGadget = 189;   // "Select 1. Gadget"
constexpr int ErrorBang = 190;           // "Error!"
constexpr int SelectSecondGadget = 191;  // "Select 2. Gadget"
constexpr int TooManyGadgets = 192;
constexpr int TwoGadgetsSelected = 193;
constexpr int CautionViewer = 194;  // "!!!Caution!!! If no gadget is selected within the VIEWER window,"
constexpr int NoCodeFile = 195;     // "No codefile found! Please save your form as PB-code first."
constexpr int NoPureBasic = 196;    // "Could not find PureBasic!"
constexpr int NoHelpFile = 197;     // "Sorry, no HelpFile found!"
constexpr int CannotCreateProject = 198;
constexpr int CannotOpenProject = 199;
constexpr int CannotLoadFont = 200;
constexpr int StyleLabel = 201;           // "Style:  "
constexpr int UpdateFormButton = 202;     // "Update Form   ", drawn on the canvas
constexpr int NoMozEmbed = 203;           // "Gtk Mozilla Embedding Widget not found!"
constexpr int ItemDeleteWarning = 204;    // "Item and all gadgets placed on this item will be deleted!!!"
constexpr int NoGadgetsContinue = 205;    // "No gadgets have been defined. Continue anyway?"
constexpr int SaveCodeTitle = 206;        // "Save Code "
constexpr int NothingAddedRemoved = 207;  // "No objects have been added or removed"
constexpr int OriginalCodeFile = 208;     // "Your original code file "
constexpr int CannotSaveCode = 209;       // "Could not save code file "
constexpr int SelectedCodeFile = 210;     // "It seems, the selected PureBasic code file"
constexpr int NoItemSelected = 211;
constexpr int Separator = 212;  // "   Separator"
constexpr int CannotMoveGadget = 213;
constexpr int GadgetNotAvailable = 214;       // "Sorry, this Gadget is not available with Velmora."
constexpr int PlaceTwoGadgets = 215;          // "Please place at least 2 gadget on your window"
constexpr int SaveProjectQuestion = 216;      // "Save Project?"
constexpr int TwoSelectableNeeded = 217;      // "At least 2 selecteable gadgets are needed."
constexpr int FormDeleteWarning = 218;        // "your form with ALL gadgets will be deleted!!! Continue?"
constexpr int CodeNotAltered = 219;           // "Therefore your codefile will not be altered!"
constexpr int WillBeSavedAs = 220;            // " will be saved as "
constexpr int NotCompatible = 221;            // "is not compatible with this version of Velmora!"
constexpr int WantToContinue = 222;           // "Do you want To Continue?"
constexpr int NameNotValid = 223;             // "PureBasic cannot take this name: "
constexpr int NameUsedTwice = 224;            // "This name is used twice (...): "
constexpr int NamesChanged = 225;             // "These names were changed so that the code compiles:"
constexpr int DeleteGadgetQuestion = 226;     // "The gadget %1 will be deleted. Continue?"
constexpr int DeleteFormQuestion = 227;       // "The form %1 and the %2 gadgets on it will be deleted. Continue?"
constexpr int ChooseMenuMode = 228;           // "First choose what to add: Title, Item, Sub, Close or Bar."
constexpr int DragSplitterNow = 229;          // "Now drag Ok or the Splitter onto the form"
constexpr int FileLeftAsItIs = 230;           // "The file is left as it is: "
constexpr int EnumerationMarkersWrong = 231;  // "its enumeration markers are missing, doubled or ..."
constexpr int FirstBlockEndWrong = 232;       // "the end marker of the first manual block is ..."
constexpr int FirstBlockDoubled = 233;        // "the first manual block is doubled or its ..."
constexpr int FirstBlockStartMissing = 234;   // "the start marker of the first manual block is missing"
constexpr int FirstBlockStartMissingBeforeProcedures = 235;  // "the start marker of the first manual block is ..."
constexpr int SecondBlockStartWrong = 236;                   // "the start marker of the second manual block is ..."
constexpr int SecondBlockEndWrong = 237;                     // "the end marker of the second manual block is ..."
constexpr int ProcedureCut = 238;                            // "the procedure starting at line %1 is cut"
constexpr int LineOutsideBlocks = 239;                       // "line %1 (%2) lies outside the manual blocks and ..."
constexpr int LineAt = 240;                                  // "line %1: "
constexpr int OutsideCompilerBlock = 241;                    // "%1 outside CompilerIf or CompilerSelect"
constexpr int DoesNotCloseBlock = 242;                       // "%1 does not close the block it stands in"
constexpr int WithoutIf = 243;                               // "%1 without If"
constexpr int ElseAfterElse = 244;                           // "ElseIf or Else after Else"
constexpr int EndIfWithoutIf = 245;                          // "EndIf without If"
constexpr int ChainTwice = 246;                              // "the event loop holds the chain ending \"%1\" twice"
constexpr int CaseOutsideSelect = 247;                       // "Case outside Select"
constexpr int CaseTwice = 248;                               // "the event loop holds \"Case %1\" twice"
constexpr int EndSelectWithoutSelect = 249;                  // "EndSelect without Select"
constexpr int BlockNotClosed = 250;                          // "the block opened at line %1 is not closed"
constexpr int CompilerBlockNotClosed = 251;                  // "a CompilerIf or CompilerSelect is not closed"
constexpr int EventLoopNotFound = 252;                       // "the event loop cannot be found"
constexpr int ChainNotInCase = 253;                          // "the chain ending \"%1\" is not in its case"
constexpr int RemovedBranches = 254;                         // "These event branches held code of yours and ..."
constexpr int OneUserLine = 255;                             // "(%1 line)"
constexpr int UserLines = 256;                               // "(%1 lines)"
constexpr int CodeStillIn = 257;                             // "Your code is still in "
constexpr int CharactersLeftOut = 258;                       // "The code file holds 8-bit text: characters it ..."
constexpr int MoreLeftOut = 259;                             // "... (%1 more)"
constexpr int CodeFileNotWritten = 260;                      // "Saving failed: the code file could not be written."
constexpr int IconNotCopied = 261;                           // "The program icon could not be copied to "
constexpr int OneNumberClamped = 262;                        // "1 number in this file lay beyond the range of ..."
constexpr int NumbersClamped = 263;                          // "%1 numbers in this file lay beyond the range of ..."
constexpr int NotAProject = 264;                             // "This file holds no project: none of the groups ..."
constexpr int NestedTooDeep = 265;                           // "Its objects are nested deeper than 64 levels."
constexpr int LoadImageTitle = 266;                          // "Load Image"
constexpr int ImageNotLoaded = 267;                          // "Could not load the specified image <<%1>>."
constexpr int CheckImageDirectory = 268;                     // "Make sure IMAGE DIRECTORY has been set ..."
constexpr int NoColorPicker = 269;                           // "No ColorPicker found in Preferences!"
constexpr int SystemColorRequester = 270;                    // "System ColorRequester will be used."
constexpr int ImageNotCopied = 271;                          // "Could not copy the image <<%1>>"
constexpr int IntoImageDirectory = 272;                      // "into the image directory <<%1>>."
constexpr int ImageNotChanged = 273;                         // "The image was not changed."
constexpr int NotARegularFile = 274;                         // "%1 is not a regular file (it is a directory, ..."
constexpr int FileTooLarge = 275;                            // "%1 is larger than %2 MB, more than such a file ..."
constexpr int DeleteFormWithBarsQuestion = 276;              // "The form %1 and the %2 gadgets ..., with its %3. ..."
constexpr int FormMenu = 277;                                // "menu"
constexpr int FormToolBar = 278;                             // "toolbar"
constexpr int FormStatusBar = 279;                           // "status bar"
constexpr int ListAnd = 280;                                 // " and ": before the last of a list
constexpr int TwoEventLoops = 281;                           // "two top-level loops could be the event l ..."
constexpr int StillNamesGone = 282;                          // "line %1 (%2) still names %3, which the d ..."
constexpr int ResizeCallNotAlone = 283;                      // "line %1 (%2) calls %3, which the update  ..."
constexpr int ProcedureDefinedTwice = 284;                   // "line %1 (%2) defines %3, which the updat ..."
constexpr int LinesNotWrittenAgain = 285;                    // "These lines outside the manual blocks ar ..."

// Every slot name once, in slot order, for the test that each slot is
// named exactly once.
// clang-format off
constexpr int kTextSlots[] = {Empty, AboutTitle, Ok, SettingsTitle, Language, ColorPickerLabel, PureBasicDirLabel,
    ProgramDirLabel, ProjectDirLabel, ImageDirLabel, NoEventLoop, SelectBaseFont, ActualFont, ActualSystemFont,
    FontSize, Apply, Cancel, SelectOptions, FileExists, UpdateExceptLoop, UpdateWithLoop, OverwriteCode, TipDelete,
    TipNewForm, TipMenuBuilder, TipToolBarBuilder, TipStatusBarBuilder, TipViewCode, TipPureBasic, TipSaveCode,
    MenuBuilderTitle, EnterMenuText, ChangeId, Add, Delete, Insert, Replace, Title, Item, Sub, Close, Bar, Up, Down,
    Icon, ModernLook, Shortcut, DeleteAll, ToolBarBuilderTitle, Images, ToolTip, StandardIcon, UserIcon,
    SeparationBar, Toggle, IconNew, IconOpen, IconSave, IconPrint, IconPrintPreview, IconFind, IconCut, IconCopy,
    IconPaste, IconUndo, IconRedo, Properties, IconHelp, StatusBarBuilderTitle, FieldWidth, EnterTextOrImage, Image,
    ProgressBar, MinMax, Ignore, NoBorder, Raised, Standard, Centered, Right, GadgetSelectorTitle, GadgetsTitle,
    GadgetList, General, Ident, Caption, Min, Max, Width, Height, Disabled, Invisible, SplitterPosition,
    FirstColumnWidth, Flags, Items, Text, Sublevel, ColumnsItems, ImagesFonts, ImagesFontsLabel, BackgroundImage,
    Image1, Image2, SelectNewFont, CancelFont, SelectLoadedFont, SelectFont, Extra, ToolTipText, Directory,
    AlignResize, AlignResizeLabel, Colours, BaseColour, PrelightColour, ActiveColour, ForegroundColour,
    ForegroundTextColour, BackgroundTextColour, ToolBox, DeleteGadget, CreateNewForm, ViewCode, ViewerTitle,
    CodeViewerTitle, WarningTitle, ErrorTitle, MissingFile, AboutTagline, AboutStory1, AboutStory2, AboutStory3,
    AboutStory4, AboutStory5, AboutStory6, AboutRequires, AboutLastUpdate, SaveProjectTitle, OpenProjectTitle,
    LoadFont, DirsPrograms, Options, ChooseColorPicker, ChoosePureBasicDir, ChooseProgramDir, ChooseProjectDir,
    ChooseImageDir, MenuProject, MenuNewProject, MenuLoadProject, MenuSaveProject, MenuSaveProjectAs, MenuExit,
    MenuTools, MenuCodeViewer, MenuCreateCode, MenuMenuBuilder, MenuToolBarBuilder, MenuStatusBarBuilder,
    MenuColorPicker, MenuRefreshAll, MenuInfo, MenuAbout, MenuHelp, TypeHeader, TextOrImageHeader, StyleHeader,
    UpdateForm, WithRightClick, EnterMozPath, BackgroundMonthTitle, OtherMonth, TextColourDays,
    TextColourMonthTitle, Column, DeleteItem, CodeNote1, CodeNote2, CodeNote3, CodeNote4, Information, SaveCode,
    SelectProgramIcon, SelectCodeFile, SelectImageFor, SelectToolBarImage, SelectImage, ChangeOrder,
    SelectFirstGadget, ErrorBang, SelectSecondGadget, TooManyGadgets, TwoGadgetsSelected, CautionViewer, NoCodeFile,
    NoPureBasic, NoHelpFile, CannotCreateProject, CannotOpenProject, CannotLoadFont, StyleLabel, UpdateFormButton,
    NoMozEmbed, ItemDeleteWarning, NoGadgetsContinue, SaveCodeTitle, NothingAddedRemoved, OriginalCodeFile,
    CannotSaveCode, SelectedCodeFile, NoItemSelected, Separator, CannotMoveGadget, GadgetNotAvailable,
    PlaceTwoGadgets, SaveProjectQuestion, TwoSelectableNeeded, FormDeleteWarning, CodeNotAltered, WillBeSavedAs,
    NotCompatible, WantToContinue, NameNotValid, NameUsedTwice, NamesChanged, DeleteGadgetQuestion,
    DeleteFormQuestion, ChooseMenuMode, DragSplitterNow, FileLeftAsItIs, EnumerationMarkersWrong,
    FirstBlockEndWrong, FirstBlockDoubled, FirstBlockStartMissing, FirstBlockStartMissingBeforeProcedures,
    SecondBlockStartWrong, SecondBlockEndWrong, ProcedureCut, LineOutsideBlocks, LineAt, OutsideCompilerBlock,
    DoesNotCloseBlock, WithoutIf, ElseAfterElse, EndIfWithoutIf, ChainTwice, CaseOutsideSelect, CaseTwice,
    EndSelectWithoutSelect, BlockNotClosed, CompilerBlockNotClosed, EventLoopNotFound, ChainNotInCase,
    RemovedBranches, OneUserLine, UserLines, CodeStillIn, CharactersLeftOut, MoreLeftOut, CodeFileNotWritten,
    IconNotCopied, OneNumberClamped, NumbersClamped, NotAProject, NestedTooDeep, LoadImageTitle, ImageNotLoaded,
    CheckImageDirectory, NoColorPicker, SystemColorRequester, ImageNotCopied, IntoImageDirectory, ImageNotChanged,
    NotARegularFile, FileTooLarge, DeleteFormWithBarsQuestion, FormMenu, FormToolBar, FormStatusBar, ListAnd,
    TwoEventLoops, StillNamesGone, ResizeCallNotAlone, ProcedureDefinedTwice, LinesNotWrittenAgain};
// clang-format on
}  // namespace txt
