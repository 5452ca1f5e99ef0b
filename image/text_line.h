// One line of text of an ImageSet, typed by the typewriter (text/typewriter.cpp).
//
// The text is borrowed: the caller keeps it alive and unchanged for the life of the set.
#pragma once
#include <cstdint>
#include <cstring>

struct TextLine {
    int32_t x = 0;  // left edge of the line box
    int32_t y = 0;  // top edge of the line box

    TextLine() = default;
    void setText(const char* newText)
    {
        text_ = newText;
        length_ = newText ? static_cast<int32_t>(std::strlen(newText)) : 0;
    }
    const char* text() const { return text_; }
    int32_t length() const { return length_; }

private:
    const char* text_ = nullptr;
    int32_t length_ = 0;
};
