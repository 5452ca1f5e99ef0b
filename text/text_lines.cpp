// ImageSet::addTextLine and ImageSet::textLine: the ordered list of a set's text lines.
//
// Lines only grow and keep their text by pointer; the caller keeps it alive for the set's life.
#include "image/image_set.h"

void ImageSet::addTextLine(const char* text, int x, int y)
{
    TextLine line;
    line.setText(text);
    line.x = x;
    line.y = y;
    textLines.push_back(line);
}

TextLine* ImageSet::textLine(int lineIndex)
{
    if (lineIndex < 0 || lineIndex >= static_cast<int>(textLines.size()))
        return nullptr;
    return &textLines[static_cast<size_t>(lineIndex)];
}
