#pragma once

#include <QtGlobal>

namespace tarnwick {

// The seeded generator behind every scattered detail of the garden (mulberry32), so the scene is the
// same in every frame and every run. Wrapping 32-bit arithmetic throughout.
class GardenRandom
{
public:
    explicit GardenRandom(quint32 seed)
        : m_state(seed)
    { }

    // A number from 0 up to (not including) 1.
    double next()
    {
        m_state += 0x6D2B79F5u;
        quint32 t = m_state;
        t = (t ^ (t >> 15)) * (t | 1u);
        t ^= t + (t ^ (t >> 7)) * (t | 61u);
        return double(t ^ (t >> 14)) / 4294967296.0;
    }

private:
    quint32 m_state;
};

} // namespace tarnwick
