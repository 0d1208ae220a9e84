// The built-in English texts of the interface, slot 0 to 226. Slot 0 has no
// English text: a catalog's first text line lands there and is never shown.
// Leading and trailing blanks are part of the texts (labels are aligned with
// them, and 177 to 180 fill the 78 columns of the generated comment box).
#include "resources/english.h"

namespace resources {

// The initializer holds 286 entries, slots 0 through 285, each placed in the order of its trailing
// slot number. An array may not get more initializers than its bound, so kEnglishTextCount must be
// at least 286 for this to compile. Any slots past 285 that a larger bound leaves would be
// value-initialized to null pointers, not to empty strings.
const char* const EnglishTexts[kEnglishTextCount] = {
    "",                                                                                // 0
    "About Velmora",                                                                   // 1
    "OK",                                                                              // 2
    "Settings for Velmora",                                                            // 3
    "Language",                                                                        // 4
    "Color Picker :",                                                                  // 5
    "PureBasic Directory :",                                                           // 6
    "Program Directory :",                                                             // 7
    "Project Directory :",                                                             // 8
    "Image Directory :",                                                               // 9
    "Don't create event loop",                                                         // 10
    "Select a basic font for all gadgets",                                             // 11
    "Actual Font:",                                                                    // 12
    "Actual Font: System Font",                                                        // 13
    "Size:   ",                                                                        // 14
    "Apply",                                                                           // 15
    "Cancel",                                                                          // 16
    "Select Options",                                                                  // 17
    "File exists already, select a different Filename",                                // 18
    "Update Code File, except Event Loop",                                             // 19
    "Update Code File, including Event Loop",                                          // 20
    "Overwrite existing Code File",                                                    // 21
    "Delete Gadget(s)",                                                                // 22
    "Add New Form",                                                                    // 23
    "Open Menu Builder",                                                               // 24
    "Open ToolBar Builder",                                                            // 25
    "Open StatusBar Builder",                                                          // 26
    "View Form(s) as PB-Code",                                                         // 27
    "Load and show code in PureBasic",                                                 // 28
    "Save as PB-Code",                                                                 // 29
    "Menu Builder",                                                                    // 30
    "Enter Menu Text",                                                                 // 31
    "Change ID",                                                                       // 32
    "Add",                                                                             // 33
    "Delete",                                                                          // 34
    "Insert",                                                                          // 35
    "Replace",                                                                         // 36
    "Title",                                                                           // 37
    "Item",                                                                            // 38
    "Sub",                                                                             // 39
    "Close",                                                                           // 40
    "Bar",                                                                             // 41
    "up",                                                                              // 42
    "down",                                                                            // 43
    "Icon",                                                                            // 44
    "Modern Look",                                                                     // 45
    "Shortcut:",                                                                       // 46
    "Delete all",                                                                      // 47
    "ToolBar Builder",                                                                 // 48
    "         Images",                                                                 // 49
    "ToolTip:",                                                                        // 50
    "Standard Icon",                                                                   // 51
    "User Icon",                                                                       // 52
    "Separation Bar",                                                                  // 53
    "Toggle",                                                                          // 54
    "New",                                                                             // 55
    "Open",                                                                            // 56
    "Save",                                                                            // 57
    "Print",                                                                           // 58
    "Print Preview",                                                                   // 59
    "Find",                                                                            // 60
    "Cut",                                                                             // 61
    "Copy",                                                                            // 62
    "Paste",                                                                           // 63
    "Undo",                                                                            // 64
    "Redo",                                                                            // 65
    "Properties",                                                                      // 66
    "Help",                                                                            // 67
    "StatusBar Builder",                                                               // 68
    "     Width",                                                                      // 69
    "Enter Text or Select Image",                                                      // 70
    "Image",                                                                           // 71
    "ProgressBar",                                                                     // 72
    "min/max",                                                                         // 73
    "Ignore",                                                                          // 74
    "No Border",                                                                       // 75
    "Raised",                                                                          // 76
    "Standard",                                                                        // 77
    "Centered",                                                                        // 78
    "Right",                                                                           // 79
    "Gadget Selector",                                                                 // 80
    "Gadgets",                                                                         // 81
    "Gadgetlist",                                                                      // 82
    "General",                                                                         // 83
    "Ident",                                                                           // 84
    "Caption",                                                                         // 85
    "Min",                                                                             // 86
    "Max",                                                                             // 87
    "Width",                                                                           // 88
    "Height",                                                                          // 89
    "Disabled",                                                                        // 90
    "Invisible",                                                                       // 91
    "Splitter Position",                                                               // 92
    "First Column Width",                                                              // 93
    "Flags",                                                                           // 94
    "Items",                                                                           // 95
    "Text",                                                                            // 96
    "Sublevel",                                                                        // 97
    "Columns - Items",                                                                 // 98
    "Images&Fonts",                                                                    // 99
    "Images&&Fonts",                                                                   // 100
    "Window Background Image",                                                         // 101
    "Image 1",                                                                         // 102
    "Image 2",                                                                         // 103
    "Select new font",                                                                 // 104
    "Cancel font",                                                                     // 105
    "Select loaded font",                                                              // 106
    "Select font",                                                                     // 107
    "Extra",                                                                           // 108
    "ToolTip Text",                                                                    // 109
    "Directory",                                                                       // 110
    "Align & Resize Gadgets",                                                          // 111
    "Align && Resize Gadgets",                                                         // 112
    "Colours",                                                                         // 113
    "Base Colour",                                                                     // 114
    "Prelight Colour",                                                                 // 115
    "Active Colour",                                                                   // 116
    "Foreground Colour",                                                               // 117
    "Foreground Text Colour",                                                          // 118
    "Background Text Colour",                                                          // 119
    "ToolBox",                                                                         // 120
    "Delete Gadget",                                                                   // 121
    "Create New Form",                                                                 // 122
    "View PB-Code",                                                                    // 123
    "Viewer",                                                                          // 124
    "Code Viewer",                                                                     // 125
    "Warning!!!",                                                                      // 126
    "Error",                                                                           // 127
    "Missing File!",                                                                   // 128
    "A visual form designer for PureBasic",                                            // 129
    "Velmora started as a small helper ",                                              // 130
    "for laying out PureBasic windows ",                                               // 131
    "without writing every gadget line by hand. ",                                     // 132
    "Over time it learned menus, toolbars, ",                                          // 133
    "status bars, anchors and a code viewer, ",                                        // 134
    "and it keeps your own code when it updates a file.",                              // 135
    " Requires Linux (x86-64) with GTK+ 2 and X11.",                                   // 136
    " Last update: 2024 ",                                                             // 137
    "Save Project",                                                                    // 138
    "Open Project",                                                                    // 139
    "Load Font",                                                                       // 140
    "Directories & Programs",                                                          // 141
    "Options",                                                                         // 142
    "Choose your Colour Picker",                                                       // 143
    "Choose your PureBasic Directory",                                                 // 144
    "Choose your Working Directory",                                                   // 145
    "Choose your Project Directory",                                                   // 146
    "Choose your Image Directory",                                                     // 147
    "&Project",                                                                        // 148
    "&New Project",                                                                    // 149
    "&Load Project",                                                                   // 150
    "&Save Project",                                                                   // 151
    "Save Project &As",                                                                // 152
    "E&xit",                                                                           // 153
    "&Tools",                                                                          // 154
    "Code&Viewer",                                                                     // 155
    "&Create Code",                                                                    // 156
    "&MenuBuilder",                                                                    // 157
    "Tool&BarBuilder",                                                                 // 158
    "Stat&usBarBuilder",                                                               // 159
    "C&olorPicker",                                                                    // 160
    "&Refresh All        ",                                                            // 161
    "&Info",                                                                           // 162
    "A&bout",                                                                          // 163
    "&Help",                                                                           // 164
    " Type",                                                                           // 165
    "          Text or Image",                                                         // 166
    "  Style",                                                                         // 167
    "Update Form",                                                                     // 168
    "with right click",                                                                // 169
    "Please enter path to << libgtkembedmoz.so >>",                                    // 170
    "Background Month Title",                                                          // 171
    "Other Month",                                                                     // 172
    "Text Colour Days",                                                                // 173
    "Text Colour Month Title",                                                         // 174
    "Column",                                                                          // 175
    "Delete Item",                                                                     // 176
    "Do not alter or remove comments, generated by Velmora                         ",  // 177
    "Also place manual code only within the two sections marked                    ",  // 178
    "for this. The above, of course, has to be observed only,                      ",  // 179
    "if you want to use Velmora later on to modify your form(s).                   ",  // 180
    "Information",                                                                     // 181
    "Save Code",                                                                       // 182
    "Select Program Icon",                                                             // 183
    "Select CodeFile",                                                                 // 184
    "Select image for",                                                                // 185
    "Select image for <<   ToolBar   >>",                                              // 186
    "Select Image",                                                                    // 187
    "Change order",                                                                    // 188
    "Select 1. Gadget",                                                                // 189
    "Error!",                                                                          // 190
    "Select 2. Gadget",                                                                // 191
    "Too Many Gadgets have been selected",                                             // 192
    "2 gadgets have been selected",                                                    // 193
    "!!!Caution!!! If no gadget is selected within the VIEWER window,",                // 194
    "No codefile found! Please save your form as PB-code first.",                      // 195
    "Could not find PureBasic!",                                                       // 196
    "Sorry, no HelpFile found!",                                                       // 197
    "Can't Create Projectfile ",                                                       // 198
    "Can't Open Projectfile ",                                                         // 199
    "Could not load the specified Font!",                                              // 200
    "Style:  ",                                                                        // 201
    "Update Form   ",                                                                  // 202
    "Gtk Mozilla Embedding Widget not found!",                                         // 203
    "Item and all gadgets placed on this item will be deleted!!!",                     // 204
    "No gadgets have been defined. Continue anyway?",                                  // 205
    "Save Code ",                                                                      // 206
    "No objects have been added or removed",                                           // 207
    "Your original code file ",                                                        // 208
    "Could not save code file ",                                                       // 209
    "It seems, the selected PureBasic code file",                                      // 210
    "No item is selected",                                                             // 211
    "   Separator",                                                                    // 212
    "Cannot move this type of gadget!",                                                // 213
    "Sorry, this Gadget is not available with Velmora.",                               // 214
    "Please place at least 2 gadget on your window",                                   // 215
    "Save Project?",                                                                   // 216
    "At least 2 selecteable gadgets are needed.",                                      // 217
    "your form with ALL gadgets will be deleted!!! Continue?",                         // 218
    "Therefore your codefile will not be altered!",                                    // 219
    " will be saved as ",                                                              // 220
    "is not compatible with this version of Velmora!",                                 // 221
    "Do you want To Continue?",                                                        // 222
    "PureBasic cannot take this name: ",                                               // 223
    "This name is used twice (PureBasic does not tell upper from lower case): ",       // 224
    "These names were changed so that the code compiles:",                             // 225
    "The gadget %1 will be deleted. Continue?",                                        // 226
    "The form %1 and the %2 gadgets on it will be deleted. Continue?",                 // 227
    "First choose what to add: Title, Item, Sub, Close or Bar.",                       // 228
    "Now drag Ok or the Splitter onto the form",                                       // 229
    "The file is left as it is: ",                                                     // 230
    "its enumeration markers are missing, doubled or out of order",                    // 231
    "the end marker of the first manual block is missing, doubled or out of order",    // 232
    "the first manual block is doubled or its markers are out of order",               // 233
    "the start marker of the first manual block is missing",                           // 234
    "the start marker of the first manual block is missing before generated "          // 235
    "procedures",
    "the start marker of the second manual block is missing, doubled or out of "  // 236
    "order",
    "the end marker of the second manual block is doubled or out of order",           // 237
    "the procedure starting at line %1 is cut",                                       // 238
    "line %1 (%2) lies outside the manual blocks and is not a line Velmora writes: "  // 239
    "an update would lose it. It belongs in a manual block.",
    "line %1: ",                                                                     // 240
    "%1 outside CompilerIf or CompilerSelect",                                       // 241
    "%1 does not close the block it stands in",                                      // 242
    "%1 without If",                                                                 // 243
    "ElseIf or Else after Else",                                                     // 244
    "EndIf without If",                                                              // 245
    "the event loop holds the chain ending \"%1\" twice",                            // 246
    "Case outside Select",                                                           // 247
    "the event loop holds \"Case %1\" twice",                                        // 248
    "EndSelect without Select",                                                      // 249
    "the block opened at line %1 is not closed",                                     // 250
    "a CompilerIf or CompilerSelect is not closed",                                  // 251
    "the event loop cannot be found",                                                // 252
    "the chain ending \"%1\" is not in its case",                                    // 253
    "These event branches held code of yours and were removed with their objects:",  // 254
    "(%1 line)",                                                                     // 255
    "(%1 lines)",                                                                    // 256
    "Your code is still in ",                                                        // 257
    "The code file holds 8-bit text: characters it cannot hold were left out of",    // 258
    "... (%1 more)",                                                                 // 259
    "Saving failed: the code file could not be written.",                            // 260
    "The program icon could not be copied to ",                                      // 261
    "1 number in this file lay beyond the range of its field and became the "        // 262
    "nearest value that fits (first at %1).",
    "%1 numbers in this file lay beyond the range of their fields and became the "  // 263
    "nearest value that fits (first at %2).",
    "This file holds no project: none of the groups of a project file is in it.",  // 264
    "Its objects are nested deeper than 64 levels.",                               // 265
    "Load Image",                                                                  // 266
    "Could not load the specified image <<%1>>.",                                  // 267
    "Make sure IMAGE DIRECTORY has been set correctly in Preferences!",            // 268
    "No ColorPicker found in Preferences!",                                        // 269
    "System ColorRequester will be used.",                                         // 270
    "Could not copy the image <<%1>>",                                             // 271
    "into the image directory <<%1>>.",                                            // 272
    "The image was not changed.",                                                  // 273
    "%1 is not a regular file (it is a directory, a pipe or a device) "            // 274
    "and was not read.",
    "%1 is larger than %2 MB, more than such a file ever holds, and "  // 275
    "was not read.",
    "The form %1 and the %2 gadgets on it will be deleted, with its %3. "          // 276
    "Continue?",
    "menu",        // 277
    "toolbar",     // 278
    "status bar",  // 279
    " and ",       // 280
    "two top-level loops could be the event loop, line %1 (%2) and line %3 (%4): move the one of yours into a "
    "procedure",                                                                                         // 281
    "line %1 (%2) still names %3, which the design no longer has: change that line by hand first",       // 282
    "line %1 (%2) calls %3, which the update removes, and is not the generated call alone on its line",  // 283
    "line %1 (%2) defines %3, which the update writes for the form %4: rename one of them",              // 284
    "These lines outside the manual blocks are not written again:",                                      // 285
};

}  // namespace resources
