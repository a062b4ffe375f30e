#pragma once

#include <string>

// The opening text depth times, then the closing text as often: elements
// nested that deep, or whatever else opens and closes.
inline std::string nested (const std::string& open, const std::string& close, int depth)
{
    std::string text;

    for (int i = 0; i < depth; ++i)
        text += open;

    for (int i = 0; i < depth; ++i)
        text += close;

    return text;
}
