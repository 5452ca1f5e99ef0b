// equalsIgnoreCase: compares two strings letter by letter after conversion to upper case, so
// file extensions match in any mix of cases ("png", "PNG", "Png").
#pragma once
#include <cctype>

// True when both strings have the same length and agree in every character once upper-cased.
inline bool equalsIgnoreCase(const char* a, const char* b)
{
    for (; *a != '\0' && *b != '\0'; ++a, ++b)
        if (std::toupper(static_cast<unsigned char>(*a)) != std::toupper(static_cast<unsigned char>(*b)))
            return false;
    return *a == *b;  // both ended: same length
}
