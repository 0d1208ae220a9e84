// The three builders join the designer.
#include "editor/builders.h"

void InstallBuilders(DesignerParts& parts) {
  // Each designer hook is a lambda that discards the builder function's int64_t result. The hooks
  // only open, lay out and run the loops; Apply and the retext functions are not hooked here.
  parts.openMenuBuilder = [] { OpenMenuBuilder(); };
  parts.layoutMenuBuilder = [] { LayoutMenuBuilder(); };
  parts.menuBuilderLoop = [] { MenuBuilderLoop(); };
  parts.openToolBarBuilder = [] { OpenToolBarBuilder(); };
  parts.layoutToolBarBuilder = [] { LayoutToolBarBuilder(); };
  parts.toolBarBuilderLoop = [] { ToolBarBuilderLoop(); };
  parts.openStatusBarBuilder = [] { OpenStatusBarBuilder(); };
  parts.layoutStatusBarBuilder = [] { LayoutStatusBarBuilder(); };
  parts.statusBarBuilderLoop = [] { StatusBarBuilderLoop(); };
}
