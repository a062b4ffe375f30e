// Included ahead of JUCE's GUI module for 32-bit MinGW only. There, JUCE's own
// __uuidof takes a type, while MinGW's IID_PPV_ARGS hands it an expression; so
// the Windows headers are included first, under the settings JUCE includes them
// with, and IID_PPV_ARGS is made to pass the pointee's type.
#pragma once

#define NOMINMAX
#define _WINSOCK_DEPRECATED_NO_WARNINGS 1
#define STRICT 1
#define WIN32_LEAN_AND_MEAN 1
#define _WIN32_WINNT 0x0600
#define _UNICODE 1
#define UNICODE 1
#define _WIN32_IE 0x0501

#include <windows.h>
#include <objbase.h>

#include <type_traits>

#undef IID_PPV_ARGS
#define IID_PPV_ARGS(ppType) __uuidof (std::remove_reference_t<decltype (**(ppType))>), IID_PPV_ARGS_Helper (ppType)

// JUCE defines this itself when it includes the Windows headers.
#undef NOMINMAX
