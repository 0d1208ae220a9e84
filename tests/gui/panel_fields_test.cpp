// The property panel on screen: showing records, typing into fields, the
// flag list, items, the Disabled and Invisible boxes, anchors and colours.
#include "model/text_slots.h"
#include "panel_test_support.h"
#include "platform/programs.h"
#include "platform/text.h"
#include "shell/external_programs.h"

using namespace paneltest;

TEST_F(PanelGuiTest, ShowsTheSelectedRecordOnItsTabs) {
  DesignObject* button = Add(1);
  ASSERT_NE(button, nullptr);
  ASSERT_EQ(SelectedObject, button);
  button->Disabled = 1;
  button->ToolTip = "tip";
  button->Anchor = 11;
  ShowObjectProperties(button);
  EXPECT_EQ(pb::GetGadgetText(kNameField), button->Name);
  EXPECT_EQ(pb::GetGadgetText(kTextField), button->Text);
  EXPECT_EQ(pb::GetGadgetText(kXField), std::to_string(button->X));
  EXPECT_EQ(pb::GetGadgetText(kWidthField), std::to_string(button->Width));
  EXPECT_EQ(pb::GetGadgetState(kDisabledBox), 1);
  EXPECT_EQ(pb::GetGadgetState(kInvisibleBox), 0);
  EXPECT_EQ(pb::GetGadgetText(kToolTipField), "tip");
  EXPECT_FALSE(Shown(kMinField) || Shown(kAttribute1Field) || Shown(kAttribute2Field));
  EXPECT_FALSE(Enabled(kImage1Button));
  EXPECT_FALSE(Enabled(kChildList));
  EXPECT_EQ(pb::GetGadgetState(kAnchorTopLeft) + 2 * pb::GetGadgetState(kAnchorTopRight) +
                4 * pb::GetGadgetState(kAnchorBottomLeft) + 8 * pb::GetGadgetState(kAnchorBottomRight),
            11);
  EXPECT_GT(pb::CountGadgetItems(kFlagList), 0);

  // A scroll area: both inner sizes under their labels, side by side.
  DesignObject* area = Add(16, 300, 300);
  ASSERT_NE(area, nullptr);
  EXPECT_TRUE(Shown(kAttribute1Field) && Shown(kAttribute2Field) && Shown(kInnerWidthLabel));
  EXPECT_EQ(pb::GetGadgetText(kAttribute2Field), std::to_string(area->Attribute2));
  EXPECT_LT(pb::GadgetX(kAttribute1Field) + pb::GadgetWidth(kAttribute1Field), pb::GadgetX(kAttribute2Field) + 1);

  // An explorer tree: no caption, its directory instead.
  DesignObject* explorer = Add(24, 200, 300);
  ASSERT_NE(explorer, nullptr);
  explorer->Path = "/tmp/";
  ShowObjectProperties(explorer);
  EXPECT_FALSE(Enabled(kTextField));
  EXPECT_EQ(pb::GetGadgetText(kTextField), "");
  EXPECT_TRUE(Enabled(kPathField));
  EXPECT_EQ(pb::GetGadgetText(kPathField), "/tmp/");

  // Nothing selected: fields off, numbers 0, lists empty.
  ShowObjectProperties(nullptr);
  EXPECT_FALSE(Enabled(kNameField) || Enabled(kWidthField) || Enabled(kFlagList));
  EXPECT_EQ(pb::GetGadgetText(kWidthField), "0");
  EXPECT_EQ(pb::GetGadgetText(kNameField), "");
  EXPECT_EQ(pb::CountGadgetItems(kFlagList), 0);
  EXPECT_EQ(pb::CountGadgetItems(kChildList), 0);
}

// The tabs after General are built when one is first shown; until then the
// panel passes over them, and built, they show what they would have shown
// had they been there: the selection, its item, a loaded project's fonts.
TEST_F(PanelGuiTest, TabsBuiltWhenFirstShownShowTheSelectionMadeBefore) {
  const auto reopen = [] {
    pb::CloseWindow(kWindow);
    OpenPropertiesWindow(MainWindow);
    ASSERT_FALSE(pb::IsGadget(kColourFields[0]));
  };
  reopen();
  DesignObject* tree = Add(27);
  ASSERT_NE(tree, nullptr);
  tree->ToolTip = "tip";
  tree->Anchor = 11;
  tree->BackgroundTextColour = "112233";
  FontEntry* font = pb::AddElement(FontEntries);
  font->Kind = KindFont, font->Number = 260, font->FontName = "Sans", font->Size = 10;
  ShowObjectProperties(tree);
  EXPECT_EQ(pb::GetGadgetText(kNameField), tree->Name) << "the General tab is there at once";

  pb::SetGadgetState(kPanel, kTabColours);
  ASSERT_TRUE(pb::IsGadget(kColourFields[0])) << "every later tab is built";
  const bool colours[kColourSlots] = {true, false, false, false, false, true};
  for (int i = 0; i < kColourSlots; ++i) EXPECT_EQ(Enabled(kColourFields[i]), colours[i]) << kColourFields[i];
  EXPECT_EQ(pb::GetGadgetText(kColourFields[BackgroundTextSlot]), "112233");
  EXPECT_EQ(pb::GetGadgetText(kToolTipField), "tip");
  EXPECT_EQ(pb::GetGadgetState(kAnchorTopLeft) + 2 * pb::GetGadgetState(kAnchorTopRight) +
                4 * pb::GetGadgetState(kAnchorBottomLeft) + 8 * pb::GetGadgetState(kAnchorBottomRight),
            11);
  EXPECT_FALSE(Enabled(kImage1Button));
  ASSERT_EQ(pb::CountGadgetItems(kFontCombo), 1);
  EXPECT_EQ(pb::GetGadgetText(kFontCombo), FontRowText(*font));

  // An item chosen in the object tree before the tabs are built.
  reopen();
  DesignObject* list = Add(6, 300, 300);  // a list view starts with Item0
  ASSERT_NE(list, nullptr);
  DesignObject* item = nullptr;
  for (DesignObject& r : DesignObjects)
    if (r.Parent == list->Number && r.Kind == KindItem) item = &r;
  ASSERT_NE(item, nullptr);
  ShowItemProperties(item);
  pb::SetGadgetState(kPanel, kTabItems);
  EXPECT_EQ(SelectedItem, item);
  EXPECT_EQ(pb::CountGadgetItems(kChildList), 1);
  EXPECT_TRUE(Enabled(kChildList));
  EXPECT_TRUE(Enabled(kItemTextField));
  EXPECT_EQ(pb::GetGadgetText(kItemTextField), item->Text);
  Click(kAddItemButton);
  EXPECT_EQ(pb::CountGadgetItems(kChildList), 2) << "the built tab's buttons work";
}

TEST_F(PanelGuiTest, TypedFieldsWriteTheRecordAndTheLiveGadgetOnlyWithFocus) {
  DesignObject* button = Add(1);
  ASSERT_NE(button, nullptr);
  const int64_t n = button->Number;

  Type(kTextField, "Press me");
  EXPECT_EQ(button->Text, "Press me");
  EXPECT_EQ(pb::GetGadgetText(n), "Press me");
  Type(kXField, "20");
  Type(kYField, "30");
  Type(kWidthField, "3");  // below the least size
  Type(kHeightField, "40");
  EXPECT_EQ(button->X, 20);
  EXPECT_EQ(button->Y, 30);
  EXPECT_EQ(button->Width, 6);
  EXPECT_EQ(button->Height, 40);
  guitest::Pump(50);
  EXPECT_EQ(pb::GadgetX(n), 20);
  EXPECT_EQ(pb::GadgetWidth(n), 6);

  // Changed without the focus (as the designer fills fields): not written.
  Type(kXField, "99", false);
  EXPECT_EQ(button->X, 20);
  Type(kTextField, "ghost", false);
  EXPECT_EQ(button->Text, "Press me");

  // A TAB or line break pasted into a text property never reaches the record;
  // a name takes the form of a PureBasic constant.
  Type(kNameField, "Ok\tButton");
  EXPECT_EQ(button->Name, "Ok_Button");
  EXPECT_EQ(pb::GetGadgetText(kNameField), "Ok Button");
  Type(kToolTipField, "first\nsecond");
  EXPECT_EQ(button->ToolTip, "first second");

  // The tree row follows the name and text.
  EXPECT_EQ(pb::GetGadgetItemText(kTree, TreeRowOf(button)), "Ok_Button - Press me");

  // Typing into the selected design gadget itself: the panel shows its
  // text, the record keeps its own.
  DesignObject* field = Add(2, 300, 300);
  ASSERT_NE(field, nullptr);
  pb::SetActiveWindow(form->Number);
  pb::SetActiveGadget(field->Number);
  gtk_entry_set_text(GTK_ENTRY(pb::GadgetID(field->Number)), "typed on the form");
  Loop();
  EXPECT_EQ(pb::GetGadgetText(kTextField), "typed on the form");
  EXPECT_EQ(field->Text, "String_0");

  // The form: its title and window size.
  ShowObjectProperties(form);
  Type(kTextField, "Main Window");
  Type(kWidthField, "420");
  EXPECT_EQ(pb::GetWindowTitle(form->Number), "Main Window");
  guitest::Pump(50);
  EXPECT_EQ(form->Width, 420);
  EXPECT_EQ(pb::WindowWidth(form->Number), 420);
}

TEST_F(PanelGuiTest, FlagListTicksTheRecordsBitsAndRebuildsTheGadget) {
  DesignObject* button = Add(1);
  ASSERT_NE(button, nullptr);
  const int64_t toggle = FlagRow("Button_Toggle");
  ASSERT_GE(toggle, 0);
  EXPECT_EQ(pb::GetGadgetItemState(kFlagList, toggle) & pb::PB_ListIcon_Checked, 0);

  ToggleFlagRow(toggle);
  EXPECT_EQ(button->Flags & pb::PB_Button_Toggle, pb::PB_Button_Toggle);
  EXPECT_TRUE(GTK_IS_TOGGLE_BUTTON(pb::GadgetID(button->Number)));
  EXPECT_NE(pb::GetGadgetItemState(kFlagList, toggle) & pb::PB_ListIcon_Checked, 0);

  ToggleFlagRow(toggle);
  EXPECT_EQ(button->Flags & pb::PB_Button_Toggle, 0);
  EXPECT_FALSE(GTK_IS_TOGGLE_BUTTON(pb::GadgetID(button->Number)));

  // After a rebuild the list still shows the selected record's flags, not
  // those of the record built last.
  ASSERT_NE(Add(2, 300, 300), nullptr);  // a string gadget, built last
  ShowObjectProperties(button);
  RefreshAll();
  EXPECT_EQ(FlagRow("String_Password"), -1);
  EXPECT_EQ(pb::GetGadgetItemText(kFlagList, 0), "Button_Right");

  // A form's flag rebuilds the forms, which come back shown.
  ShowObjectProperties(form);
  const int64_t size = FlagRow("Window_SizeGadget");
  ASSERT_GE(size, 0);
  ToggleFlagRow(size);
  EXPECT_NE(form->Flags & pb::PB_Window_SizeGadget, 0);
  ASSERT_TRUE(pb::IsWindow(form->Number));
  EXPECT_TRUE(gtk_widget_get_visible(pb::WindowID(form->Number)));
  EXPECT_TRUE(pb::IsGadget(button->Number));
}

TEST_F(PanelGuiTest, ItemsAndTabsAreAddedRenamedAndDeleted) {
  DesignObject* list = Add(6);  // a list view starts with Item0
  ASSERT_NE(list, nullptr);
  const int64_t n = list->Number;
  EXPECT_EQ(pb::CountGadgetItems(kChildList), 1);

  Click(kAddItemButton);
  EXPECT_EQ(pb::CountGadgetItems(kChildList), 2);
  EXPECT_EQ(pb::CountGadgetItems(n), 2);

  ClickRow(kChildList, 1);
  ASSERT_NE(SelectedItem, nullptr);
  EXPECT_EQ(SelectedItem->Position, 1);
  EXPECT_EQ(pb::GetActiveGadget(), kItemTextField);
  Type(kItemTextField, "Apple");
  EXPECT_EQ(SelectedItem->Text, "Apple");
  EXPECT_EQ(pb::GetGadgetItemText(n, 1), "Apple");
  EXPECT_EQ(pb::GetGadgetItemText(kChildList, 1), "Item1 - Apple");

  ClickRow(kChildList, 0);
  Click(kDeleteItemButton);
  EXPECT_EQ(pb::CountGadgetItems(kChildList), 1);
  EXPECT_EQ(pb::CountGadgetItems(n), 1);
  EXPECT_EQ(pb::GetGadgetItemText(n, 0), "Apple");

  // A panel's tab goes after the question is answered Yes.
  DesignObject* panelGadget = Add(28, 300, 250);
  ASSERT_NE(panelGadget, nullptr);
  Click(kAddItemButton);
  EXPECT_EQ(pb::CountGadgetItems(panelGadget->Number), 2);
  ClickRow(kChildList, 1);
  pb::QueueRequesterAnswer(Answer(pb::RequesterKind::Message, "", pb::PB_MessageRequester_Yes));
  Click(kDeleteItemButton);
  EXPECT_EQ(pb::CountGadgetItems(panelGadget->Number), 1);
  EXPECT_EQ(pb::CountGadgetItems(kChildList), 1);

  // A list icon's column: its title and width.
  DesignObject* icons = Add(12, 300, 100);
  ASSERT_NE(icons, nullptr);
  Click(kAddItemButton);
  ClickRow(kChildList, 0);
  Type(kItemTextField, "Size");
  Type(kItemAttributeField, "0");  // ignored
  EXPECT_EQ(SelectedItem->Attribute1, 100);
  Type(kItemAttributeField, "64");
  EXPECT_EQ(SelectedItem->Attribute1, 64);
  GtkTreeViewColumn* c = gtk_tree_view_get_column(GTK_TREE_VIEW(pb::GadgetID(icons->Number)), 1);
  ASSERT_NE(c, nullptr);
  EXPECT_STREQ(gtk_tree_view_column_get_title(c), "Size");
}

TEST_F(PanelGuiTest, DisabledAndInvisibleBoxesReachOnlyTheRecord) {
  DesignObject* button = Add(1);
  ASSERT_NE(button, nullptr);
  Click(kDisabledBox);
  Click(kInvisibleBox);
  EXPECT_EQ(button->Disabled, 1);
  EXPECT_EQ(button->Hidden, 1);
  // The design gadget stays usable for designing.
  EXPECT_TRUE(gtk_widget_is_sensitive(pb::GadgetID(button->Number)));
  EXPECT_TRUE(gtk_widget_get_visible(pb::GadgetID(button->Number)));
  Click(kDisabledBox);
  EXPECT_EQ(button->Disabled, 0);
  EXPECT_EQ(pb::GetGadgetState(kDisabledBox), 0);
}

TEST_F(PanelGuiTest, AnchorBoxesSetTheModeAndTheReferenceGeometry) {
  DesignObject* button = Add(1);
  ASSERT_NE(button, nullptr);
  button->X = 12, button->Y = 34, button->Width = 56, button->Height = 78;
  button->Anchor = 0;
  ShowObjectProperties(button);
  Click(kAnchorTopLeft);
  Click(kAnchorBottomRight);
  EXPECT_EQ(button->Anchor, 9);
  EXPECT_EQ(button->RefX, 12);
  EXPECT_EQ(button->RefY, 34);
  EXPECT_EQ(button->RefWidth, 56);
  EXPECT_EQ(button->RefHeight, 78);

  // A box ticked without the focus (by the designer) sets nothing.
  button->X = 1;
  pb::SetActiveGadget(kNameField);
  pb::SetGadgetState(kAnchorTopRight, 1);
  pb::PostEvent(pb::PB_Event_Gadget, kWindow, kAnchorTopRight, pb::PB_EventType_LeftClick);
  Loop();
  EXPECT_EQ(button->Anchor, 9);
  EXPECT_EQ(button->RefX, 12);
}

TEST_F(PanelGuiTest, ColourFieldsFollowTheGadgetType) {
  DesignObject* tree = Add(27);
  ASSERT_NE(tree, nullptr);
  tree->BackgroundTextColour = "112233";
  tree->ActiveColour = "445566";
  ShowObjectProperties(tree);
  const bool expected[kColourSlots] = {true, false, false, false, false, true};
  for (int i = 0; i < kColourSlots; ++i) {
    EXPECT_EQ(Enabled(kColourFields[i]), expected[i]) << "field " << kColourFields[i];
    EXPECT_EQ(Enabled(kColourLabels[i]), expected[i]) << "label " << kColourLabels[i];
  }
  EXPECT_EQ(pb::GetGadgetText(kColourFields[BackgroundTextSlot]), "112233");

  DesignObject* calendar = Add(20, 300, 300);
  ASSERT_NE(calendar, nullptr);
  EXPECT_EQ(pb::GetGadgetText(kColourLabels[ActiveSlot]), Lng[txt::BackgroundMonthTitle]);
  EXPECT_TRUE(Enabled(kColourFields[ActiveSlot]));
  ShowObjectProperties(form);
  EXPECT_EQ(pb::GetGadgetText(kColourLabels[ActiveSlot]), Lng[txt::ActiveColour]);
  EXPECT_TRUE(Enabled(kColourFields[BaseSlot]));
  EXPECT_FALSE(Enabled(kColourFields[ActiveSlot]));
}

// The panel's texts come from the current language when it is built and
// again when the language changes; the colour labels are those of the
// selected kind both times.
TEST_F(PanelGuiTest, PanelTextsFollowTheLanguageAndTheSelectedKind) {
  Lng[txt::General] = "Allgemein";
  Lng[txt::Ident] = "Bezeichner";
  Lng[txt::Flags] = "Merkmale";
  Lng[txt::Add] = "Hinzufügen";
  Lng[txt::BackgroundMonthTitle] = "Monatstitel";
  pb::CloseWindow(kWindow);
  OpenPropertiesWindow(MainWindow);
  DesignObject* calendar = Add(20, 300, 300);
  ASSERT_NE(calendar, nullptr);
  EXPECT_EQ(pb::GetGadgetItemText(kPanel, kTabGeneral), "Allgemein");
  EXPECT_EQ(pb::GetGadgetText(kIdentLabel), "Bezeichner");
  EXPECT_EQ(pb::GetGadgetItemText(kFlagList, -1), "Merkmale");
  ShowEveryTab();
  EXPECT_EQ(pb::GetGadgetText(kAddItemButton), "Hinzufügen") << "a later tab";
  EXPECT_EQ(pb::GetGadgetText(kColourLabels[ActiveSlot]), "Monatstitel");

  // A language change with the calendar selected keeps its labels.
  Lng[txt::Colours] = "Farben";
  Lng[txt::BackgroundMonthTitle] = "Hintergrund Monatstitel";
  Lng[txt::ActiveColour] = "Farbe beim Drücken";
  RetextPropertyPanel();
  EXPECT_EQ(pb::GetGadgetItemText(kPanel, kTabColours), "Farben");
  EXPECT_EQ(pb::GetGadgetText(kColourLabels[ActiveSlot]), "Hintergrund Monatstitel");
  EXPECT_EQ(pb::GetGadgetText(kColourLabels[BaseSlot]), Lng[txt::BaseColour]);

  // The form selected: the plain labels.
  ShowObjectProperties(form);
  Lng[txt::ActiveColour] = "Aktive Farbe";
  RetextPropertyPanel();
  EXPECT_EQ(pb::GetGadgetText(kColourLabels[ActiveSlot]), "Aktive Farbe");
}

TEST_F(PanelGuiTest, ColoursTabAsksThePickersPartAfterEveryChange) {
  DesignObject* button = Add(1);
  ASSERT_NE(button, nullptr);
  std::vector<bool> calls;
  Parts().colourTabStep = [&](bool colours) {
    calls.push_back(colours);
    return colours;  // as after the system colour requester
  };
  pb::SetActiveWindow(kWindow);
  pb::SetActiveGadget(kPanel);
  gtk_notebook_set_current_page(GTK_NOTEBOOK(pb::GadgetID(kPanel)), kTabColours);
  Loop();
  ASSERT_FALSE(calls.empty());
  EXPECT_TRUE(calls.front());
  EXPECT_EQ(pb::GetGadgetState(kPanel), kTabGeneral);
}

TEST_F(PanelGuiTest, ColoursTabStepServesTheRequesterAndStopsARunningPicker) {
  ASSERT_NE(Add(1), nullptr);
  std::vector<std::string> dragged;
  std::vector<int64_t> answers = {0x0000FF, -1};  // red, then cancelled
  Parts().askColor = [&] {
    const int64_t a = answers.front();
    answers.erase(answers.begin());
    return a;
  };
  Parts().dragText = [&](const std::string& t) { dragged.push_back(t); };
  Parts().colourTabStep = ColourTabStep;
  auto changeOnColoursTab = [] {
    pb::SetActiveWindow(kWindow);
    pb::SetActiveGadget(kPanel);
    gtk_notebook_set_current_page(GTK_NOTEBOOK(pb::GadgetID(kPanel)), kTabColours);
    Loop();
  };

  // The requester served last: it opens, its colour is offered, tab 0 again;
  // a cancel offers nothing but still leaves the tab.
  ColorPickerProgram = PickerRequesterUsed;
  changeOnColoursTab();
  EXPECT_EQ(pb::GetGadgetState(kPanel), kTabGeneral);
  ASSERT_EQ(dragged.size(), 1u);
  EXPECT_EQ(dragged[0], "#FF0000");
  changeOnColoursTab();
  EXPECT_EQ(pb::GetGadgetState(kPanel), kTabGeneral);
  EXPECT_EQ(dragged.size(), 1u);
  EXPECT_TRUE(answers.empty());

  // Not yet used: the Colours tab stays and nothing opens.
  ColorPickerProgram = PickerNotTried;
  changeOnColoursTab();
  EXPECT_EQ(pb::GetGadgetState(kPanel), kTabColours);

  // A picker program still running when another tab changes is stopped.
  ColorPickerProgram = pb::RunProgram("sleep", "30", "", pb::PB_Program_Open);
  ASSERT_NE(pb::IsProgram(ColorPickerProgram), 0);
  EXPECT_FALSE(ColourTabStep(true)) << "a running picker serves the Colours tab itself";
  EXPECT_FALSE(ColourTabStep(false));
  EXPECT_EQ(pb::IsProgram(ColorPickerProgram), 0);
  ColorPickerProgram = PickerNotTried;
}

// Numbers typed into the panel reach the live gadget as its kind's row says,
// without making it again: the record is changed, then the table's refresh.
TEST_F(PanelGuiTest, TypedNumbersReachTheLiveGadgetWithoutARebuild) {
  constexpr int64_t kWide = 450;  // wider than a list icon, whose only column fills it
  struct {
    int64_t type, field, value, attribute;  // attribute -1: the first column's width
  } cases[] = {
      {pb::PB_GadgetType_ProgressBar, kMinField, 4, pb::PB_ProgressBar_Minimum},
      {pb::PB_GadgetType_ProgressBar, kMaxField, 42, pb::PB_ProgressBar_Maximum},
      {pb::PB_GadgetType_TrackBar, kMaxField, 43, pb::PB_TrackBar_Maximum},
      {pb::PB_GadgetType_ScrollBar, kMinField, 5, pb::PB_ScrollBar_Minimum},
      {pb::PB_GadgetType_Spin, kMaxField, 44, pb::PB_Spin_Maximum},
      {pb::PB_GadgetType_ScrollArea, kAttribute1Field, 640, pb::PB_ScrollArea_InnerWidth},
      {pb::PB_GadgetType_ScrollArea, kAttribute2Field, 480, pb::PB_ScrollArea_InnerHeight},
      {pb::PB_GadgetType_ListIcon, kAttribute1Field, kWide, -1},
  };
  int64_t x = 10;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    DesignObject* g = Add(c.type, x, 300);
    x += 20;
    ASSERT_NE(g, nullptr);
    GtkWidget* made = pb::GadgetID(g->Number);
    Type(c.field, std::to_string(c.value));
    EXPECT_EQ(pb::GadgetID(g->Number), made) << "not made again";
    const int64_t live = c.attribute < 0 ? pb::GetGadgetItemAttribute(g->Number, 0, pb::PB_ListIcon_ColumnWidth, 0)
                                         : pb::GetGadgetAttribute(g->Number, c.attribute);
    EXPECT_EQ(live, c.value);
  }
}

TEST_F(PanelGuiTest, ACaptionLongerThanTheFieldHoldsIsNeverCut) {
  // A text field holds 65,534 characters: the rest of a longer caption
  // stays the record's, whatever the user types in the field.
  DesignObject* button = Add(pb::PB_GadgetType_Button);
  ASSERT_NE(button, nullptr);
  const std::string tail = std::string(4000, 'b') + "\u00C4nde";
  const std::string whole = std::string(70000, 'a') + tail;
  button->Text = whole;
  ShowObjectProperties(button);
  GtkEditable* field = GTK_EDITABLE(pb::GadgetID(kTextField));
  EXPECT_EQ(pb::Len(pb::GetGadgetText(kTextField)), 65534) << "the field shows what it holds";

  // Typed in a full field, deleted, typed again: the record changes by
  // what was done, and keeps its end.
  pb::SetActiveWindow(kWindow);
  pb::SetActiveGadget(kTextField);
  gint at = 3;
  gtk_editable_insert_text(field, "X", 1, &at);
  Loop();
  EXPECT_EQ(pb::Len(button->Text), pb::Len(whole)) << "a full field takes no more characters";
  EXPECT_TRUE(button->Text == whole) << "and nothing changed";
  gtk_editable_delete_text(field, 0, 2);
  Loop();
  EXPECT_TRUE(button->Text == whole.substr(2)) << "deleting shortens it by what was deleted, no more";
  at = 0;
  gtk_editable_insert_text(field, "Go", 2, &at);
  Loop();
  EXPECT_TRUE(button->Text == "Go" + whole.substr(2));

  // All the field holds replaced: the rest is still there, and the field
  // shows it once left.
  gtk_editable_delete_text(field, 0, -1);
  gtk_editable_insert_text(field, "Short", 5, &(at = 0));
  Loop();
  const std::string rest = whole.substr(65534);
  EXPECT_TRUE(button->Text == "Short" + rest) << pb::Len(button->Text) << " characters";
  pb::SetActiveGadget(kNameField);
  Loop();
  EXPECT_TRUE(pb::GetGadgetText(kTextField) == button->Text) << "the whole caption fits the field now";
}
