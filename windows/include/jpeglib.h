// JUCE includes <jpeglib.h> inside a namespace of its own and then names that
// namespace's boolean, which <rpcndr.h> has already declared globally here.
#pragma GCC system_header // a system header in front of another, so #include_next is fine
#include_next <jpeglib.h>
typedef ::boolean boolean;
