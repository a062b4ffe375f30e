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
//
// FST gives the opcodes it could not document placeholder numbers that no
// host sends or answers (so a host's soft bypass would never arrive). Those
// that JUCE's plug-in client and hosting use are renamed away here and
// declared again below with the numbers that VST 2.4 hosts use, as the free
// hosts' headers (LMMS's VeSTige among them) list them.
#pragma once

#define VstSpeakerArrangement fstFlexibleSpeakerArrangement
#define VstPinProperties fstShortPinProperties
#define _fstEffect AEffect

#define audioMasterIdle fstPlaceholder_audioMasterIdle
#define audioMasterPinConnected fstPlaceholder_audioMasterPinConnected
#define audioMasterSetTime fstPlaceholder_audioMasterSetTime
#define audioMasterGetNumAutomatableParameters fstPlaceholder_audioMasterGetNumAutomatableParameters
#define audioMasterGetParameterQuantization fstPlaceholder_audioMasterGetParameterQuantization
#define audioMasterIOChanged fstPlaceholder_audioMasterIOChanged
#define audioMasterNeedIdle fstPlaceholder_audioMasterNeedIdle
#define audioMasterGetInputLatency fstPlaceholder_audioMasterGetInputLatency
#define audioMasterGetOutputLatency fstPlaceholder_audioMasterGetOutputLatency
#define audioMasterGetPreviousPlug fstPlaceholder_audioMasterGetPreviousPlug
#define audioMasterGetNextPlug fstPlaceholder_audioMasterGetNextPlug
#define audioMasterWillReplaceOrAccumulate fstPlaceholder_audioMasterWillReplaceOrAccumulate
#define audioMasterGetAutomationState fstPlaceholder_audioMasterGetAutomationState
#define audioMasterOfflineStart fstPlaceholder_audioMasterOfflineStart
#define audioMasterOfflineRead fstPlaceholder_audioMasterOfflineRead
#define audioMasterOfflineWrite fstPlaceholder_audioMasterOfflineWrite
#define audioMasterOfflineGetCurrentPass fstPlaceholder_audioMasterOfflineGetCurrentPass
#define audioMasterOfflineGetCurrentMetaPass fstPlaceholder_audioMasterOfflineGetCurrentMetaPass
#define audioMasterSetOutputSampleRate fstPlaceholder_audioMasterSetOutputSampleRate
#define audioMasterGetOutputSpeakerArrangement fstPlaceholder_audioMasterGetOutputSpeakerArrangement
#define audioMasterVendorSpecific fstPlaceholder_audioMasterVendorSpecific
#define audioMasterSetIcon fstPlaceholder_audioMasterSetIcon
#define audioMasterGetLanguage fstPlaceholder_audioMasterGetLanguage
#define audioMasterOpenWindow fstPlaceholder_audioMasterOpenWindow
#define audioMasterCloseWindow fstPlaceholder_audioMasterCloseWindow
#define audioMasterGetDirectory fstPlaceholder_audioMasterGetDirectory
#define audioMasterUpdateDisplay fstPlaceholder_audioMasterUpdateDisplay
#define effEditTop fstPlaceholder_effEditTop
#define effConnectInput fstPlaceholder_effConnectInput
#define effConnectOutput fstPlaceholder_effConnectOutput
#define effSetBypass fstPlaceholder_effSetBypass
#define effGetTailSize fstPlaceholder_effGetTailSize
#define effIdle fstPlaceholder_effIdle
#define effKeysRequired fstPlaceholder_effKeysRequired
#define effGetNumMidiInputChannels fstPlaceholder_effGetNumMidiInputChannels
#define effGetNumMidiOutputChannels fstPlaceholder_effGetNumMidiOutputChannels

// Every placeholder is marked deprecated, and one of FST's notes is a #warning.
#define FST_DONT_DEPRECATE_UNKNOWN
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wcpp"
#include <pluginterfaces/fst/fst.h>
#pragma GCC diagnostic pop

#undef audioMasterIdle
#undef audioMasterPinConnected
#undef audioMasterSetTime
#undef audioMasterGetNumAutomatableParameters
#undef audioMasterGetParameterQuantization
#undef audioMasterIOChanged
#undef audioMasterNeedIdle
#undef audioMasterGetInputLatency
#undef audioMasterGetOutputLatency
#undef audioMasterGetPreviousPlug
#undef audioMasterGetNextPlug
#undef audioMasterWillReplaceOrAccumulate
#undef audioMasterGetAutomationState
#undef audioMasterOfflineStart
#undef audioMasterOfflineRead
#undef audioMasterOfflineWrite
#undef audioMasterOfflineGetCurrentPass
#undef audioMasterOfflineGetCurrentMetaPass
#undef audioMasterSetOutputSampleRate
#undef audioMasterGetOutputSpeakerArrangement
#undef audioMasterVendorSpecific
#undef audioMasterSetIcon
#undef audioMasterGetLanguage
#undef audioMasterOpenWindow
#undef audioMasterCloseWindow
#undef audioMasterGetDirectory
#undef audioMasterUpdateDisplay
#undef effEditTop
#undef effConnectInput
#undef effConnectOutput
#undef effSetBypass
#undef effGetTailSize
#undef effIdle
#undef effKeysRequired
#undef effGetNumMidiInputChannels
#undef effGetNumMidiOutputChannels

#undef _fstEffect
#undef VstPinProperties
#undef VstSpeakerArrangement

constexpr AudioMasterOpcodesX audioMasterIdle                        = (AudioMasterOpcodesX) 3;
constexpr AudioMasterOpcodesX audioMasterPinConnected                = (AudioMasterOpcodesX) 4;
constexpr AudioMasterOpcodesX audioMasterSetTime                     = (AudioMasterOpcodesX) 9;
constexpr AudioMasterOpcodesX audioMasterGetNumAutomatableParameters = (AudioMasterOpcodesX) 11;
constexpr AudioMasterOpcodesX audioMasterGetParameterQuantization    = (AudioMasterOpcodesX) 12;
constexpr AudioMasterOpcodesX audioMasterIOChanged                   = (AudioMasterOpcodesX) 13;
constexpr AudioMasterOpcodesX audioMasterNeedIdle                    = (AudioMasterOpcodesX) 14;
constexpr AudioMasterOpcodesX audioMasterGetInputLatency             = (AudioMasterOpcodesX) 18;
constexpr AudioMasterOpcodesX audioMasterGetOutputLatency            = (AudioMasterOpcodesX) 19;
constexpr AudioMasterOpcodesX audioMasterGetPreviousPlug             = (AudioMasterOpcodesX) 20;
constexpr AudioMasterOpcodesX audioMasterGetNextPlug                 = (AudioMasterOpcodesX) 21;
constexpr AudioMasterOpcodesX audioMasterWillReplaceOrAccumulate     = (AudioMasterOpcodesX) 22;
constexpr AudioMasterOpcodesX audioMasterGetAutomationState          = (AudioMasterOpcodesX) 24;
constexpr AudioMasterOpcodesX audioMasterOfflineStart                = (AudioMasterOpcodesX) 25;
constexpr AudioMasterOpcodesX audioMasterOfflineRead                 = (AudioMasterOpcodesX) 26;
constexpr AudioMasterOpcodesX audioMasterOfflineWrite                = (AudioMasterOpcodesX) 27;
constexpr AudioMasterOpcodesX audioMasterOfflineGetCurrentPass       = (AudioMasterOpcodesX) 28;
constexpr AudioMasterOpcodesX audioMasterOfflineGetCurrentMetaPass   = (AudioMasterOpcodesX) 29;
constexpr AudioMasterOpcodesX audioMasterSetOutputSampleRate         = (AudioMasterOpcodesX) 30;
constexpr AudioMasterOpcodesX audioMasterGetOutputSpeakerArrangement = (AudioMasterOpcodesX) 31;
constexpr AudioMasterOpcodesX audioMasterVendorSpecific              = (AudioMasterOpcodesX) 35;
constexpr AudioMasterOpcodesX audioMasterSetIcon                     = (AudioMasterOpcodesX) 36;
constexpr AudioMasterOpcodesX audioMasterGetLanguage                 = (AudioMasterOpcodesX) 38;
constexpr AudioMasterOpcodesX audioMasterOpenWindow                  = (AudioMasterOpcodesX) 39;
constexpr AudioMasterOpcodesX audioMasterCloseWindow                 = (AudioMasterOpcodesX) 40;
constexpr AudioMasterOpcodesX audioMasterGetDirectory                = (AudioMasterOpcodesX) 41;
constexpr AudioMasterOpcodesX audioMasterUpdateDisplay               = (AudioMasterOpcodesX) 42;

constexpr t_fstPluginOpcode effEditTop                  = (t_fstPluginOpcode) 20;
constexpr t_fstPluginOpcode effConnectInput             = (t_fstPluginOpcode) 31;
constexpr t_fstPluginOpcode effConnectOutput            = (t_fstPluginOpcode) 32;
constexpr t_fstPluginOpcode effSetBypass                = (t_fstPluginOpcode) 44;
constexpr t_fstPluginOpcode effGetTailSize              = (t_fstPluginOpcode) 52;
constexpr t_fstPluginOpcode effIdle                     = (t_fstPluginOpcode) 53;
constexpr t_fstPluginOpcode effKeysRequired             = (t_fstPluginOpcode) 57;
constexpr t_fstPluginOpcode effGetNumMidiInputChannels  = (t_fstPluginOpcode) 78;
constexpr t_fstPluginOpcode effGetNumMidiOutputChannels = (t_fstPluginOpcode) 79;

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
