#pragma once

#include "processor/StrevikAudioProcessor.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <ostream>

// The index-based parameter operations are deprecated in the framework but
// are this processor's own interface, so the tests call them as hosts do.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

inline std::uint32_t bitsOf (float value)
{
    std::uint32_t bits;
    std::memcpy (&bits, &value, sizeof (bits));
    return bits;
}

// The five parameter values of a processor, compared bit for bit, so that
// -0 differs from 0 and a NaN equals the same NaN.
struct ParameterValues
{
    float cut, preGain, ceiling, postGain, autoGain;

    static ParameterValues of (StrevikAudioProcessor& processor)
    {
        return { processor.getParameter (cutParam),     processor.getParameter (preGainParam),
                 processor.getParameter (ceilingParam), processor.getParameter (postGainParam),
                 processor.getParameter (autoGainParam) };
    }

    void applyTo (StrevikAudioProcessor& processor) const
    {
        processor.setParameter (cutParam, cut);
        processor.setParameter (preGainParam, preGain);
        processor.setParameter (ceilingParam, ceiling);
        processor.setParameter (postGainParam, postGain);
        processor.setParameter (autoGainParam, autoGain);
    }

    bool operator== (const ParameterValues& other) const
    {
        return bitsOf (cut) == bitsOf (other.cut) && bitsOf (preGain) == bitsOf (other.preGain)
            && bitsOf (ceiling) == bitsOf (other.ceiling) && bitsOf (postGain) == bitsOf (other.postGain)
            && bitsOf (autoGain) == bitsOf (other.autoGain);
    }

    friend std::ostream& operator<< (std::ostream& out, const ParameterValues& v)
    {
        return out << "{cut " << v.cut << ", preGain " << v.preGain << ", ceiling " << v.ceiling
                   << ", postGain " << v.postGain << ", autoGain " << v.autoGain << "}";
    }
};

inline const ParameterValues defaultValues { 0.0f, 0.0f, 0.0f, -0.01f, 1.0f };
