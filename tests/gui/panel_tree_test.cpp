// The object tree's rows and clicks, the right-click rebuilds, and edits
// made in the panel found again in the saved project and generated code.
#include <functional>

#include "../unit/temp_dir.h"
#include "codegen/generator.h"
#include "editor/records.h"
#include "model/project_changes.h"
#include "model/projectfile.h"
#include "panel_test_support.h"
#include "shell/project_commands.h"

using namespace paneltest;

namespace {

std::string generatedCode() {
  return JoinCodeLines(GenerateProgram(GlobalProject(), CodeOptions{}, CodeTarget{}, LngCodeBoxTexts()).Lines);
}

DesignObject* byName(const std::string& name) {
  for (DesignObject& r : DesignObjects)
    if (r.Name == name) return &r;
  return nullptr;
}

bool contains(const std::string& code, const std::string& part) { return code.find(part) != std::string::npos; }

}  // namespace

TEST_F(PanelGuiTest, TreeRowsLeadToTheirRecordsAlsoPastRecordsWithoutARow) {
  DesignObject* button = Add(1);
  ASSERT_NE(button, nullptr);
  AddNewForm();
  DesignObject* second = FindFormRecord(101);
  ASSERT_NE(second, nullptr);
  ASSERT_NE(AddTo(second, 3, 50, 50), nullptr);
  // A gadget dropped on the first form is appended, then regrouped.
  DesignObject* late = Add(6, 200, 200);
  ASSERT_NE(late, nullptr);
  std::vector<std::string> order;
  for (const DesignObject& r : DesignObjects) order.push_back(r.Name);
  EXPECT_EQ(order, (std::vector<std::string>{"Form_100", "Button_0", "ListView_0", "Item0", "Form_101", "Text_0"}));

  // An old record kind without a row, before the rows that are looked up.
  pb::ChangeCurrentElement(DesignObjects, form);
  DesignObject* old = pb::AddElement(DesignObjects);
  old->Kind = 5, old->Name = "Old", old->Parent = 100, old->Level = 1;
  RefreshObjectTree();
  ASSERT_EQ(pb::CountGadgetItems(kTree), pb::ListSize(DesignObjects) - 1);
  ASSERT_EQ(pb::ListSize(TreeObjects), pb::CountGadgetItems(kTree));
  EXPECT_EQ(pb::GetGadgetItemText(kTree, 2), "ListView_0 - ListView_0");
  EXPECT_EQ(pb::GetGadgetItemAttribute(kTree, 3, pb::PB_Tree_SubLevel), 2);

  // Nothing selected: a row click still selects its record.
  ShowObjectProperties(nullptr);
  ClickRow(kTree, 1);
  EXPECT_EQ(SelectedObject, TreeRecordAt(1));
  EXPECT_EQ(pb::GetGadgetText(kNameField), "Button_0");
  ShowObjectProperties(nullptr);

  // A press on a design gadget selects it (the design's event handler).
  GdkEvent* press = gdk_event_new(GDK_BUTTON_PRESS);
  press->button.button = 1;
  press->button.window = GDK_WINDOW(g_object_ref(pb::GadgetID(button->Number)->window));
  gtk_widget_event(pb::GadgetID(button->Number), press);
  press->type = GDK_BUTTON_RELEASE;
  gtk_widget_event(pb::GadgetID(button->Number), press);
  gdk_event_free(press);
  Loop();
  EXPECT_EQ(SelectedObject, button);
  EXPECT_EQ(pb::GetGadgetText(kNameField), "Button_0");

  ClickRow(kTree, TreeRowOf(late));
  EXPECT_EQ(SelectedObject, late);
  EXPECT_EQ(pb::GetGadgetText(kNameField), "ListView_0");
  ClickRow(kTree, TreeRowOf(button));
  EXPECT_EQ(SelectedObject, button);
  // An item row selects the gadget it belongs to.
  ClickRow(kTree, 3);
  EXPECT_EQ(SelectedObject, late);
  ClickRow(kTree, 5);
  EXPECT_EQ(SelectedObject->Name, "Text_0");
}

TEST_F(PanelGuiTest, RightClicksRebuildTheDesignFromTheRecords) {
  DesignObject* button = Add(1);
  ASSERT_NE(button, nullptr);
  button->X = 7;  // changed in the record only
  pb::PostEvent(pb::PB_Event_Gadget, kWindow, kUpdateFormCanvas, pb::PB_EventType_RightClick);
  Loop(50);
  EXPECT_EQ(pb::GadgetX(button->Number), 7);

  button->Y = 9;
  pb::PostEvent(pb::PB_Event_Gadget, kTreeWindow, kTree, pb::PB_EventType_RightClick);
  Loop(50);
  EXPECT_EQ(pb::GadgetY(button->Number), 9);
  EXPECT_EQ(FlagRow("Button_Toggle") >= 0, true);  // the panel's flags are the selection's again

  // Any other gadget: nothing is rebuilt.
  button->X = 70;
  pb::PostEvent(pb::PB_Event_Gadget, kWindow, kNameField, pb::PB_EventType_RightClick);
  Loop(50);
  EXPECT_EQ(pb::GadgetX(button->Number), 7);
}

TEST_F(PanelGuiTest, EditsReachTheSavedProjectAndTheGeneratedCode) {
  DesignObject* button = Add(1);
  ASSERT_NE(button, nullptr);
  Type(kTextField, "Hello");
  Type(kXField, "20");
  Type(kYField, "30");
  Type(kWidthField, "3");
  Type(kToolTipField, "Says hello");
  ToggleFlagRow(FlagRow("Button_Toggle"));
  Click(kDisabledBox);
  Click(kAnchorTopLeft);
  Click(kAnchorBottomRight);
  pb::RequesterAnswer font = Answer(pb::RequesterKind::Font, "", 1);
  font.fontName = "DejaVu Sans", font.fontSize = 12, font.fontStyle = 1;
  pb::QueueRequesterAnswer(font);
  Click(kNewFontButton);
  DesignObject* list = Add(6, 300, 200);
  ASSERT_NE(list, nullptr);
  ClickRow(kChildList, 0);
  Type(kItemTextField, "Apple");

  testutil::TempDir dir;
  ASSERT_TRUE(WriteProjectFile(dir / "p.pbx", BarsOfFormInRecords(100)));
  ASSERT_TRUE(LoadProjectFile(dir / "p.pbx"));
  DesignObject* b = byName("Button_0");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->Text, "Hello");
  EXPECT_EQ(b->X, 20);
  EXPECT_EQ(b->Width, 6);
  EXPECT_EQ(b->ToolTip, "Says hello");
  EXPECT_EQ(b->Flags & pb::PB_Button_Toggle, pb::PB_Button_Toggle);
  EXPECT_EQ(b->Disabled, 1);
  EXPECT_EQ(b->Anchor, 9);
  ASSERT_NE(byName("Item0"), nullptr);
  EXPECT_EQ(byName("Item0")->Text, "Apple");
  ASSERT_EQ(pb::ListSize(FontEntries), 1);
  EXPECT_EQ(b->Font, pb::FirstElement(FontEntries)->Number);

  CodeOptions fonts;
  fonts.UseGadgetFont = "1";
  const std::string withFonts =
      JoinCodeLines(GenerateProgram(GlobalProject(), fonts, CodeTarget{}, LngCodeBoxTexts()).Lines);
  EXPECT_TRUE(contains(withFonts, "LoadFont(#Font_1, \"DejaVu Sans\", 12, 1)")) << withFonts;
  EXPECT_TRUE(contains(withFonts, "SetGadgetFont(#Button_0, FontID(#Font_1))")) << withFonts;
  const std::string code = generatedCode();
  EXPECT_TRUE(contains(code, "ButtonGadget(#Button_0, 20, 30, 6, ")) << code;
  EXPECT_TRUE(contains(code, "\"Hello\", #PB_Button_Toggle")) << code;
  EXPECT_TRUE(contains(code, "GadgetToolTip(#Button_0, \"Says hello\")")) << code;
  EXPECT_TRUE(contains(code, "DisableGadget(#Button_0, 1)")) << code;
  EXPECT_TRUE(contains(code, "\"Apple\"")) << code;
}

TEST_F(PanelGuiTest, RenamedSplitterChildIsNamedByItsSplitterAtOnce) {
  DesignObject* left = Add(1, 60, 60);
  DesignObject* right = Add(1, 200, 60);
  ASSERT_TRUE(left && right);
  PendingChild1 = left->Number, PendingChild2 = right->Number;
  PendingChild1Name = "#" + left->Name, PendingChild2Name = "#" + right->Name;
  PendingChild1Text = left->Text, PendingChild2Text = right->Text;
  DesignObject* splitter = Add(29, 150, 200);
  ASSERT_NE(splitter, nullptr);
  ASSERT_EQ(splitter->Child1, left->Number);

  ShowObjectProperties(left);
  Type(kNameField, "LeftButton");
  EXPECT_EQ(left->Name, "LeftButton");
  EXPECT_EQ(splitter->Child1Name, "#LeftButton");
  EXPECT_EQ(splitter->Child2Name, "#" + right->Name);
  // A splitter sizes its children: their position fields do nothing.
  const int64_t x = left->X;
  Type(kXField, "5");
  EXPECT_EQ(left->X, x);

  const std::string code = generatedCode();
  EXPECT_TRUE(contains(code, ", #LeftButton, #" + right->Name)) << code;
  EXPECT_TRUE(contains(code, "#LeftButton\n") || contains(code, "#LeftButton\r\n")) << "enumerated";
}

namespace {

std::vector<std::string> treeLabels() {
  std::vector<std::string> labels;
  for (int64_t row = 0; row < pb::CountGadgetItems(kTree); ++row) labels.push_back(pb::GetGadgetItemText(kTree, row));
  return labels;
}

}  // namespace

TEST_F(PanelGuiTest, TheTreeFollowsEachAnnouncedChangeWithoutBeingCalled) {
  DesignObject* list = nullptr;
  struct Case {
    const char* what;
    std::function<void()> command;
    std::vector<std::string> rows;
    std::string selected;  // the selected row's label, empty for none
  } cases[] = {
      {"a gadget added",
       [&] { list = Add(6); },
       {"Form_100 - Form_100", "ListView_0 - ListView_0", "Item0 - Item0"},
       "ListView_0 - ListView_0"},  // selected by the command that made it
      {"an item added",
       [&] { AddGadgetItemRecord(list); },
       {"Form_100 - Form_100", "ListView_0 - ListView_0", "Item0 - Item0", "Item1 - Item1"},
       "ListView_0 - ListView_0"},  // the row selected before stays
      {"a form selected",
       [&] { ProjectChanged(Change::Selected, form); },
       {"Form_100 - Form_100", "ListView_0 - ListView_0", "Item0 - Item0", "Item1 - Item1"},
       "Form_100 - Form_100"},
      {"a record selected",
       [&] { ProjectChanged(Change::Selected, list); },
       {"Form_100 - Form_100", "ListView_0 - ListView_0", "Item0 - Item0", "Item1 - Item1"},
       "ListView_0 - ListView_0"},
      {"the selection deleted",
       [&] {
         SelectedObject = list;
         DeleteSelectedObject();
       },
       {"Form_100 - Form_100"},
       ""},
      {"a new project", [] { NewProject(); }, {"Form_100 - Form_100"}, "Form_100 - Form_100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Only the notification reaches the tree: the commands do not call it.
    c.command();
    Loop();
    EXPECT_EQ(treeLabels(), c.rows);
    const int64_t row = pb::GetGadgetState(kTree);
    EXPECT_EQ(row >= 0 ? pb::GetGadgetItemText(kTree, row) : std::string(), c.selected);
    InstallPropertyPanel();
  }

  // Without its listener the tree stays as it was. The new project made a
  // new form record: the fixture's is gone.
  form = FindFormRecord(100);
  ASSERT_NE(form, nullptr);
  ClearChangeListeners();
  Add(1);
  EXPECT_EQ(treeLabels(), (std::vector<std::string>{"Form_100 - Form_100"}));
}

namespace {

DesignObject* itemNamed(const std::string& name) {
  for (DesignObject& r : DesignObjects)
    if (r.Kind == KindItem && r.Name == name) return &r;
  return nullptr;
}

std::vector<std::string> childLabels() {
  std::vector<std::string> labels;
  for (int64_t row = 0; row < pb::CountGadgetItems(kChildList); ++row)
    labels.push_back(pb::GetGadgetItemText(kChildList, row));
  return labels;
}

// Rows the tree's store inserted or deleted: a relabelled row costs none.
struct StoreChanges {
  int count = 0;
  GtkTreeModel* model = nullptr;
  std::vector<gulong> handlers;
  StoreChanges() {
    model = gtk_tree_view_get_model(GTK_TREE_VIEW(pb::GadgetID(kTree)));
    const auto note = G_CALLBACK(+[](GtkTreeModel*, gpointer, gpointer data) { ++*static_cast<int*>(data); });
    for (const char* signal : {"row-inserted", "row-deleted"})
      handlers.push_back(g_signal_connect(model, signal, note, &count));
  }
  ~StoreChanges() {
    for (gulong h : handlers) g_signal_handler_disconnect(model, h);
  }
};

}  // namespace

TEST_F(PanelGuiTest, ItemCommandsAndEditsReachPanelAndTreeByTheirAnnouncementAlone) {
  std::vector<Change> heard;
  const int listener = AddChangeListener([&](Change c, DesignObject*) { heard.push_back(c); });
  DesignObject* list = Add(pb::PB_GadgetType_ListView);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(heard, std::vector<Change>{Change::Added}) << "a new gadget, its first item included: one announcement";
  EXPECT_EQ(SelectedObject, list);
  EXPECT_EQ(pb::GetGadgetText(kNameField), "ListView_0") << "the panel shows the new gadget it heard of";
  EXPECT_EQ(childLabels(), std::vector<std::string>{"Item0 - Item0"});

  // The command touches no view: the panel's list follows the announcement.
  heard.clear();
  AddGadgetItemRecord(list);
  Loop();
  EXPECT_EQ(heard, std::vector<Change>{Change::ItemsChanged});
  EXPECT_EQ(childLabels(), (std::vector<std::string>{"Item0 - Item0", "Item1 - Item1"}));

  // Typing an item's text: announced once per change, so the project is
  // modified; the list row and the tree row follow, the chosen row and the
  // field stay while the user types.
  ClickRow(kChildList, 1);
  ASSERT_EQ(SelectedItem, itemNamed("Item1"));
  heard.clear();
  SetProjectModified(false);
  Type(kItemTextField, "Apples");
  EXPECT_EQ(itemNamed("Item1")->Text, "Apples");
  EXPECT_EQ(heard, std::vector<Change>{Change::ItemsChanged});
  EXPECT_TRUE(ProjectModified()) << "an item's new text is worth saving";
  EXPECT_EQ(childLabels(), (std::vector<std::string>{"Item0 - Item0", "Item1 - Apples"}));
  EXPECT_EQ(pb::GetGadgetState(kChildList), 1);
  EXPECT_EQ(pb::GetGadgetText(kItemTextField), "Apples");
  EXPECT_EQ(SelectedItem, itemNamed("Item1"));
  EXPECT_EQ(treeLabels().back(), "Item1 - Apples");

  // A rename through the panel: the tree relabels that one row.
  const std::vector<std::string> before = treeLabels();
  ShowObjectProperties(list);
  heard.clear();
  StoreChanges store;
  Type(kNameField, "Fruits");
  EXPECT_EQ(heard, std::vector<Change>{Change::Edited});
  std::vector<std::string> expected = before;
  expected[1] = "Fruits - ListView_0";
  EXPECT_EQ(treeLabels(), expected);
  EXPECT_EQ(store.count, 0) << "no row made again";

  // Deleting an item: the list and the tree follow the one announcement.
  heard.clear();
  DeletePanelTab(list, 0);
  Loop();
  EXPECT_EQ(heard, std::vector<Change>{Change::ItemsChanged});
  EXPECT_EQ(childLabels(), std::vector<std::string>{"Item0 - Apples"}) << "renumbered";
  EXPECT_EQ(treeLabels().back(), "Item0 - Apples");

  // The panel's own Add button: the click's edit watch adds nothing more.
  ShowObjectProperties(list);
  heard.clear();
  Click(kAddItemButton);
  EXPECT_EQ(heard, std::vector<Change>{Change::ItemsChanged});
  EXPECT_EQ(childLabels(), (std::vector<std::string>{"Item0 - Apples", "Item1 - Item1"}));
  RemoveChangeListener(listener);
}

TEST_F(PanelGuiTest, TheFontListShowsTheFontsOfTheProjectOnly) {
  // Fonts left in the list from the project before must not be offered
  // after New or Load: choosing one would name a font the project lacks.
  pb::AddGadgetItem(kFontCombo, -1, "Stale, 9, Standard");
  NewProject();
  Loop();
  EXPECT_EQ(pb::CountGadgetItems(kFontCombo), 0) << "a new project has no fonts";
  // New made a form of its own: the fixture's is gone.
  form = nullptr;
  for (DesignObject& r : DesignObjects)
    if (r.Kind == KindForm) form = &r;
  ASSERT_NE(form, nullptr);

  FontEntry* f = AddFontRecord();
  f->FontName = "DejaVu Sans", f->Size = 11, f->StyleText = "Bold", f->Style = 1;
  ASSERT_TRUE(pb::LoadFont(f->Number, "\"DejaVu Sans\"", 11, 1));
  DesignObject* button = Add(pb::PB_GadgetType_Button);
  ASSERT_NE(button, nullptr);
  button->Font = f->Number;
  const testutil::TempDir dir;
  const std::string file = dir / "fonts.pbx";
  ASSERT_TRUE(WriteProjectFile(file, {}));
  pb::AddGadgetItem(kFontCombo, -1, "Stale, 9, Standard");
  for (int load = 0; load < 2; ++load) {
    SCOPED_TRACE(load);
    pb::QueueRequesterAnswer(Answer(pb::RequesterKind::OpenFile, file));
    ASSERT_EQ(LoadProject(), 1);
    Loop();
    ASSERT_EQ(pb::CountGadgetItems(kFontCombo), 1) << "each load lists its fonts once";
    EXPECT_EQ(pb::GetGadgetItemText(kFontCombo, 0), "DejaVu Sans, 11, Bold");
    EXPECT_EQ(pb::GetGadgetState(kFontCombo), 0);
  }
}
