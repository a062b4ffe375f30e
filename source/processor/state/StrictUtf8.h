#pragma once

#include <juce_core/juce_core.h>

// Decodes UTF-8 text up to a zero byte or the end of the data. Each malformed
// sequence (cut short, overlong, a surrogate, beyond U+10FFFF, or a stray
// byte) becomes U+FFFD, so the result is well-formed UTF-8 whatever the data.
juce::String decodeUtf8Strictly (const char* bytes, size_t length);
