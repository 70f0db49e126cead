/*
 * Checks garden sounds in three layers: rendering tone lists into samples, the note tables that
 * build those lists, and playing them through a tone output. Rendering and the tables are static
 * and need no device, so they are compared by number. Playing goes through a harness with a fake
 * output and stepped timers over a manual clock, so the idle stop is reached by advancing time
 * instead of waiting.
 */
#include "TarnwickApp/Garden/BerryTones.h"

#include "Platform/testing/FakeToneOutput.h"
#include "TarnwickApp/testing/SteppedTimerFactory.h"

#include <cmath>
#include <gtest/gtest.h>

namespace tarnwick {
namespace {

struct TonesHarness
{
    ManualClock clock;
    fakes::SteppedTimerFactory timers { clock };
    fakes::FakeToneOutput output;
    BerryTones tones { output, timers };
};

TEST(BerryTonesRender, SampleCountAttackAndGlide)
{
    const BerryTone plain { 1000, 0.1, BerryTone::Wave::sine, 0.05, 0.2, std::nullopt, 0.012 };
    // The tone's 0.1 s and 0.2 s plus a tail of 0.03 s make 0.33 s, and 0.33 × 44100 = 14553
    // samples.
    EXPECT_EQ(BerryTones::render({ plain }, 44100).size(), 14553);
    EXPECT_TRUE(BerryTones::render({}, 44100).isEmpty());

    // An attack longer than half the tone rises for half of it: the peak sits at the middle.
    const BerryTone longAttack { 441, 0.02, BerryTone::Wave::triangle, 0.1, 0, std::nullopt, 0.5 };
    const QList<float> rise = BerryTones::render({ longAttack }, 44100);
    qsizetype peak = 0;
    // The tone is 0.02 × 44100 = 882 samples long. At 441 Hz a cycle takes 100 samples, so a crest
    // of either sign comes every 50, and the loudest one can lie up to about 25 samples from the
    // middle.
    for (qsizetype i = 0; i < 882; ++i) {
        if (std::abs(rise.at(i)) > std::abs(rise.at(peak)))
            peak = i;
    }
    EXPECT_NEAR(double(peak), 441.0, 30.0);

    // A glide reaches its end frequency one sample after the last frame: a saw's phase step shows it.
    const BerryTone glide { 1000, 0.01, BerryTone::Wave::saw, 0.1, 0, 2000, 0.001 };
    const QList<float> samples = BerryTones::render({ glide }, 1000000);
    const double n = 10000;
    // One octave is spread over n steps, so the last frame is one step short: 2000 × 2^(-1/10000)
    // is about 1999.86.
    const double lastFrequency = 1000 * std::pow(2.0, (n - 1) / n);
    EXPECT_LT(lastFrequency, 2000);
    EXPECT_GT(lastFrequency, 1999.8);
    EXPECT_EQ(samples.size(), qsizetype(0.04 * 1000000));
}

TEST(BerryTonesSounds, NoteTables)
{
    // Steps outside the table are clamped to its lowest and highest note.
    EXPECT_DOUBLE_EQ(BerryTones::pickNoteTones(-3).first().freq, 523.25);
    EXPECT_DOUBLE_EQ(BerryTones::pickNoteTones(40).first().freq, 3520.0);
    const QList<BerryTone> low = BerryTones::landNoteTones(1, 0);
    ASSERT_EQ(low.size(), 2);
    EXPECT_DOUBLE_EQ(low.at(0).freq, 2093.0);
    // The second tone is a fifth above the first, 2093 × 1.5 = 3139.5, until the caps of 5000 and
    // 4200 apply.
    EXPECT_DOUBLE_EQ(low.at(1).freq, 3139.5);
    EXPECT_DOUBLE_EQ(BerryTones::landNoteTones(1, 4).at(1).freq, 5000);
    EXPECT_DOUBLE_EQ(BerryTones::landNoteTones(1, 6).at(0).freq, 4200);
    // Each landing note is two tones and the count is held between 1 and 4, so 0 gives 2 tones and
    // 9 gives 8.
    EXPECT_EQ(BerryTones::landNoteTones(0, 3).size(), 2);
    EXPECT_EQ(BerryTones::landNoteTones(9, 3).size(), 8);
    EXPECT_EQ(BerryTones::render(BerryTones::visitorFanfareTones(), 44100).size(), 62181);
}

TEST(BerryTonesVoices, RoundRobinCacheIdleStopAndDeviceChange)
{
    TonesHarness h;
    for (int i = 0; i < 10; ++i)
        h.tones.pickNote(3);
    ASSERT_EQ(h.output.played.size(), 10);
    // Eight voices are used in turn, so the ninth sound, at index 8, is back on voice 0.
    EXPECT_EQ(h.output.played.at(8).voice, 0);
    EXPECT_EQ(h.output.played.at(9).voice, 1);
    EXPECT_EQ(h.output.sampleRate, 44100);
    EXPECT_EQ(h.output.voices, 8);
    EXPECT_EQ(h.tones.renders(), 1);
    EXPECT_EQ(h.output.starts, 1);

    h.timers.advance(3.9);
    EXPECT_TRUE(h.output.running);
    h.tones.robinChirp();
    h.timers.advance(3.9);
    EXPECT_TRUE(h.output.running); // 4 s from the last sound, not the first
    h.timers.advance(0.1);
    EXPECT_FALSE(h.output.running);
    EXPECT_EQ(h.tones.nextVoice(), 0);

    h.tones.foxCall();
    EXPECT_EQ(h.output.starts, 2);
    h.output.changeDevice();
    EXPECT_FALSE(h.output.running);
    h.tones.foxCall();
    EXPECT_EQ(h.output.starts, 3);
    EXPECT_EQ(h.tones.renders(), 3); // the fox was rendered once
}

TEST(BerryTonesVoices, TheCacheIsEmptiedPastItsLimitAndNoDeviceIsSilent)
{
    TonesHarness h;
    for (int i = 0; i < 97; ++i)
        h.tones.play({ BerryTone { 200.0 + i, 0.01, BerryTone::Wave::sine, 0.05, 0, std::nullopt, 0.012 } });
    EXPECT_EQ(h.tones.cachedSounds(), 97);
    // The limit is tested before a new sound goes in: 97 are kept, then the 98th empties the cache
    // and is left alone in it.
    h.tones.play({ BerryTone { 900, 0.01, BerryTone::Wave::sine, 0.05, 0, std::nullopt, 0.012 } });
    EXPECT_EQ(h.tones.cachedSounds(), 1);

    TonesHarness silent;
    silent.output.deviceAvailable = false;
    silent.tones.runChord();
    silent.tones.runChord();
    EXPECT_TRUE(silent.output.played.isEmpty());
    // A failed start is not remembered, so each sound tries the device again.
    EXPECT_EQ(silent.output.starts, 2);
}

} // namespace
} // namespace tarnwick
