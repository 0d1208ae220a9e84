// The menu, toolbar and status-bar builders: tool windows 1, 2 and 3, in
// which the user composes the current form's bars. Each keeps a row model
// (menu_builder_rows.h, toolbar_builder_rows.h, statusbar_builder_rows.h);
// its window shows the rows, and Apply turns them into the form's records
// and its live bar. The main loop makes each window when it is first
// shown (then hidden, never closed), shows it and runs its modal loop,
// which drops the events of every other window until OK or the close box
// ends it.
#pragma once

#include <cstdint>
#include <vector>

#include "model/fixed_numbers.h"

namespace builders {

// The builders' small font ("Arial Unicode MS" 8).
constexpr int64_t kBuilderFont = fixedfont::AboutText;

}  // namespace builders

int64_t OpenMenuBuilder();
int64_t LayoutMenuBuilder();
int64_t MenuBuilderLoop();
int64_t ApplyMenuBuilder();

int64_t OpenToolBarBuilder();
int64_t LayoutToolBarBuilder();
int64_t ToolBarBuilderLoop();
int64_t ApplyToolBarBuilder();

int64_t OpenStatusBarBuilder();
int64_t LayoutStatusBarBuilder();
int64_t StatusBarBuilderLoop();
int64_t ApplyStatusBarBuilder();

// After a language change, before the layout: the builder's window, if it
// exists, takes every text from the text table again (title, labels, field
// prompts, column headers, icon names), from the table its building uses.
void RetextMenuBuilder();
void RetextToolBarBuilder();
void RetextStatusBarBuilder();

// Apply without the windows: the rows become the current form's records
// (replacing its bar of that kind) and its live bar, built once.
struct MenuRow;
struct ToolBarRow;
struct StatusBarRow;
void ApplyMenuRows(const std::vector<MenuRow>& rows, int64_t flags, int64_t style);
void ApplyToolBarRows(const std::vector<ToolBarRow>& rows);
void ApplyStatusBarRows(const std::vector<StatusBarRow>& rows);
