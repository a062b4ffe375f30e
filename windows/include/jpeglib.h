// JUCE includes <jpeglib.h> inside a namespace of its own and then names that
// namespace's boolean, which <rpcndr.h> has already declared globally here.
#include_next <jpeglib.h>
typedef ::boolean boolean;
