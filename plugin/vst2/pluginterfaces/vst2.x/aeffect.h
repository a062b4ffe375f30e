// VST 2.4 plug-in interface types, taken from FST (Debian's fst-dev).
//
// FST declares VstSpeakerArrangement with a flexible array of speakers, so
// sizeof() misses the speaker table that hosts allocate and fill; it is
// renamed away here and declared again with the fixed table of eight
// speakers that VST 2.4 hosts use (same field offsets).
#pragma once

#define VstSpeakerArrangement fstFlexibleSpeakerArrangement
#include <pluginterfaces/fst/fst.h>
#undef VstSpeakerArrangement

struct VstSpeakerArrangement
{
    int type;
    int numChannels;
    VstSpeakerProperties speakers[8];
};
