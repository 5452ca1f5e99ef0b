// The system's text for an errno value ("No space left on device"), safe on any thread:
// std::strerror may share one buffer between threads, the error category does not.
#pragma once
#include <string>
#include <system_error>

inline std::string systemReason(int errnoValue)
{
    return std::generic_category().message(errnoValue);
}
