// SPDX-License-Identifier: MIT
// Integer pixel geometry shared by the graph and view layouts, free of any toolkit: points,
// rectangles whose right and bottom edges lie outside them, and text extents.
#pragma once

#include <string_view>

struct PixelPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const PixelPoint &, const PixelPoint &) = default;
};

// Covers the columns left..right-1 and the rows top..bottom-1.
struct PixelRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    PixelPoint Centre() const { return {(left + right) / 2, (top + bottom) / 2}; }
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    friend bool operator==(const PixelRect &, const PixelRect &) = default;
};

// The size of a text in one font: its advance width and the font's line height.
struct TextExtent {
    int cx = 0;
    int cy = 0;
    friend bool operator==(const TextExtent &, const TextExtent &) = default;
};

// Measures texts in one font. Layouts take it so that they can be computed with fixed
// extents in tests and with the real font when painting.
class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    virtual TextExtent Extent(std::string_view text) const = 0;
};
