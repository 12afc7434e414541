#pragma once

class QWidget;

namespace orvane::app {

// Property that marks a button filling its layout cell ("docked"): it keeps the cell's width.
inline constexpr const char* kDockedProperty = "orvaneDocked";

// Uniform control sizes below root: free buttons at least 88 × 32 and never cut,
// cell-filling buttons at least 30 high, grid headers sized to their contents.
void NormalizeUi(QWidget* root);

}  // namespace orvane::app
