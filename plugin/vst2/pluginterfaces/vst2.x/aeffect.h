// VST 2.4 plug-in interface types, taken from FST (Debian's fst-dev).
//
// FST declares VstSpeakerArrangement with a flexible array of speakers, so
// sizeof() misses the speaker table that hosts allocate and fill; it is
// renamed away here and declared again with the fixed table of eight
// speakers that VST 2.4 hosts use (same field offsets).
//
// FST's VstPinProperties ends at the short label, without the 48 reserved
// bytes that follow it, so a pin label filled to the short label's limit and
// its terminating zero runs past the struct; it is declared again with them.
//
// FST's effect record is a struct with a name of its own behind the typedef
// AEffect; it is given the name AEffect itself, so that code which declares
// "struct AEffect;" ahead of this header (JUCE's VST 2.4 hosting) agrees.
#pragma once

#define VstSpeakerArrangement fstFlexibleSpeakerArrangement
#define VstPinProperties fstShortPinProperties
#define _fstEffect AEffect
#include <pluginterfaces/fst/fst.h>
#undef _fstEffect
#undef VstPinProperties
#undef VstSpeakerArrangement

struct VstSpeakerArrangement
{
    int type;
    int numChannels;
    VstSpeakerProperties speakers[8];
};

struct VstPinProperties
{
    char label[64];
    int flags;
    int arrangementType;
    char shortLabel[8];
    char future[48];
};
