// The object tree as the user arranged it survives a change of the project
// (expanded rows, the selected row and its place in view), and a command
// that rebuilds the design twice reports each missing image once.
#include <gtest/gtest.h>

#include "panel_test_support.h"

using namespace paneltest;

namespace {

class PanelTreeViewTest : public PanelGuiTest {
 protected:
  static bool Expanded(const DesignObject* record) {
    return (pb::GetGadgetItemState(kTree, TreeRowOf(record)) & pb::PB_Tree_Expanded) != 0;
  }
  // Whether the tree's selected row lies in its visible part.
  static bool SelectedRowInView() {
    GtkTreeView* view = GTK_TREE_VIEW(pb::GadgetID(kTree));
    GtkTreeModel* model = nullptr;
    GtkTreeIter iter;
    if (!gtk_tree_selection_get_selected(gtk_tree_view_get_selection(view), &model, &iter)) return false;
    GtkTreePath *start = nullptr, *end = nullptr;
    if (!gtk_tree_view_get_visible_range(view, &start, &end)) return false;
    GtkTreePath* path = gtk_tree_model_get_path(model, &iter);
    const bool inView = gtk_tree_path_compare(start, path) <= 0 && gtk_tree_path_compare(path, end) <= 0;
    gtk_tree_path_free(path);
    gtk_tree_path_free(start);
    gtk_tree_path_free(end);
    return inView;
  }
};

}  // namespace

TEST_F(PanelTreeViewTest, ExpandedRowsAndTheSelectedRowStayThroughChanges) {
  DesignObject* list = Add(pb::PB_GadgetType_ListView);
  ASSERT_NE(list, nullptr);
  AddNewForm();
  DesignObject* second = FindFormRecord(101);
  ASSERT_NE(second, nullptr);
  DesignObject* last = nullptr;
  for (int i = 0; i < 16; ++i) last = AddTo(second, pb::PB_GadgetType_Button, 20, 20 + 20 * i);
  ASSERT_NE(last, nullptr);
  form = FindFormRecord(100);
  pb::SetGadgetItemState(kTree, TreeRowOf(form), pb::PB_Tree_Expanded);
  pb::SetGadgetItemState(kTree, TreeRowOf(second), pb::PB_Tree_Expanded);
  ClickRow(kTree, TreeRowOf(last));
  ASSERT_EQ(SelectedObject, last);

  // A new item on the first form: every row below it moves down one.
  AddGadgetItemRecord(list);
  Loop(100);
  EXPECT_EQ(SelectedObject, last);
  EXPECT_TRUE(Expanded(form));
  EXPECT_TRUE(Expanded(second));
  EXPECT_EQ(pb::GetGadgetState(kTree), TreeRowOf(last)) << "the selected record's row is still selected";
  EXPECT_TRUE(SelectedRowInView());
}

TEST_F(PanelTreeViewTest, EachMissingImageIsReportedOncePerCommand) {
  guitest::TempDir images("velmora-images");
  ImageDirectory = images.path();
  form->ImageFile = "missing.png";
  for (int64_t gadget : {kTree, kUpdateFormCanvas}) {
    SCOPED_TRACE(gadget);
    pb::ResetRequesterAnswers();
    for (int i = 0; i < 4; ++i) pb::QueueRequesterAnswer(Answer(pb::RequesterKind::Message, "", 1));
    HandleGadgetRightClick(gadget);
    int boxes = 0;
    for (const pb::RequesterCall& call : pb::AnsweredRequesters()) boxes += call.title == "Load Image";
    EXPECT_EQ(boxes, 1);
  }
  form->ImageFile.clear();
}
