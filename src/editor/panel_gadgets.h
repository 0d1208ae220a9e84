// The property panel's gadget numbers (window 5, PropertiesWindow). The
// other parts of the form editor (drops on the colour fields, the anchor
// re-layout, the object tree) address the panel through these numbers.
#pragma once

#include <cstdint>

#include "editor/tree_gadgets.h"
#include "model/fixed_numbers.h"

namespace panel {

constexpr int64_t kWindow = PropertiesWindow;
constexpr int64_t kTreeWindow = ObjectTreeWindow;
constexpr int64_t kTree = ObjectTree;

constexpr int64_t kPanel = 76;
// Tabs of the panel.
constexpr int64_t kTabGeneral = 0, kTabItems = 1, kTabImages = 2, kTabExtra = 3, kTabColours = 4;

// Tab "General".
constexpr int64_t kIdentLabel = 77, kCaptionLabel = 78;
constexpr int64_t kXLabel = 79, kYLabel = 80, kWidthLabel = 81, kHeightLabel = 82;
constexpr int64_t kMinLabel = 83, kMaxLabel = 84, kInnerWidthLabel = 85, kInnerHeightLabel = 86;
constexpr int64_t kDisabledBox = 87, kInvisibleBox = 88;
constexpr int64_t kSplitterLabel = 89, kColumnWidthLabel = 90;
constexpr int64_t kNameField = 91, kTextField = 92;
constexpr int64_t kXField = 93, kYField = 94, kWidthField = 95, kHeightField = 96;
constexpr int64_t kMinField = 97, kMaxField = 98, kAttribute1Field = 99, kAttribute2Field = 100;
constexpr int64_t kFlagList = 101;

// Tab "Items".
constexpr int64_t kItemTextLabel = 102, kItemWidthLabel = 103, kItemSublevelLabel = 104, kItemImageLabel = 105;
constexpr int64_t kItemTextField = 106, kItemAttributeField = 107, kItemImageField = 108, kItemImageButton = 109;
constexpr int64_t kChildList = 110, kAddItemButton = 111, kDeleteItemButton = 112;

// Tab "Extra".
constexpr int64_t kToolTipLabel = 113, kToolTipField = 114, kPathLabel = 115, kPathField = 116;

// Tab "Images&Fonts".
constexpr int64_t kBackgroundLabel = 117, kBackgroundField = 118, kBackgroundButton = 119,
                  kBackgroundDeleteButton = 120;
constexpr int64_t kImage1Label = 121, kImage1Field = 122, kImage1Button = 123;
constexpr int64_t kImage2Label = 124, kImage2Field = 125, kImage2Button = 126;
constexpr int64_t kNewFontButton = 127, kCancelFontButton = 128, kLoadedFontLabel = 129, kSelectFontButton = 130,
                  kFontCombo = 131;

// Tab "Extra", anchors: the canvas stands for the form or container, the
// four boxes for its corners.
constexpr int64_t kUpdateFormCanvas = 132;
constexpr int64_t kAnchorTopLeft = 133, kAnchorTopRight = 134, kAnchorBottomLeft = 135, kAnchorBottomRight = 136;
constexpr int64_t kAnchorFrame = 137;

// Tab "Colours": label and field of each colour, in the order of the
// record's colour fields (base, prelight, active, foreground, foreground
// text, background text).
constexpr int64_t kColourLabels[6] = {138, 140, 142, 146, 148, 150};
constexpr int64_t kColourFields[6] = {139, 141, 143, 147, 149, 151};

// The font the "Update Form" canvas is drawn with.
constexpr int64_t kCanvasFont = fixedfont::UpdateFormCanvas;

// Every gadget of the panel window once, for the collision test.
// clang-format off
constexpr int64_t kAll[] = {kPanel, kIdentLabel, kCaptionLabel, kXLabel, kYLabel, kWidthLabel, kHeightLabel,
    kMinLabel, kMaxLabel, kInnerWidthLabel, kInnerHeightLabel, kDisabledBox, kInvisibleBox, kSplitterLabel,
    kColumnWidthLabel, kNameField, kTextField, kXField, kYField, kWidthField, kHeightField, kMinField, kMaxField,
    kAttribute1Field, kAttribute2Field, kFlagList, kItemTextLabel, kItemWidthLabel, kItemSublevelLabel,
    kItemImageLabel, kItemTextField, kItemAttributeField, kItemImageField, kItemImageButton, kChildList,
    kAddItemButton, kDeleteItemButton, kToolTipLabel, kToolTipField, kPathLabel, kPathField, kBackgroundLabel,
    kBackgroundField, kBackgroundButton, kBackgroundDeleteButton, kImage1Label, kImage1Field, kImage1Button,
    kImage2Label, kImage2Field, kImage2Button, kNewFontButton, kCancelFontButton, kLoadedFontLabel,
    kSelectFontButton, kFontCombo, kUpdateFormCanvas, kAnchorTopLeft, kAnchorTopRight, kAnchorBottomLeft,
    kAnchorBottomRight, kAnchorFrame, kColourLabels[0], kColourLabels[1], kColourLabels[2], kColourLabels[3],
    kColourLabels[4], kColourLabels[5], kColourFields[0], kColourFields[1], kColourFields[2], kColourFields[3],
    kColourFields[4], kColourFields[5]};
// clang-format on

}  // namespace panel
